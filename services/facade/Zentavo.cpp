/*
 * Boots the facade and hands its work to other services, mostly through request flags. Awake
 * claims the shared instance and wakes the ByteBrew object; Start then overwrites many settings,
 * counts the session and asks for consent. The consent outcome raises StartFirebaseInitialization,
 * which Update consumes on a frame of its own, or it leads to the main menu without ads.
 * initZentavo belongs after Start, since Start clears the flags that initZentavo raises, and its
 * body runs once. The remaining methods pass game hooks and events on to the analytics manager and
 * the ByteBrew helper.
 */
#include "services/facade/Zentavo.hpp"

// The facade's start-up and configuration: the instance rule, first start,
// consent and tracking authorization, the per-frame requests, the provider
// start, the game's remote hooks and debug logging. Application state,
// connectivity and revenue are in ZentavoAppState.cpp.

#include "platform/device/Device.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/ads/AdmobBanners.hpp"
#include "services/ads/InterestitialsManager.hpp"
#include "services/ads/MaxBanners.hpp"
#include "services/analytics/ByteBrewHelper.hpp"
#include "services/analytics/GooglePlayReviewManager.hpp"
#include "services/facade/OutsideServices.hpp"

namespace hunt {

// The interstitial clock gets a baseline at construction, so an interval check made before Start
// has a valid time to subtract.
Zentavo::Zentavo() : lastAdShownTime(DateTime::UtcNow()) {}

// --------------------------------------------------------------- instance

void Zentavo::Record(Zentavo* candidate) {
  // The first candidate wins. A second facade, or the null from a failed scene search, leaves the
  // recorded instance as it is.
  if (_Instance || !candidate) return;
  _Instance = candidate;
  // The recorded object has to outlive the splash scene, because its subscription, timers and
  // flags are used across scene changes.
  DontDestroyOnLoad(&candidate->gameObject());
}

// Callers may come before Awake has run, so the instance is searched for on demand. If the search
// finds nothing the result is null, and the next call searches again.
Zentavo* Zentavo::Instance() {
  if (!_Instance) Record(FindObjectOfType<Zentavo>());
  return _Instance.get();
}

// -------------------------------------------------------------- life cycle

void Zentavo::Awake() {
  // An earlier Instance() call may have recorded this object already; then nothing is left to
  // claim.
  if (!_Instance) Record(this);
  // A helper object that is already active takes this exit too, not just a switched-off ByteBrew,
  // so the remote hook below is not touched in either case.
  if (!EnableByteBrew || (ByteBrewHelperObj && ByteBrewHelperObj->activeSelf())) {
    log("ByteBrew Helper is Disabled.");
    return;
  }
  // Activation comes before the lookup below, because the stored callback needs a helper instance
  // to go to.
  if (ByteBrewHelperObj) ByteBrewHelperObj->SetActive(true);
  log("ByteBrew Helper Enabled on Awake.");
  // Delivers a callback that setByteFuntionsForGameLogic had to keep because no helper existed
  // yet. The flag goes up only once a helper is found, so a null helper does not count as
  // delivered.
  if (byteBrewHelperRemoteFuntion && !callByteBrewRemoteOnce) {
    if (ByteBrewHelper* helper = ByteBrewHelper::Instance()) {
      callByteBrewRemoteOnce = true;
      helper->setRemoteConfigOnSuccess(byteBrewHelperRemoteFuntion);
      log("ByteBrew Remote is Set.");
    }
  }
}

void Zentavo::Start() {
  log("Start Method Called.");
  SDKStartTime = DateTime::UtcNow();
  // Revenue carried over from earlier runs; 0 when nothing has been stored yet.
  previousOnedayAdRevenueCache = PlayerPrefs::GetFloat("userLevelLTV", 0);
  // The splash scene counts as active until the first scene-loaded event replaces the name.
  currentActiveSceneName = SplashSceneName;
  // The handler holds a Ref and tests it before use, so an event without a live facade does
  // nothing. The returned token is what OnDisable needs to unsubscribe.
  sceneLoadedSubscription_ = SceneManager::AddSceneLoaded([self = Ref<Zentavo>(this)](Scene, LoadSceneMode) {
    if (self) self->OnSceneLoaded();
  });
  Screen::setSleepTimeout(SleepTimeout::NeverSleep);

  // The start values.
  DoubleBannerAds = false;
  // This block overrides the scene object and the field initializers: ShowMultipleOpenAds, for
  // example, is declared true and becomes false here. Remote values must therefore arrive after
  // Start, or they are lost.
  EnableOpenAds = true;
  EnableNoInternetCheck = false;
  EnableQualityControl = true;
  enableFirebaseLogs = true;
  EnableForceUpdate = true;
  isTestModeEnabled = false;
  ShowMultipleOpenAds = false;
  maxWaitToShowOpenAd = 10;
  // With 0 the interval check passes as soon as any time has gone by since the last ad.
  adTimerInter = 0;
  UserReviewLevelNo = 3;
  isBannerAdmob = false;
  isOpenAdsAdmob = false;
  isBannerAdaptive = true;
  // Restarts the interstitial clock, so the interval counts from here and not from construction.
  lastAdShownTime = DateTime::UtcNow();
  AdShowingAtTheMoment = false;
  AdsSDKInitialized = false;
  SDKInitCallSent = false;
  initCallSent = false;
  bannerCalledBeforeInit = bannerHideCallSent = bigBannerHideCallSent = bannerBeingShown =
      BigbannerBeingShown = OpenAdCheck_BannerBeingShown = OpenAdCheck_BigBannerBeingShown = isBannerClicked =
          false;

  // The field is the fallback for a missing stored value. On a first run 0 + 1 gives session 1,
  // which is stored; the next run reads 1 and becomes session 2.
  SDKsessionNumber = PlayerPrefs::GetInt("SDKsessionNumber", SDKsessionNumber) + 1;
  PlayerPrefs::SetInt("SDKsessionNumber", SDKsessionNumber);
  log("User Session No is " + ToString(SDKsessionNumber));

  // Started ahead of the consent request and not waited for, so the preload does not depend on the
  // user's answer.
  StartCoroutine(PreloadMainMenu());
  StartConsent();
}

// Each flag is cleared before its action runs, so a request raised during the action survives to
// the next frame. Several requests raised between two frames collapse into one.
void Zentavo::Update() {
  if (returnDecisionPending_) {
    returnDecisionPending_ = false;
    DecideOpenAdOnReturn();
  }
  // Consent and the tracking answer can raise this in different frames, so InitializeFirebase can
  // be called more than once in a run.
  if (StartFirebaseInitialization) {
    StartFirebaseInitialization = false;
    FirebaseManager::Instance().InitializeFirebase();
  }
  if (flg_openGoogleReviewDialog) {
    // The request is spent even when there is no review manager; it is not retried.
    flg_openGoogleReviewDialog = false;
    if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance()) review->ShowRateUsDialog();
  }
  if (logLTV) {
    logLTV = false;
    updateUserLevelLTVOnMainThread();
  }
}

