#pragma once
// AdmobBanners: the standard banner and the medium rectangle of the ad
// network provider. Keeps the facade's banner bookkeeping so app-open ads can
// hide banners and bring them back, and reports requests, clicks and revenue.
//
//   ShowBanner(size, position, collapsible, adaptive), hideBanner()
//   showBigBanner(position), hideBigBanner()

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/outside/adnetwork/AdNetwork.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

class AdmobBanners : public Behaviour {
 public:
  static inline Ref<AdmobBanners> _Instance;
  static AdmobBanners* Instance();

  std::shared_ptr<BannerView> SimplebannerView;
  std::shared_ptr<BannerView> BigBannerView;
  AdRequest SimpleBannerRequest;
  AdRequest BigBannerRequest;
  NetworkBannerSize CurrentSimpleBannerSize = AdSize::Banner();
  NetworkBannerPosition CurrentSimpleBannerPosition = NetworkBannerPosition::Top;
  NetworkBannerPosition CurrentBigBannerPosition = NetworkBannerPosition::BottomLeft;
  bool isCurrentoverRideFirebaseSize = false;

  void Awake() override;

  void ShowBanner(NetworkBannerSize adSize, NetworkBannerPosition bannerPosition, bool CanBannerBeCollapseAble,
                  bool CanBannerBeAdaptive);
  void hideBanner();
  void showBigBanner(NetworkBannerPosition bigBannerPosition);
  void hideBigBanner();

 private:
  void AttachBannerHandlers(BannerView& view, bool big);
};

}  // namespace hunt
