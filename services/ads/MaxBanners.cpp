// A stand-in until the component is written: found by Instance, does nothing.
#include "services/ads/MaxBanners.hpp"

namespace hunt {

MaxBanners* MaxBanners::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<MaxBanners>();
  return _Instance.get();
}
void MaxBanners::Awake() { if (!_Instance) _Instance = this; }
void MaxBanners::Start() {}
void MaxBanners::ShowBanner(MediationBannerPosition, bool) {}
void MaxBanners::hideBanner() {}
void MaxBanners::showBigBanner(MediationBannerPosition) {}
void MaxBanners::hideBigBanner() {}

}  // namespace hunt
