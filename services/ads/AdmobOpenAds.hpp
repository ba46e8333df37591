#pragma once
// AdmobOpenAds: app-open ads of the ad network provider, once at start-up
// while the start-up scene holds the player back, and on return to the
// application when so configured. On the start-up path it starts the
// advertising providers, has the first ads of each format loaded, and
// decides when the start-up scene gives way to the main menu. Used when the
// remote key "SDKisOpenAdsAdmob" is true; MaxOpenAds does the same job
// otherwise.
//
// Callbacks only raise request flags; the per-frame step carries them out in
// a fixed order (dismiss, start-up decision, load, show, stop waiting,
// release the menu).
//
//   IsOpenAdAvailable()                 loaded and younger than 4 hours
//   shouldShowOpenAdOnAppStateChanged() the resume rule (30 s since the last ad)
//   checkForOpenAdsOnStateChanged(focus)

#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/time/DateTime.hpp"
#include "platform/outside/adnetwork/AdNetwork.hpp"

namespace hunt {

class AdmobOpenAds : public Behaviour {
 public:
  static inline Ref<AdmobOpenAds> _Instance;
  static AdmobOpenAds* Instance();

  bool isShowingOpenAd = false;
  bool OpenAdDismissed = false;
  DateTime loadTime;
  bool openAdIsShownOnceOnStart = false;
  CoroutineHandle AdWaitTimer;
  bool CallFromFirebase_StartOpenAdFuntionality = false;
  bool shouldSetMainMenu = false;
  bool flg_LoadOpenAd = false;
  std::shared_ptr<AppOpenAd> appOpenAd;
  AdRequest adRequest;
  bool flg_showOpenAd = false;
  bool flg_temp = false;
  bool flg_stopSceneWait = false;

  AdmobOpenAds();
  void Awake() override;
  void Update() override;

  bool IsOpenAdAvailable();
  bool shouldShowOpenAdOnAppStateChanged();
  void checkForOpenAdsOnStateChanged(bool focus);
  void LoadOpenAds();
  void showOpenAds();
  Sequence showOpenAdInternal();
  void InternalOpeanAdOnStartup();
  Sequence delayLoadCall();
  void log(const std::string& msg);

 private:
  bool OnStartupScene() const;
  void StartupDecision();
  void StopSceneWait();
  Sequence MaxWaitTimer();
  Sequence DelayedMenuRelease();
  void RestoreBanners();
  void OnLoaded(std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error);
  void AttachHandlers(AppOpenAd& ad);
  void OnClosed();
  void OnShowFailed(const std::string& message);
  void StartMediationForStartup();
  void StartMediationDirect();
  void OnStartupNetworkReady();
  void OnDirectNetworkReady();
  void OnStartupMediationReady();
  void OnDirectMediationReady();
  static void SendStartTime();
};

}  // namespace hunt
