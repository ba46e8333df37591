/*
 * Picks one layout by the screen's orientation at start and activates it, leaving the other
 * untouched.
 */
#include "game/menus/CustomATT.hpp"

#include "platform/device/Device.hpp"

namespace hunt {

void CustomATT::Start() {
  const Ref<GameObject>& layout =
      Screen::orientation() == ScreenOrientation::LandscapeLeft ? landscape : portait;
  if (layout) layout->SetActive(true);
}

}  // namespace hunt
