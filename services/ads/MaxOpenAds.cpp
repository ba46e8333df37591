// A stand-in until the component is written: found by Instance, does nothing.
#include "services/ads/MaxOpenAds.hpp"

namespace hunt {

MaxOpenAds::MaxOpenAds() = default;
MaxOpenAds* MaxOpenAds::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<MaxOpenAds>();
  return _Instance.get();
}
void MaxOpenAds::Awake() { if (!_Instance) _Instance = this; }
void MaxOpenAds::Start() {}
void MaxOpenAds::Update() {}
bool MaxOpenAds::IsOpenAdAvailable() { return false; }
bool MaxOpenAds::shouldShowOpenAdOnAppStateChanged() { return false; }
void MaxOpenAds::checkForOpenAdsOnStateChanged(bool) {}

}  // namespace hunt
