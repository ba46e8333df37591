/*
 * Activates one layout at start, then relays the button press and the prompt's answer to the
 * facade.
 */
#include "game/menus/ATTDialog.hpp"

#include "platform/device/Device.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

void ATTDialog::Start() {
  const Ref<GameObject>& layout = Device::orientation() == ScreenOrientation::Portrait ? portrait : landscape;
  if (layout) layout->SetActive(true);
}

void ATTDialog::OKClicked() {
  if (Zentavo* facade = Zentavo::Instance()) facade->log("Showing ATT Dialog.");
}

// The status is passed on as received; without a facade it is dropped.
void ATTDialog::AuthorizationTrackingReceived(int status) {
  if (Zentavo* facade = Zentavo::Instance()) facade->ATTStatusRecieved(status);
}

}  // namespace hunt
