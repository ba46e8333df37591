#include "game/menus/NoInternetDialog.hpp"

#include "platform/device/Device.hpp"
#include "platform/engine/core/Application.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

GameObject* NoInternetDialog::Layout() const {
  // Only landscape-left counts as landscape here: a device turned the other
  // way gets the portrait layout, unlike the rating dialog's test.
  return Screen::orientation() == ScreenOrientation::LandscapeLeft ? landscape.get() : portrait.get();
}

void NoInternetDialog::OnEnable() {
  if (GameObject* layout = Layout()) layout->SetActive(true);
}

void NoInternetDialog::retry() {
  Zentavo* facade = Zentavo::Instance();
  if (Device::internetReachability() != NetworkReachability::NotReachable) {
    if (GameObject* layout = Layout()) layout->SetActive(false);
    if (facade) facade->disableNoInternetDialog();
    return;
  }
  if (!facade) return;
  facade->logEvent("RetryInternetCheck");
  facade->log("There is No Network Connection.");
  facade->_ShowAndroidToastMessage("Please Check Your Internet Connection Before Retrying.");
}

void NoInternetDialog::quite() {
  if (Zentavo* facade = Zentavo::Instance()) facade->logEvent("AppQuitNoInternet");
  Application::Quit();
}

}  // namespace hunt
