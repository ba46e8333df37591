#pragma once
// LevelSelection: the level panel of the main menu. Each time it is shown,
// levels 1 to the stored "unlocklevel" show their unlocked face (with the
// button that plays them) and the others their locked face.
//
//   unlocklevels[i], lockedlevels[i]   the faces of level i (index 0 unused)
//   temp                               the highest unlocked level, read on showing

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class LevelSelection : public Behaviour {
 public:
  std::vector<Ref<GameObject>> unlocklevels, lockedlevels;
  int temp = 0;

  void OnEnable() override;
  void activeLevel();
};

}  // namespace hunt
