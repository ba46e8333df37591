// A stand-in until the component is written: found by Instance, does nothing.
#include "services/ads/AdmobOpenAds.hpp"

namespace hunt {

AdmobOpenAds::AdmobOpenAds() = default;
AdmobOpenAds* AdmobOpenAds::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<AdmobOpenAds>();
  return _Instance.get();
}
void AdmobOpenAds::Awake() { if (!_Instance) _Instance = this; }
void AdmobOpenAds::Update() {}
bool AdmobOpenAds::IsOpenAdAvailable() { return false; }
bool AdmobOpenAds::shouldShowOpenAdOnAppStateChanged() { return false; }
void AdmobOpenAds::checkForOpenAdsOnStateChanged(bool) {}

}  // namespace hunt
