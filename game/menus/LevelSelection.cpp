/*
 * Reads the highest unlocked level afresh on each showing, then switches both lists of faces from
 * it; activeLevel relies on temp being read first.
 */
#include "game/menus/LevelSelection.hpp"

#include "game/menus/LevelFaces.hpp"
#include "game/state/constant.hpp"

namespace hunt {

void LevelSelection::OnEnable() {
  temp = constant::getPrefs(constant::unlockLevel);
  activeLevel();
}

void LevelSelection::activeLevel() {
  menus::ShowLevelFaces(unlocklevels, lockedlevels, constant::totallevel, temp);
}

}  // namespace hunt
