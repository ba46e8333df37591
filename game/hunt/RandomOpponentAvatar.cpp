#include "game/hunt/RandomOpponentAvatar.hpp"

#include "game/state/constant.hpp"
#include "platform/engine/random/Random.hpp"

namespace hunt {

void RandomOpponentAvatar::OnEnable() {
  if (OpponentAvatars.empty()) return;  // nothing to pick from: the opponent keeps its picture
  RandomTemp = Random::Range(0, static_cast<int>(OpponentAvatars.size()));
  if (OpponentAvatarImage) OpponentAvatarImage->setSprite(OpponentAvatars[static_cast<size_t>(RandomTemp)]);
  constant::OpponentAvatarNo = RandomTemp;
}

}  // namespace hunt
