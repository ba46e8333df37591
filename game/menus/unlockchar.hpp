#pragma once
// unlockchar: on one rifle's card of the weapon panel. Whenever the card is
// shown (and on the panel's refresh) it shows the unlocked face when the
// stored "unlockCharcter" + `charID` holds 1, and the locked face otherwise.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class unlockchar : public Behaviour {
 public:
  int charID = 0;
  Ref<GameObject> unlockpanel, lockedpanel;

  void OnEnable() override { CheckLock(); }
  void CheckLock();
};

}  // namespace hunt
