/*
 * Runs app-open ads on the network provider and, on the start-up path, brings up the advertising
 * providers in order. The network is initialized first; its completion decides about the start-up
 * ad, requests the formats the network serves, and starts mediation unless banners, rewarded
 * videos and interstitials all come from the network. The ad then passes through LoadOpenAds,
 * OnLoaded, showOpenAdInternal and OnClosed. Flags such as flg_showOpenAd carry the decisions
 * between these steps, and flg_stopSceneWait lets the start-up scene go on once the ad is refused,
 * loaded or failed.
 */
#include "services/ads/AdmobOpenAds.hpp"

// Sections: instance; provider start-ups and completions; loading,
// availability and showing; the ad's events.

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/ads/PlacementRules.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "services/analytics/Zentavo_AppsFlyer.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

using AdStatus = FirebaseManager::AdStatus;
using AdFormats = FirebaseManager::AdFormats;

}  // namespace

// ------------------------------------------------------------ instance

AdmobOpenAds* AdmobOpenAds::Instance() {
  // Covers a call made before Awake has registered the component. The result is null when the
  // lookup finds nothing, so callers have to test it.
  if (!_Instance) _Instance = FindObjectOfType<AdmobOpenAds>();
  return _Instance.get();
}

void AdmobOpenAds::Awake() {
  // The first component to register keeps the slot; a later duplicate does not take it over.
  if (!_Instance) _Instance = this;
}

// ------------------------------------------------------------ provider start

void AdmobOpenAds::StartProvidersDirect() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // Mediation stays unstarted only when banners, videos and interstitials
  // all come from the network and the rewarded interstitial does not.
  const bool allOnNetwork =
      z->isBannerAdmob && z->areRewardedAdmob && z->areIntertitialsAdmob && !z->isRVInterAdmob;
  if (!allOnNetwork) StartMediationDirect();
  StartNetworkDirect();
}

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
  // With open ads disabled, or not allowed in this session, there is nothing to wait for and the
  // start-up scene is released at once. Otherwise, with no usable ad in hand, flg_LoadOpenAd
  // requests one and the scene stays held until OnLoaded hears of success or failure. flg_temp
  // marks the ad as the start-up one for OnClosed.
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
  // The network is ready at this point, so its formats can be requested now. Those of the
  // mediation provider wait for OnStartupMediationReady, as that SDK has yet to be started.
  if (z->areIntertitialsAdmob) LoadInterstitial();
  if (z->areRewardedAdmob) LoadRewarded();
  if (z->isRVInterAdmob) LoadRewardedInterstitial();
  // isRVInterAdmob has no say here. With banners and interstitials on the network but rewarded
  // videos elsewhere, the test fails and mediation is started.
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
  Mediation& sdk = outside::MediationSdk();
  // Subscribed before InitializeSdk, so that even a quick completion finds its handler. The key
  // and the user settings also go in before that call.
  Subscribe(sdk.OnSdkInitializedEvent, OnMainThread<const MediationConfiguration&>(
                                           [self = Ref<AdmobOpenAds>(this)](const MediationConfiguration&) {
                                             if (self) self->OnStartupMediationReady();
                                           }));
  sdk.SetSdkKey(z->ApplovinSDKKey);
  sdk.SetUserId("USER_ID");
  sdk.SetIsAgeRestrictedUser(z->isChildDirected);
  sdk.SetDoNotSell(z->isChildDirected);
  sdk.InitializeSdk();
}

void AdmobOpenAds::StartMediationDirect() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  Mediation& sdk = outside::MediationSdk();
  // This path completes in OnDirectMediationReady, which requests the second interstitial too; the
  // handler of the start-up path does not.
  Subscribe(sdk.OnSdkInitializedEvent, OnMainThread<const MediationConfiguration&>(
                                           [self = Ref<AdmobOpenAds>(this)](const MediationConfiguration&) {
                                             if (self) self->OnDirectMediationReady();
                                           }));
  sdk.SetSdkKey(z->ApplovinSDKKey);
  sdk.SetHasUserConsent(true);
  sdk.SetUserId("USER_ID");
  sdk.SetIsAgeRestrictedUser(z->isChildDirected);
  sdk.InitializeSdk();
}

