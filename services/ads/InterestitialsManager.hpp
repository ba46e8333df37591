#pragma once
// InterestitialsManager: interstitials on two units: the main unit on the
// provider the facade's `areIntertitialsAdmob` selects, and a second unit
// always on the mediation provider. Keeps one ad ready per unit, reloads
// after every show or failure (mediation failures retry after 2^min(6, n)
// seconds), reports requests, clicks and revenue, keeps the interstitial
// clock and `AdShowingAtTheMoment`, suspends app-open ads while one shows,
// and delivers the caller's close callback.
//
//   loadInterestitials(), loadInterestitials_WO_GB()
//   isInterestitialReadyToShow(), isInterestitialReadyToShow_WO_GB()
//   ShowInterestitial(closed), ShowInterestitial_WO_GB(closed)
//   GetAdType(format string)

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/outside/adnetwork/AdNetwork.hpp"
#include "platform/outside/mediation/Mediation.hpp"
#include "platform/outside/tracking/EventTracking.hpp"

namespace hunt {

class InterestitialsManager : public Behaviour {
 public:
  using Callback = std::function<void()>;

  static inline Ref<InterestitialsManager> _Instance;
  static InterestitialsManager* Instance();

  Callback InterAdClosedCallBack;
  int retryAttempt = 0;
  double retryDelay = 0;
  std::shared_ptr<InterstitialAd> AdmobInterestitialAd;
  bool interAdClosed = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void loadInterestitials();
  void loadInterestitials_WO_GB();
  bool isInterestitialReadyToShow();
  bool isInterestitialReadyToShow_WO_GB();
  bool ShowInterestitial(Callback InterestitialAdClosedEvent);
  bool ShowInterestitial_WO_GB(Callback InterestitialAdClosedEvent);
  static TrackingAdType GetAdType(const std::string& AdFormat);

 private:
  void OnNetworkLoaded(const std::shared_ptr<InterstitialAd>& ad, const std::optional<AdError>& error);
  void SubscribeMediation();
  void OnMediationRevenuePaid(const MediationAdInfo& info);
  Sequence RetryLoad(double seconds);
};

}  // namespace hunt
