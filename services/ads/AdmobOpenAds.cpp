#include "services/ads/AdmobOpenAds.hpp"

// Sections: instance and per-frame step; the start-up decision and its
// timers; provider start-ups and completions; loading, availability and
// showing; the ad's events; resume.

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/ads/AdmobBanners.hpp"
#include "services/ads/AdmobRVInter.hpp"
#include "services/ads/InterestitialsManager.hpp"
#include "services/ads/MaxBanners.hpp"
#include "services/ads/RVManager.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "services/analytics/Zentavo_AppsFlyer.hpp"
#include "services/facade/OnMainThread.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

using AdStatus = FirebaseManager::AdStatus;
using AdFormats = FirebaseManager::AdFormats;

// An ad older than this is no longer shown.
constexpr double kAdLifetimeHours = 4;
// Closer to the last full-screen ad than this, a return shows no app-open ad.
constexpr double kResumeGapSeconds = 30;

// Adds a completion to the mediation provider's start event, keeping what
// other components subscribed before.
void SubscribeMediationStart(std::function<void(const MediationConfiguration&)> handler) {
  Mediation& sdk = outside::MediationSdk();
  auto wrapped = OnMainThread<const MediationConfiguration&>(std::move(handler));
  if (auto previous = sdk.OnSdkInitializedEvent) {
    sdk.OnSdkInitializedEvent = [previous, wrapped](const MediationConfiguration& c) {
      previous(c);
      wrapped(c);
    };
  } else {
    sdk.OnSdkInitializedEvent = std::move(wrapped);
  }
}

void LoadInterstitial() {
  if (InterestitialsManager* inter = InterestitialsManager::Instance()) inter->loadInterestitials();
}
void LoadSecondInterstitial() {
  if (InterestitialsManager* inter = InterestitialsManager::Instance()) inter->loadInterestitials_WO_GB();
}
void LoadRewarded() {
  if (RVManager* rewarded = RVManager::Instance()) rewarded->loadRewardedVideoAds();
}
void LoadRewardedInterstitial() {
  // Its component sits on an object that stays inactive until selected, and is found only then.
  if (AdmobRVInter* rvInter = AdmobRVInter::Instance()) rvInter->loadAdmobRVInter();
}

void MediationDebuggerChoice(const Zentavo& z) {
  if (z.isTestModeEnabled) {
    outside::MediationSdk().ShowMediationDebugger();
  } else {
    outside::MediationSdk().SetCreativeDebuggerEnabled(false);
  }
}

}  // namespace

// ------------------------------------------------------------ instance, frame

AdmobOpenAds::AdmobOpenAds() : loadTime(DateTime::UtcNow()) {}

AdmobOpenAds* AdmobOpenAds::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<AdmobOpenAds>();
  return _Instance.get();
}

void AdmobOpenAds::Awake() {
  if (!_Instance) _Instance = this;
}

void AdmobOpenAds::Update() {
  if (OpenAdDismissed) {
    OpenAdDismissed = false;
    Zentavo* z = Zentavo::Instance();
    if (z && z->OpenAdBG) z->OpenAdBG->SetActive(false);
  }
  if (CallFromFirebase_StartOpenAdFuntionality) {
    CallFromFirebase_StartOpenAdFuntionality = false;
    StartupDecision();
  }
  if (flg_LoadOpenAd) {
    flg_LoadOpenAd = false;
    LoadOpenAds();
  }
  if (flg_showOpenAd) {
    flg_showOpenAd = false;
    showOpenAds();
  }
  if (flg_stopSceneWait) {
    flg_stopSceneWait = false;
    StopSceneWait();
  }
  if (shouldSetMainMenu) {
    shouldSetMainMenu = false;
    if (Zentavo* z = Zentavo::Instance()) z->setMainmenuScene();
  }
}

bool AdmobOpenAds::OnStartupScene() const {
  const Zentavo* z = Zentavo::Instance();
  return z && z->currentActiveSceneName == z->SplashSceneName;
}

void AdmobOpenAds::log(const std::string& msg) {
  if (Zentavo* z = Zentavo::Instance()) z->log(msg);
}

void AdmobOpenAds::SendStartTime() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // Start minus now: zero or negative, cut toward zero to whole seconds.
  const int seconds = static_cast<int>((z->SDKStartTime - DateTime::UtcNow()).TotalSeconds());
  z->logEventWithIntValueParameter("SDKStartTime", "Seconds", seconds);
}

// ------------------------------------------------------------ start-up decision

