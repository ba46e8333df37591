#pragma once
// RandomOpponentAvatar: on the versus screen before each challenge. Each
// showing picks one of the opponent pictures at random, shows it, and
// records its index in `constant.OpponentAvatarNo`, so that the gameplay
// screen shows the same opponent on every turn (its pictures are the same,
// in the same order).

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Sprite.hpp"

namespace hunt {

class RandomOpponentAvatar : public Behaviour {
 public:
  Ref<Image> OpponentAvatarImage;
  std::vector<Sprite> OpponentAvatars;
  int RandomTemp = 0;

  void OnEnable() override;
};

}  // namespace hunt
