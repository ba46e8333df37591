#pragma once
// MaxOpenAds: the mediation provider's twin of AdmobOpenAds: app-open ads at
// start-up and on return, the providers' start on the start-up path, and the
// release of the main menu. Whether an ad is loaded is asked of the provider
// for the facade's ApplovinOpenAdID. Used when "SDKisOpenAdsAdmob" is false
// (its default).
//
//   IsOpenAdAvailable(), shouldShowOpenAdOnAppStateChanged(),
//   checkForOpenAdsOnStateChanged(focus), GetAdType(format string)

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/time/DateTime.hpp"
#include "platform/outside/mediation/Mediation.hpp"
#include "platform/outside/tracking/EventTracking.hpp"

namespace hunt {

class MaxOpenAds : public Behaviour {
 public:
  static inline Ref<MaxOpenAds> _Instance;
  static MaxOpenAds* Instance();

  bool isShowingOpenAd = false;
  bool OpenAdDismissed = false;
  DateTime loadTime;
  bool openAdIsShownOnceOnStart = false;
  CoroutineHandle AdWaitTimer;
  bool CallFromFirebase_StartOpenAdFuntionality = false;
  bool shouldSetMainMenu = false;
  bool flg_LoadOpenAd = false;
  bool flg_showOpenAd = false;
  bool flg_temp = false;
  bool flg_stopSceneWait = false;
  bool flg_loadOpenAdonStartUpForInterLoading = false;

  MaxOpenAds();
  void Awake() override;
  void Start() override;
  void Update() override;

  bool IsOpenAdAvailable();
  bool shouldShowOpenAdOnAppStateChanged();
  void checkForOpenAdsOnStateChanged(bool focus);
  void LoadOpenAds();
  void showOpenAds();
  Sequence showOpenAdInternal();
  void InternalOpeanAdOnStartup();
  Sequence delayLoadCall();
  static TrackingAdType GetAdType(const std::string& AdFormat);
  void log(const std::string& msg);

 private:
  bool OnStartupScene() const;
  void StartupDecision();
  void StopSceneWait();
  Sequence MaxWaitTimer();
  Sequence DelayedMenuRelease();
  void RestoreBanners();
  void StartMediation(bool startup);
  void OnStartupMediationReady();
  void OnDirectMediationReady();
  void OnStartupNetworkReady();
  void OnDirectNetworkReady();
  // The provider's app-open events.
  void OnLoaded();
  void OnLoadFailed(const MediationErrorInfo& error);
  void OnDisplayed();
  void OnHidden();
  void OnDisplayFailed(const MediationErrorInfo& error);
  void OnClicked(const MediationAdInfo& info);
  void OnRevenuePaid(const MediationAdInfo& info);
  static void SendStartTime();
};

}  // namespace hunt
