/*
 * Reads the stored unlock level afresh on each call and lets the shared helper switch both image
 * lists.
 */
#include "game/menus/AchievementHandler.hpp"

#include "game/menus/LevelFaces.hpp"
#include "game/state/constant.hpp"

namespace hunt {

void AchievementHandler::CheckMedals() {
  temp = constant::getPrefs(constant::unlockLevel);
  menus::ShowLevelFaces(MedalImages, LockImages, constant::totallevel, temp);
}

}  // namespace hunt