void Zentavo::OnDisable() {
  // Zero means no subscription. Resetting it afterwards keeps a second disable from removing the
  // same token again.
  if (sceneLoadedSubscription_) SceneManager::RemoveSceneLoaded(sceneLoadedSubscription_);
  sceneLoadedSubscription_ = 0;
}

// Asks for the active scene and ignores the loaded one, so an additive load that does not change
// the active scene leaves the name alone.
void Zentavo::OnSceneLoaded() { currentActiveSceneName = SceneManager::GetActiveScene().name(); }

// ------------------------------------------------------------------ consent

void Zentavo::StartConsent() {
  // An error at either step, or permission to request ads, leads to the analytics start. Only a
  // form step that ends without error and without permission goes to ContinueWithoutConsent.
  ConsentRequestParameters request;
  // Read once, when the request is built; changing isChildDirected later does not affect this
  // request.
  request.tagForUnderAgeOfConsent = isChildDirected;
  const Ref<Zentavo> self = this;
  // The callbacks are wrapped in OnMainThread because they write flags that Update reads and may
  // start a coroutine.
  outside::ConsentSdk().RequestConsentInfoUpdate(
      request,
      OnMainThread<const std::optional<ConsentError>&>([self](const std::optional<ConsentError>& error) {
        if (!self) return;
        if (error) {
          self->log("Error in OnConsentInfoUpdated " + error->message);
          // A failed update skips the form but must not hold up the start, so analytics are
          // requested anyway.
          self->StartFirebaseInitialization = true;
          return;
        }
        outside::ConsentSdk().LoadAndShowConsentFormIfRequired(
            OnMainThread<const std::optional<ConsentError>&>(
                [self](const std::optional<ConsentError>& formError) {
                  if (!self) return;
                  if (formError) {
                    Debug::LogError(formError->message);
                    self->StartFirebaseInitialization = true;
                  } else if (outside::ConsentSdk().CanRequestAds()) {
                    self->StartFirebaseInitialization = true;
                  } else {
                    // Nothing would start analytics and release the start-up:
                    // go on to the main menu without ads after the usual wait.
                    self->StartCoroutine(self->ContinueWithoutConsent());
                  }
                }));
      }));
}

