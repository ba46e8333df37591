// A stand-in until the component is written: found by Instance, does nothing.
#include "services/ads/RVManager.hpp"

namespace hunt {

RVManager* RVManager::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<RVManager>();
  return _Instance.get();
}
void RVManager::Awake() { if (!_Instance) _Instance = this; }
void RVManager::Start() {}
void RVManager::Update() {}
void RVManager::loadRewardedVideoAds() {}
bool RVManager::isRewardedVideoAdAvailable() { return false; }
bool RVManager::showRewardedVideoAds(Callback, Callback failed) { if (failed) failed(); return false; }
TrackingAdType RVManager::GetAdType(const std::string&) { return TrackingAdType::Banner; }

}  // namespace hunt
