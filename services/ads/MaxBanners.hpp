#pragma once
// MaxBanners: the standard banner and the medium rectangle of the mediation
// provider. A banner asked for before the providers start is remembered and
// shown when they do. Keeps the facade's banner bookkeeping and reports
// requests, clicks and revenue.
//
//   ShowBanner(position, adaptive), hideBanner()
//   showBigBanner(position), hideBigBanner()
//
// Subscribes to the provider's banner and medium-rectangle events at its
// first start, whichever provider serves banners. Banner requests before the
// providers started only set the facade's bannerCalledBeforeInit; medium
// rectangles then are refused. A hide destroys the view and sets the facade's
// hide flag; a load answer still on its way then hides it rather than mark it
// shown, and the next show clears the flag. Request records go through the
// mediation variant of the analytics records.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/outside/mediation/Mediation.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

class MaxBanners : public Behaviour {
 public:
  static inline Ref<MaxBanners> _Instance;
  static MaxBanners* Instance();

  MediationBannerPosition CurrentSimpleBannerPosition = MediationBannerPosition::TopCenter;
  MediationBannerPosition CurrentBigBannerPosition = MediationBannerPosition::BottomLeft;
  bool isBannerOverridden = false;

  void Awake() override;
  void Start() override;

  void ShowBanner(MediationBannerPosition bannerPosition, bool canBannerBeAdaptive);
  void hideBanner();
  void showBigBanner(MediationBannerPosition bigBannerPosition);
  void hideBigBanner();

 private:
  void SubscribeToEvents();
  // The provider's events, for the banner (big false) or the medium rectangle.
  void OnLoaded(bool big);
  void OnLoadFailed(bool big, const MediationErrorInfo& error);
  void OnClicked(bool big, const MediationAdInfo& info);
  void OnRevenuePaid(bool big, const MediationAdInfo& info);
};

}  // namespace hunt
