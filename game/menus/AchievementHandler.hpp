#pragma once
// AchievementHandler: the medals panel. Each time it is shown, levels 1 to
// the stored "unlocklevel" show their medal and the others their lock.
//
//   MedalImages[i], LockImages[i]   the medal and the lock of level i (index 0 unused)
//   temp                            the highest unlocked level, read on showing

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class AchievementHandler : public Behaviour {
 public:
  std::vector<Ref<GameObject>> MedalImages, LockImages;
  int temp = 0;

  void OnEnable() override { CheckMedals(); }
  void CheckMedals();
};

}  // namespace hunt
