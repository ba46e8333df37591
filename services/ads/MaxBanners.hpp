#pragma once
// MaxBanners: the standard banner and the medium rectangle of the mediation
// provider. A banner asked for before the providers start is remembered and
// shown when they do. Keeps the facade's banner bookkeeping and reports
// requests, clicks and revenue.
//
//   ShowBanner(position, adaptive), hideBanner()
//   showBigBanner(position), hideBigBanner()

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
};

}  // namespace hunt
