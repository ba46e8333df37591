#pragma once
// The main-menu scene (build index 1): the menu controller with its panels,
// the weapon, level, mode, medals and claim screens, the settings panel and
// the menu music, the versus screen, and the loading panel that leads to the
// gameplay scene (build index 2). Every panel and button is named after the
// field it fills or the operation it calls; a button whose operation takes
// an argument is named with it, "levelBtnPressed(3)"; array slots as
// "unlocklevels[4]".

namespace hunt::content {

void BuildMainMenuScene();

}  // namespace hunt::content