void AdmobOpenAds::StartupDecision() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  if (FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo() && z->EnableOpenAds) {
    AdWaitTimer = StartCoroutine(MaxWaitTimer());
    InternalOpeanAdOnStartup();
    return;
  }
  // No start-up ad: start the providers, keep an ad for later, let the menu come.
  const bool allOnNetwork =
      z->isBannerAdmob && z->areRewardedAdmob && z->areIntertitialsAdmob && !z->isRVInterAdmob;
  if (!allOnNetwork) StartMediationDirect();
  AdNetwork& network = outside::AdNetworkSdk();
  network.SetRaiseAdEventsOnMainThread(true);
  network.Initialize(OnMainThread<const InitializationStatus&>(
      [self = Ref<AdmobOpenAds>(this)](const InitializationStatus&) {
        if (self) self->OnDirectNetworkReady();
      }));
  openAdIsShownOnceOnStart = true;
  flg_LoadOpenAd = true;
  StartCoroutine(DelayedMenuRelease());
  log("Not waiting for OpenAds, Directly Loading Menu.");
}

void AdmobOpenAds::StopSceneWait() {
  if (AdWaitTimer) StopCoroutine(AdWaitTimer);
  AdWaitTimer = {};
  shouldSetMainMenu = true;
  SendStartTime();
}

Sequence AdmobOpenAds::MaxWaitTimer() {
  const Zentavo* z = Zentavo::Instance();
  const float wait = z ? z->maxWaitToShowOpenAd : 0;
  co_await WaitForSeconds(wait);
  AdWaitTimer = {};
  if (!OnStartupScene()) co_return;
  log("Scene Switched after Waiting for Ad. " + ToString(wait) + "S");
  shouldSetMainMenu = true;
  SendStartTime();
}

Sequence AdmobOpenAds::DelayedMenuRelease() {
  co_await WaitForSeconds(5);
  shouldSetMainMenu = true;
}

// ------------------------------------------------------------ provider start

void AdmobOpenAds::InternalOpeanAdOnStartup() {
  outside::AdNetworkSdk().Initialize(OnMainThread<const InitializationStatus&>(
      [self = Ref<AdmobOpenAds>(this)](const InitializationStatus&) {
        if (self) self->OnStartupNetworkReady();
      }));
}

void AdmobOpenAds::OnStartupNetworkReady() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  outside::AdNetworkSdk().SetRaiseAdEventsOnMainThread(true);
  z->AdmobSDKInitialized = true;
  if (!z->EnableOpenAds) {
    if (OnStartupScene()) flg_stopSceneWait = true;
    log("Open Ads are disabled. Cannot Show.");
  } else if (!FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo()) {
    log("Open Ads are not allowed in this session. Cannot Show.");
    if (OnStartupScene()) flg_stopSceneWait = true;
  } else if (!IsOpenAdAvailable()) {
    flg_LoadOpenAd = true;
    flg_temp = true;
    log("Call sent to load OpenAds.");
  }
  log("Admob SDK Initted.");
  if (z->areIntertitialsAdmob) LoadInterstitial();
  if (z->areRewardedAdmob) LoadRewarded();
  if (z->isRVInterAdmob) LoadRewardedInterstitial();
  if (z->areIntertitialsAdmob && z->areRewardedAdmob && z->isBannerAdmob) {
    log("Inters & RV from Admob.");
    return;
  }
  log("Inters or Rewarded are Max, Initing Max.");
  StartMediationForStartup();
}

void AdmobOpenAds::StartMediationForStartup() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  SubscribeMediationStart([self = Ref<AdmobOpenAds>(this)](const MediationConfiguration&) {
    if (self) self->OnStartupMediationReady();
  });
  Mediation& sdk = outside::MediationSdk();
  sdk.SetSdkKey(z->ApplovinSDKKey);
  sdk.SetUserId("USER_ID");
  sdk.SetIsAgeRestrictedUser(z->isChildDirected);
  sdk.SetDoNotSell(z->isChildDirected);
  sdk.InitializeSdk();
}

void AdmobOpenAds::StartMediationDirect() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  SubscribeMediationStart([self = Ref<AdmobOpenAds>(this)](const MediationConfiguration&) {
    if (self) self->OnDirectMediationReady();
  });
  Mediation& sdk = outside::MediationSdk();
  sdk.SetSdkKey(z->ApplovinSDKKey);
  sdk.SetHasUserConsent(true);
  sdk.SetUserId("USER_ID");
  sdk.SetIsAgeRestrictedUser(z->isChildDirected);
  sdk.InitializeSdk();
}

