/*
 * Chooses the layout once per opening, so turning the device while the dialog is open does not
 * switch it here.
 */
#include "game/menus/RateUsOrientationManager.hpp"

#include "platform/device/Device.hpp"

namespace hunt {

void RateUsOrientationManager::OnEnable() {
  const Ref<GameObject>& layout = IsPortrait(Screen::orientation()) ? PortraitDialog : LandscapeDialog;
  if (layout) layout->SetActive(true);
}

}  // namespace hunt
