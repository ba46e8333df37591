// A stand-in until the component is written: found by Instance, does nothing.
#include "services/ads/AdmobRVInter.hpp"

namespace hunt {

AdmobRVInter* AdmobRVInter::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<AdmobRVInter>();
  return _Instance.get();
}
void AdmobRVInter::Awake() { if (!_Instance) _Instance = this; }
void AdmobRVInter::Update() {}
void AdmobRVInter::loadAdmobRVInter() {}
void AdmobRVInter::invokeLoadAd() {}
bool AdmobRVInter::showAdmobRVInter(const std::string&, Callback, Callback) { return false; }
bool AdmobRVInter::isRewardedIntertitialAvailable() { return false; }

}  // namespace hunt