void AdmobOpenAds::OnStartupMediationReady() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // The counterpart of the loads in OnStartupNetworkReady: a format flagged for the network was
  // requested there, so this path asks for each format once.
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

// ------------------------------------------------------------ load, availability, show

void AdmobOpenAds::LoadOpenAds() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // An ad already held stays in appOpenAd while the new load runs. Success replaces it; a failed
  // load leaves it and its loadTime untouched.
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
  // An error counts as failure even if an ad came with it. The start-up scene is released then as
  // well, because this load will bring nothing to wait for.
  if (!ad || error) {
    log("Failed to load the open ad. (reason: {0}) " + (error ? error->message : std::string()));
    if (OnStartupScene()) flg_stopSceneWait = true;
    return;
  }
  log("Admob App open ad loaded with response : " + ad->GetResponseDescription());
  appOpenAd = std::move(ad);
  // Handlers and loadTime are in place before flg_showOpenAd is raised, so a showing has its
  // events connected and the age belongs to this ad.
  AttachHandlers(*appOpenAd);
  loadTime = DateTime::UtcNow();
  const Zentavo* z = Zentavo::Instance();
  // openAdIsShownOnceOnStart is raised with the request to show, not when the ad appears, so a
  // second load that finishes on the start-up scene requests no second showing. An ad that arrives
  // after that scene has gone is simply kept.
  if (OnStartupScene() && !openAdIsShownOnceOnStart && z && z->EnableOpenAds) {
    flg_stopSceneWait = true;
    openAdIsShownOnceOnStart = true;
    flg_showOpenAd = true;
  }
}

bool AdmobOpenAds::IsOpenAdAvailable() {
  // The age counts from the last successful load, and the limit is exclusive: an ad exactly
  // kAdLifetimeHours old is unavailable. CanShowAd is left to showOpenAdInternal, which asks it
  // right before showing.
  const double hours = (DateTime::UtcNow() - loadTime).TotalHours();
  log("IsOpenAdAvailable Values: " + ToString(hours));
  log(appOpenAd ? "OpenAd is not Null." : "OpenAd is Null.");
  return appOpenAd && hours < kAdLifetimeHours;
}

Sequence AdmobOpenAds::showOpenAdInternal() {
  // A moment for the hidden banners to leave the screen.
  co_await WaitForSecondsRealtime(0.2f);
  // Logged ahead of the readiness test, so an attempt that finds no ad is counted too.
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::OpenAd, std::nullopt, nullptr);
  if (!appOpenAd || !appOpenAd->CanShowAd()) {
    log("App open ad is not ready yet.");
    co_return;
  }
  Zentavo* z = Zentavo::Instance();
  if (z && z->OpenAdBG) z->OpenAdBG->SetActive(true);
  appOpenAd->Show();
}

// ------------------------------------------------------------ the ad's events

void AdmobOpenAds::AttachHandlers(AppOpenAd& ad) {
  // The handlers hold a Ref and test it first, since an event may arrive after the component has
  // gone.
  const Ref<AdmobOpenAds> self = this;
  ad.OnAdPaid = OnMainThread<const AdValue&>([self](const AdValue& value) {
    if (!self) return;
    Zentavo* z = Zentavo::Instance();
    Zentavo_AppsFlyer::Instance().trackAdmobRevenue(value, "AppOpenPaid");
    // First-launch impressions are counted on the paid event; the impression event below just
    // writes to the log.
    if (z && IsFirstLaunch(*z)) z->logEvent("D0_OpenAd_Imp");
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

// The ad is moved out of appOpenAd at the end, so IsOpenAdAvailable does not offer a spent ad
// again. Whether delayLoadCall is started for a successor depends on ShowMultipleOpenAds.
void AdmobOpenAds::OnClosed() {
  log("Closed app open ad");
  isShowingOpenAd = false;
  Zentavo* z = Zentavo::Instance();
  if (z) {
    // After the start-up ad the interstitial interval counts as passed.
    const DateTime now = DateTime::UtcNow();
    // With adTimerInter at 30, a start-up ad closed at 12:00:00 is noted as shown at 11:59:30. A
    // later ad is noted at 12:00:00. flg_temp is cleared after this use, so the backdating is not
    // repeated for the next close.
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

}  // namespace hunt
