#pragma once
// AdmobBanners: the standard banner and the medium rectangle of the ad
// network provider. Keeps the facade's banner bookkeeping so app-open ads can
// hide banners and bring them back, and reports requests, clicks and revenue.
//
//   ShowBanner(size, position, collapsible, adaptive), hideBanner()
//   showBigBanner(position), hideBigBanner()
//
// Every show replaces the view of its kind (the old one loses its handlers
// and is destroyed first). A hide destroys the view and sets the facade's
// hide flag; a load answer still on its way then hides it rather than mark it
// shown, and the next show clears the flag. There is no start-up guard: a
// view is made even before the providers start.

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

  void ShowBanner(NetworkBannerSize adSize, NetworkBannerPosition bannerPosition,
                  bool CanBannerBeCollapseAble, bool CanBannerBeAdaptive);
  void hideBanner();
  void showBigBanner(NetworkBannerPosition bigBannerPosition);
  void hideBigBanner();

 private:
  void AttachBannerHandlers(BannerView& view, bool big);
  // The view's events, for the banner (big false) or the medium rectangle.
  void OnLoaded(bool big);
  void OnLoadFailed(bool big, const AdError& error);
  void OnOpened(bool big);
  void OnPaid(bool big, const AdValue& value);
};

}  // namespace hunt