Sequence Zentavo::ContinueWithoutConsent() {
  log("Consent does not allow ads; the main menu opens without them unless a tracking answer starts the "
      "services.");
  co_await WaitForSeconds(5);
  FirebaseManager& analytics = FirebaseManager::Instance();
  // Tested after the wait, not before, so that anything that released the start-up during those
  // five seconds wins.
  if (!analytics.canCallStartUpScene) co_return;  // something else released the start-up
  // Cleared before the scene change, so other code testing the same flag finds the start-up
  // already taken.
  analytics.canCallStartUpScene = false;
  setMainmenuScene();
}

void Zentavo::ATTStatusRecieved(int status) {
  if (ByteBrewHelper* helper = ByteBrewHelper::Instance()) helper->initializeForiOS();
  // Status 100 requests nothing, but it also leaves an already pending request in place.
  if (status != 100) StartFirebaseInitialization = true;
  log("ByeBrew Initiated...");
}

// ----------------------------------------------------------- provider start

void Zentavo::initZentavo(NetworkBannerPosition AdmobBannerPosition, MediationBannerPosition bannerPosition,
                          bool) {
  // A repeated call changes nothing, not even the banner positions.
  if (runOnce) return;
  initCallSent = true;
  Debug::Log("SDK VERSION: " + sdkVersion);
  // Stored in the components first, because the banner shown at the end of this method reads its
  // positions back from them.
  if (MaxBanners* banners = MaxBanners::Instance()) banners->CurrentSimpleBannerPosition = bannerPosition;
  if (AdmobBanners* banners = AdmobBanners::Instance()) {
    banners->CurrentSimpleBannerPosition = AdmobBannerPosition;
    banners->CurrentSimpleBannerSize = AdSize::Banner();
  }
  if (EnableQualityControl) {
    AndroidJavaClass qualityControl("QualityControl");
    qualityControl.CallStatic("create");
    qualityControl.CallStatic("start");
    log("QC Started");
  }
  const bool android = Device::platform() == "android";
  if (android) {
    if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance()) review->loadData();
  }
  runOnce = true;
  logEventWithStringValueParameter("SDKInfo", "Version", sdkVersion);
  if (!EnableForceUpdate) {
    log("App Update is Disabled.");
  } else if (android) {
    startCheckingForAnUpdate();
  }
  // Both flags go up before ads are loaded and without waiting for a provider's reply. They say
  // that the start was passed, not that an ad is ready.
  SDKInitCallSent = true;
  AdsSDKInitialized = true;
  if (InterestitialsManager* inter = InterestitialsManager::Instance()) {
    inter->loadInterestitials();
    inter->loadInterestitials_WO_GB();
  }
  if (EnableBannerOnInit || bannerCalledBeforeInit) {
    AdmobBanners* network = AdmobBanners::Instance();
    MaxBanners* mediation = MaxBanners::Instance();
    // A missing component falls back to a standard banner at the top centre. The banner is
    // requested as adaptive and not collapsible, under the placement name last stored.
    ShowBanner(Placeholder_Banner, network ? network->CurrentSimpleBannerSize : AdSize::Banner(),
               network ? network->CurrentSimpleBannerPosition : NetworkBannerPosition::Top,
               mediation ? mediation->CurrentSimpleBannerPosition : MediationBannerPosition::TopCenter, false,
               true);
    bannerCalledBeforeInit = false;
    if (SDKInitSuccessCallback) SDKInitSuccessCallback();
    log("Show Banner Called Before Init.");
  }
  // Replaces the false set by Start with the stored choice; only a stored 1 switches the check on.
  EnableNoInternetCheck = PlayerPrefs::GetInt("EnableNoInternetCheck", 0) == 1;
  log(std::string("Internet Check Value is ") + ToString(EnableNoInternetCheck));
}

