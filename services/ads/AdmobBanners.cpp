// A stand-in until the component is written: found by Instance, does nothing.
#include "services/ads/AdmobBanners.hpp"

namespace hunt {

AdmobBanners* AdmobBanners::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<AdmobBanners>();
  return _Instance.get();
}
void AdmobBanners::Awake() { if (!_Instance) _Instance = this; }
void AdmobBanners::ShowBanner(NetworkBannerSize, NetworkBannerPosition, bool, bool) {}
void AdmobBanners::hideBanner() {}
void AdmobBanners::showBigBanner(NetworkBannerPosition) {}
void AdmobBanners::hideBigBanner() {}

}  // namespace hunt
