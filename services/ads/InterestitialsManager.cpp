// A stand-in until the component is written: found by Instance, does nothing.
#include "services/ads/InterestitialsManager.hpp"

namespace hunt {

InterestitialsManager* InterestitialsManager::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<InterestitialsManager>();
  return _Instance.get();
}
void InterestitialsManager::Awake() { if (!_Instance) _Instance = this; }
void InterestitialsManager::Start() {}
void InterestitialsManager::Update() {}
void InterestitialsManager::loadInterestitials() {}
void InterestitialsManager::loadInterestitials_WO_GB() {}
bool InterestitialsManager::isInterestitialReadyToShow() { return false; }
bool InterestitialsManager::isInterestitialReadyToShow_WO_GB() { return false; }
bool InterestitialsManager::ShowInterestitial(Callback) { return false; }
bool InterestitialsManager::ShowInterestitial_WO_GB(Callback) { return false; }
TrackingAdType InterestitialsManager::GetAdType(const std::string&) { return TrackingAdType::Banner; }

}  // namespace hunt