// ------------------------------------------------------------- game hooks

void Zentavo::setFirebaseRemoteFuntionsForGameLogic(std::function<void(RemoteDefaults&)> custom,
                                                    Callback PullGameLogicRemoteFuntion) {
  // Both callables are moved on; the facade keeps no copy.
  FirebaseManager::Instance().setFirebaseRemoteValuesGameLogicFN(std::move(custom),
                                                                 std::move(PullGameLogicRemoteFuntion));
}

void Zentavo::setByteFuntionsForGameLogic(Callback PullGameLogicRemoteFuntion) {
  ByteBrewHelper* helper = ByteBrewHelper::Instance();
  if (!helper) {
    // Kept for Awake to hand over. A later call made while there is still no helper replaces the
    // earlier callback.
    byteBrewHelperRemoteFuntion = std::move(PullGameLogicRemoteFuntion);
    log("ByteBerewHelper Instance Was Null. Will Initialize it Later.");
    return;
  }
  if (!EnableByteBrew) {
    log("ByteBrew Helper is used but disabled.");
    return;
  }
  helper->setRemoteConfigOnSuccess(std::move(PullGameLogicRemoteFuntion));
  // Keeps Awake from overwriting this callback with an older stored one.
  callByteBrewRemoteOnce = true;
}

// The four getters hold no values of their own; key and default go to the analytics manager
// unchanged.
int64_t Zentavo::getRemoteLong(const std::string& key, int64_t DefaultValue) {
  return FirebaseManager::Instance().getRemoteLong(key, DefaultValue);
}
bool Zentavo::getRemoteValuebool(const std::string& key, bool DefaultValue) {
  return FirebaseManager::Instance().getRemoteValuebool(key, DefaultValue);
}
double Zentavo::getValueDouble(const std::string& key, double DefaultValue) {
  return FirebaseManager::Instance().getValueDouble(key, DefaultValue);
}
std::string Zentavo::getValueString(const std::string& key, const std::string& DefaultValue) {
  return FirebaseManager::Instance().getValueString(key, DefaultValue);
}

// ----------------------------------------------------------------- logging

void Zentavo::log(const std::string& msg) {
  // With logs off, the first message is replaced by a single notice and later ones are dropped.
  // Switching logs on and off again does not bring the notice back.
  if (EnableLogs) {
    Debug::Log("Zentavo: " + msg);
  } else if (logOnce) {
    logOnce = false;
    Debug::Log("Zentavo: All Logs are Disabled");
  }
}

// A null exception or an empty message just omits its line. Both go through log(), so EnableLogs
// silences them too.
void Zentavo::LogException(const std::exception* e, const std::string& msg) {
  if (!msg.empty()) log("Exception Helper Message: " + msg);
  if (e) log(std::string("Exception: ") + e->what());
}

// ------------------------------------------------------- analytics, forwarded

void Zentavo::logEvent(const std::string& eventName) { FirebaseManager::Instance().logEvent(eventName); }

// The analytics forwards add no check of EnableLogs or of the provider start.
void Zentavo::logEventWithStringValueParameter(const std::string& eventName, const std::string& parameterName,
                                               const std::string& parameterValue) {
  FirebaseManager::Instance().logEventWithStringValueParameter(eventName, parameterName, parameterValue);
}

void Zentavo::logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                            int parameterValue) {
  FirebaseManager::Instance().logEventWithIntValueParameter(eventName, parameterName, parameterValue);
}

void Zentavo::logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                                  LevelFailReason levelFailReason) {
  FirebaseManager::Instance().logLevelProgression(levelStatus, levelType, LevelNumber, levelFailReason);
}

void Zentavo::logPowerUpUsage(PowerUpNames PowerUpNameStanderdized, const std::string& powerUpNameAsPerGame) {
  FirebaseManager::Instance().logPowerUpUsage(PowerUpNameStanderdized, powerUpNameAsPerGame);
}

}  // namespace hunt