void AdmobOpenAds::OnStartupMediationReady() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  if (!z->areIntertitialsAdmob) LoadInterstitial();
  if (!z->areRewardedAdmob) LoadRewarded();
  MediationDebuggerChoice(*z);
  log("Max SDK Initted.");
}

void AdmobOpenAds::OnDirectMediationReady() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  if (!z->areIntertitialsAdmob) LoadInterstitial();
  if (!z->areRewardedAdmob) LoadRewarded();
  LoadSecondInterstitial();
  MediationDebuggerChoice(*z);
  log("Max SDK Initted.");
}

void AdmobOpenAds::OnDirectNetworkReady() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  log(z->areIntertitialsAdmob || z->areRewardedAdmob ? "Admob Inited for Inters or Rewarded."
                                                     : "Admob Inited for Banners.");
  z->AdmobSDKInitialized = true;
  if (z->areIntertitialsAdmob) LoadInterstitial();
  if (z->areRewardedAdmob) LoadRewarded();
  if (z->isRVInterAdmob) LoadRewardedInterstitial();
  LoadSecondInterstitial();
}

// ------------------------------------------------------------ load, availability, show

void AdmobOpenAds::LoadOpenAds() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  adRequest = AdRequest{};
  outside::AdNetworkSdk().LoadAppOpen(
      z->AdmobOpenAdID, adRequest,
      OnMainThread<std::shared_ptr<AppOpenAd>, std::optional<AdError>>(
          [self = Ref<AdmobOpenAds>(this)](std::shared_ptr<AppOpenAd> ad,
                                           const std::optional<AdError>& error) {
            if (self) self->OnLoaded(std::move(ad), error);
          }));
  log("Loading OpenAds!");
}

void AdmobOpenAds::OnLoaded(std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error) {
  if (!ad || error) {
    log("Failed to load the open ad. (reason: {0}) " + (error ? error->message : std::string()));
    if (OnStartupScene()) flg_stopSceneWait = true;
    return;
  }
  log("Admob App open ad loaded with response : " + ad->GetResponseDescription());
  appOpenAd = std::move(ad);
  AttachHandlers(*appOpenAd);
  loadTime = DateTime::UtcNow();
  const Zentavo* z = Zentavo::Instance();
  if (OnStartupScene() && !openAdIsShownOnceOnStart && z && z->EnableOpenAds) {
    flg_stopSceneWait = true;
    openAdIsShownOnceOnStart = true;
    flg_showOpenAd = true;
  }
}

bool AdmobOpenAds::IsOpenAdAvailable() {
  const double hours = (DateTime::UtcNow() - loadTime).TotalHours();
  log("IsOpenAdAvailable Values: " + ToString(hours));
  log(appOpenAd ? "OpenAd is not Null." : "OpenAd is Null.");
  return appOpenAd && hours < kAdLifetimeHours;
}

void AdmobOpenAds::showOpenAds() {
  if (!IsOpenAdAvailable()) {
    flg_LoadOpenAd = true;
    log("Open Ad is not Available at the moment.");
    return;
  }
  log("Open Ad Show call Started.");
  if (isShowingOpenAd) {
    log("Open Ad Not Available, Already Showing. Returning.");
    return;
  }
  if (Zentavo* z = Zentavo::Instance()) {
    if (z->bannerBeingShown) {
      z->OpenAdCheck_BannerBeingShown = true;
      z->hideBanner();
    }
    if (z->BigbannerBeingShown) {
      z->OpenAdCheck_BigBannerBeingShown = true;
      z->hideBigBanner();
    }
  }
  StartCoroutine(showOpenAdInternal());
}

Sequence AdmobOpenAds::showOpenAdInternal() {
  // A moment for the hidden banners to leave the screen.
  co_await WaitForSecondsRealtime(0.2f);
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::OpenAd, std::nullopt, nullptr);
  if (!appOpenAd || !appOpenAd->CanShowAd()) {
    log("App open ad is not ready yet.");
    co_return;
  }
  Zentavo* z = Zentavo::Instance();
  if (z && z->OpenAdBG) z->OpenAdBG->SetActive(true);
  appOpenAd->Show();
}

Sequence AdmobOpenAds::delayLoadCall() {
  co_await WaitForSeconds(1);
  flg_LoadOpenAd = true;
}

// ------------------------------------------------------------ the ad's events

