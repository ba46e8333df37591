/*
 * Reads one rifle's stored flag and sets two optional faces to opposite states.
 */
#include "game/menus/unlockchar.hpp"

#include "game/state/constant.hpp"

namespace hunt {

void unlockchar::CheckLock() {
  const bool unlocked = constant::getPrefs(constant::unlockCharcter, charID) == 1;
  if (unlockpanel) unlockpanel->SetActive(unlocked);
  if (lockedpanel) lockedpanel->SetActive(!unlocked);
}

}  // namespace hunt