void AdmobOpenAds::AttachHandlers(AppOpenAd& ad) {
  const Ref<AdmobOpenAds> self = this;
  ad.OnAdPaid = OnMainThread<const AdValue&>([self](const AdValue& value) {
    if (!self) return;
    Zentavo* z = Zentavo::Instance();
    Zentavo_AppsFlyer::Instance().trackAdmobRevenue(value, "AppOpenPaid");
    if (z && z->SDKsessionNumber <= 1) z->logEvent("D0_OpenAd_Imp");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::OpenAd,
                                             z ? z->Placeholder_OpenAd : std::string("default"), &value);
  });
  ad.OnAdImpressionRecorded = OnMainThread<>([self] {
    if (self) self->log("App open ad recorded an impression.");
  });
  ad.OnAdClicked = OnMainThread<>([self] {
    if (!self) return;
    self->log("App open ad was clicked.");
    const Zentavo* z = Zentavo::Instance();
    FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::OpenAd,
                                             z ? z->Placeholder_OpenAd : std::string("default"), nullptr);
  });
  ad.OnAdFullScreenContentOpened = OnMainThread<>([self] {
    if (!self) return;
    self->isShowingOpenAd = true;
    self->log("Displayed app open ad");
  });
  ad.OnAdFullScreenContentClosed = OnMainThread<>([self] {
    if (self) self->OnClosed();
  });
  ad.OnAdFullScreenContentFailed = OnMainThread<const AdError&>([self](const AdError& error) {
    if (self) self->OnShowFailed(error.message);
  });
}

void AdmobOpenAds::OnClosed() {
  log("Closed app open ad");
  isShowingOpenAd = false;
  Zentavo* z = Zentavo::Instance();
  if (z) {
    // After the start-up ad the interstitial interval counts as passed.
    const DateTime now = DateTime::UtcNow();
    z->lastAdShownTime = flg_temp ? now.AddSeconds(-z->adTimerInter) : now;
  }
  flg_temp = false;
  RestoreBanners();
  OpenAdDismissed = true;
  if (z && z->ShowMultipleOpenAds) StartCoroutine(delayLoadCall());
  // Kept until this handler returns: the ad owns the handler that is running.
  const std::shared_ptr<AppOpenAd> closed = std::move(appOpenAd);
}

void AdmobOpenAds::OnShowFailed(const std::string& message) {
  log("Failed to present the ad (reason: {0}) " + message);
  RestoreBanners();
  if (OnStartupScene()) flg_stopSceneWait = true;
  OpenAdDismissed = true;
}

void AdmobOpenAds::RestoreBanners() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  const AdmobBanners* network = AdmobBanners::Instance();
  const MaxBanners* mediation = MaxBanners::Instance();
  if (z->OpenAdCheck_BannerBeingShown) {
    z->OpenAdCheck_BannerBeingShown = false;
    z->ShowBanner(z->Placeholder_Banner, network ? network->CurrentSimpleBannerSize : AdSize::Banner(),
                  network ? network->CurrentSimpleBannerPosition : NetworkBannerPosition::Top,
                  mediation ? mediation->CurrentSimpleBannerPosition : MediationBannerPosition::TopCenter,
                  z->_collapseableBanner, z->_adaptiveBanner);
  }
  if (z->OpenAdCheck_BigBannerBeingShown) {
    z->OpenAdCheck_BigBannerBeingShown = false;
    z->showBigBanner(z->Placeholder_BigBanner,
                     network ? network->CurrentBigBannerPosition : NetworkBannerPosition::BottomLeft,
                     mediation ? mediation->CurrentBigBannerPosition : MediationBannerPosition::BottomLeft);
  }
}

// ------------------------------------------------------------ resume

bool AdmobOpenAds::shouldShowOpenAdOnAppStateChanged() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return false;
  const double sinceLastAd = (DateTime::UtcNow() - z->lastAdShownTime).TotalSeconds();
  log("Pause OpenAds Value is:" + ToString(z->pauseOpenAds) + " & LastAdShow Time: " + ToString(sinceLastAd));
  return sinceLastAd > kResumeGapSeconds && !z->pauseOpenAds &&
         FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo();
}

void AdmobOpenAds::checkForOpenAdsOnStateChanged(bool focus) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // Asked once: the rule writes its own lines, and its answer goes into the refusal too.
  const bool rule = shouldShowOpenAdOnAppStateChanged();
  if (focus && z->ShowMultipleOpenAds && rule && !z->AdShowingAtTheMoment) {
    flg_showOpenAd = true;
    z->Placeholder_OpenAd = "OnResume";
    log("Showing OpenAd on State Changed.");
    return;
  }
  log("Cannot Show Open Ads on State Changed." + ToString(z->ShowMultipleOpenAds) + " : " + ToString(rule) +
      " : " + ToString(!z->AdShowingAtTheMoment));
}

}  // namespace hunt
