/*
 * Runs app-open ads on the mediation SDK and starts the ad SDKs at launch. The base class picks
 * one of two starts: InternalOpeanAdOnStartup, which goes on to load an ad for the splash scene,
 * or StartProvidersDirect, which starts the SDKs and their other formats. Both pass through
 * StartMediation, whose completion handler continues on the chosen path. An ad then goes from
 * LoadOpenAds to OnLoaded, showOpenAdInternal, OnDisplayed and OnHidden. The handlers leave
 * showing and menu release to flags that the base class's Update acts on, and closing an ad writes
 * the facade's lastAdShownTime.
 */
#include "services/ads/MaxOpenAds.hpp"

// Sections: instance and event subscriptions; provider start-ups and
// completions; loading, availability and showing; the provider's app-open
// events.

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/ads/MediationAdType.hpp"
#include "services/ads/PlacementRules.hpp"
#include "services/analytics/ByteBrewHelper.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "services/analytics/Zentavo_AppsFlyer.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

using AdStatus = FirebaseManager::AdStatus;
using AdFormats = FirebaseManager::AdFormats;

// Read anew for each record, because the placement changes: checkForOpenAdsOnStateChanged sets it
// to OnResume.
std::string OpenAdPlacement() {
  const Zentavo* z = Zentavo::Instance();
  return z ? z->Placeholder_OpenAd : std::string("default");
}

}  // namespace

// ------------------------------------------------------------ instance, events

MaxOpenAds* MaxOpenAds::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<MaxOpenAds>();
  return _Instance.get();
}

void MaxOpenAds::Awake() {
  if (!_Instance) _Instance = this;
}

void MaxOpenAds::Start() {
  Mediation::FullScreenAdEvents& events = outside::MediationSdk().AppOpen;
  // Each handler keeps this Ref and tests it on arrival, since an event can come after the
  // component is gone.
  const Ref<MaxOpenAds> self = this;
  Subscribe(events.OnAdDisplayedEvent, OnMainThread<const std::string&, const MediationAdInfo&>(
                                           [self](const std::string&, const MediationAdInfo&) {
                                             if (self) self->OnDisplayed();
                                           }));
  Subscribe(events.OnAdDisplayFailedEvent,
            OnMainThread<const std::string&, const MediationErrorInfo&, const MediationAdInfo&>(
                [self](const std::string&, const MediationErrorInfo& error, const MediationAdInfo&) {
                  if (self) self->OnDisplayFailed(error);
                }));
  Subscribe(events.OnAdHiddenEvent, OnMainThread<const std::string&, const MediationAdInfo&>(
                                        [self](const std::string&, const MediationAdInfo&) {
                                          if (self) self->OnHidden();
                                        }));
  Subscribe(events.OnAdLoadFailedEvent, OnMainThread<const std::string&, const MediationErrorInfo&>(
                                            [self](const std::string&, const MediationErrorInfo& error) {
                                              if (self) self->OnLoadFailed(error);
                                            }));
  Subscribe(events.OnAdLoadedEvent, OnMainThread<const std::string&, const MediationAdInfo&>(
                                        [self](const std::string&, const MediationAdInfo&) {
                                          if (self) self->OnLoaded();
                                        }));
  Subscribe(events.OnAdRevenuePaidEvent, OnMainThread<const std::string&, const MediationAdInfo&>(
                                             [self](const std::string&, const MediationAdInfo& info) {
                                               if (self) self->OnRevenuePaid(info);
                                             }));
  Subscribe(events.OnAdClickedEvent, OnMainThread<const std::string&, const MediationAdInfo&>(
                                         [self](const std::string&, const MediationAdInfo& info) {
                                           if (self) self->OnClicked(info);
                                         }));
}

TrackingAdType MaxOpenAds::GetAdType(const std::string& AdFormat) { return TrackingAdTypeOf(AdFormat); }

// ------------------------------------------------------------ provider start

void MaxOpenAds::InternalOpeanAdOnStartup() { StartMediation(/*startup=*/true); }

// Neither SDK waits for the other here, while the start-up path begins the network only after
// mediation has answered.
void MaxOpenAds::StartProvidersDirect() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  StartMediation(/*startup=*/false);
  if (AnyFormatOnNetwork(*z)) {
    StartNetworkDirect();
  } else {
    log("Admob Not Inited for Banners.");
  }
}

void MaxOpenAds::StartMediation(bool startup) {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  Mediation& sdk = outside::MediationSdk();
  // Subscribed before InitializeSdk so that the completion cannot be missed. startup is copied
  // into the handler and picks the continuation when the answer comes.
  Subscribe(sdk.OnSdkInitializedEvent,
            OnMainThread<const MediationConfiguration&>(
                [self = Ref<MaxOpenAds>(this), startup](const MediationConfiguration&) {
                  if (!self) return;
                  if (startup) {
                    self->OnStartupMediationReady();
                  } else {
                    self->OnDirectMediationReady();
                  }
                }));
  // The key and the settings go in ahead of InitializeSdk, so the SDK starts with them in place.
  sdk.SetSdkKey(z->ApplovinSDKKey);
  sdk.SetHasUserConsent(true);
  sdk.SetUserId("USER_ID");
  sdk.SetIsAgeRestrictedUser(z->isChildDirected);
  sdk.InitializeSdk();
}

// StartupDecision tested the same two conditions before the SDK start. If one no longer holds when
// the answer comes, the menu is released at once instead of waiting for MaxWaitTimer.
void MaxOpenAds::OnStartupMediationReady() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  log("Max SDK Initted.");
  if (!z->EnableOpenAds) {
    log("Open Ads are disabled. Cannot Show.");
    if (OnStartupScene()) flg_stopSceneWait = true;
  } else if (!FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo()) {
    log("Open Ads are not allowed in this session. Cannot Show.");
    if (OnStartupScene()) flg_stopSceneWait = true;
  } else if (!IsOpenAdAvailable()) {
    // This flag makes Update call LoadOpenAds. The next one marks the load as the start-up one;
    // OnLoaded or OnLoadFailed uses it up to adjust the interstitial clock.
    flg_LoadOpenAd = true;
    flg_loadOpenAdonStartUpForInterLoading = true;
    log("Call sent to load OpenAds.");
  }
  if (!z->areIntertitialsAdmob) LoadInterstitial();
  if (!z->areRewardedAdmob) LoadRewarded();
  MediationDebuggerChoice(*z);
  // The network is started only when it serves some format, and then from inside this answer,
  // after the mediation loads have been requested.
  if (!AnyFormatOnNetwork(*z)) {
    log("Admob Not Inited for Banners.");
    return;
  }
  AdNetwork& network = outside::AdNetworkSdk();
  network.SetRaiseAdEventsOnMainThread(true);
  network.Initialize(
      OnMainThread<const InitializationStatus&>([self = Ref<MaxOpenAds>(this)](const InitializationStatus&) {
        if (self) self->OnStartupNetworkReady();
      }));
}

// Requests the second interstitial unit, which OnStartupMediationReady does not. It asks for no
// app-open ad, because StartupDecision raises flg_LoadOpenAd itself on this path.
void MaxOpenAds::OnDirectMediationReady() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  if (!z->areIntertitialsAdmob) LoadInterstitial();
  LoadSecondInterstitial();
  if (!z->areRewardedAdmob) LoadRewarded();
  MediationDebuggerChoice(*z);
  log("Max SDK Initted.");
}

void MaxOpenAds::OnStartupNetworkReady() { NetworkReadyLoads(); }

// ------------------------------------------------------------ load, availability, show

void MaxOpenAds::LoadOpenAds() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  log("Loading Open Ads. ");
  outside::MediationSdk().LoadAppOpenAd(z->ApplovinOpenAdID);
}

// The SDK must hold an ad for the unit, and the last load must be less than kAdLifetimeHours old.
// An ad loaded at 08:00 and asked for at 11:30 counts as 3.5 hours old. On a negative answer
// showOpenAds requests a new load, which restarts the age.
bool MaxOpenAds::IsOpenAdAvailable() {
  const Zentavo* z = Zentavo::Instance();
  const double hours = (DateTime::UtcNow() - loadTime).TotalHours();
  log("IsOpenAdAvailable Values: " + ToString(hours));
  const bool ready = z && outside::MediationSdk().IsAppOpenAdReady(z->ApplovinOpenAdID);
  log(ready ? "OpenAd is not Null." : "OpenAd is Null.");
  return ready && hours < kAdLifetimeHours;
}

Sequence MaxOpenAds::showOpenAdInternal() {
  // A moment for the hidden banners to leave the screen.
  co_await WaitForSecondsRealtime(0.2f);
  // Recorded before readiness is known, so the request counts even when no ad follows.
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdRequest, AdFormats::OpenAd, OpenAdPlacement(),
                                           nullptr);
  Zentavo* z = Zentavo::Instance();
  // Asked again after the pause, since the facade or the ad may have gone in the meantime.
  if (!z || !outside::MediationSdk().IsAppOpenAdReady(z->ApplovinOpenAdID)) {
    log("Cannot Show OpenAd, Either its Null of Its Not Loaded.");
    co_return;
  }
  // Activated just before the ad. OnHidden and OnDisplayFailed raise OpenAdDismissed, on which
  // Update deactivates it again.
  if (z->OpenAdBG) z->OpenAdBG->SetActive(true);
  outside::MediationSdk().ShowAppOpenAd(z->ApplovinOpenAdID);
}

// ------------------------------------------------------------ the provider's app-open events

void MaxOpenAds::OnLoaded() {
  loadTime = DateTime::UtcNow();
  // Only the first load that arrives on the splash scene is shown by itself. Update handles
  // flg_showOpenAd before flg_stopSceneWait, so the show is started first and the menu is released
  // in the same frame. openAdIsShownOnceOnStart keeps later loads from doing this again.
  if (OnStartupScene() && !openAdIsShownOnceOnStart) {
    flg_stopSceneWait = true;
    openAdIsShownOnceOnStart = true;
    flg_showOpenAd = true;
  }
  // Hands the start-up mark on to flg_temp, which lasts until an ad is closed and tells OnHidden
  // which clock value to write.
  if (flg_loadOpenAdonStartUpForInterLoading) {
    flg_temp = true;
    flg_loadOpenAdonStartUpForInterLoading = false;
  }
}

void MaxOpenAds::OnLoadFailed(const MediationErrorInfo& error) {
  log("Failed to load the open ad. (reason: {0}) " + error.message);
  // No ad is left to wait for, so the menu comes now instead of after maxWaitToShowOpenAd seconds.
  if (OnStartupScene()) flg_stopSceneWait = true;
  // Failures of later loads stop here and leave the interstitial clock alone.
  if (!flg_loadOpenAdonStartUpForInterLoading) return;
  flg_loadOpenAdonStartUpForInterLoading = false;
  // No start-up ad came: the first interstitial may show at once.
  if (Zentavo* z = Zentavo::Instance()) z->lastAdShownTime = DateTime::UtcNow().AddSeconds(-z->adTimerInter);
  log("Setting LAST at onOpenAdFailed");
}

void MaxOpenAds::OnDisplayed() {
  // While this is set, showOpenAds refuses a second show.
  isShowingOpenAd = true;
  log("Displayed app open ad");
}

void MaxOpenAds::OnHidden() {
  log("Closed app open ad");
  isShowingOpenAd = false;
  Zentavo* z = Zentavo::Instance();
  const DateTime now = DateTime::UtcNow();
  // With adTimerInter at 40 and the ad closed at 12:00:00, the start-up case writes 11:59:20 and
  // the other case 12:00:00. shouldShowOpenAdOnAppStateChanged reads the same clock, so the choice
  // also affects app-open ads on return: 40 seconds already exceed its gap of 30.
  if (flg_temp) {
    flg_temp = false;
    // After the start-up ad the interstitial interval counts as passed.
    if (z) z->lastAdShownTime = now.AddSeconds(-z->adTimerInter);
    log("Setting LAST at HandleAdDidDismissFullScreenContent if ");
  } else {
    if (z) z->lastAdShownTime = now;
    log("Setting LAST at HandleAdDidDismissFullScreenContent else ");
  }
  RestoreBanners();
  OpenAdDismissed = true;
  // Ads on return need ShowMultipleOpenAds, so the next ad is fetched ahead only when that is on.
  if (z && z->ShowMultipleOpenAds) StartCoroutine(delayLoadCall());
}

// Undoes what the show had changed but leaves lastAdShownTime alone, because no ad was seen. It
// requests no new load; the next showOpenAds does so if none is available.
void MaxOpenAds::OnDisplayFailed(const MediationErrorInfo& error) {
  log("Failed to present the ad (reason: {0}) " + error.message);
  RestoreBanners();
  if (OnStartupScene()) flg_stopSceneWait = true;
  OpenAdDismissed = true;
}

void MaxOpenAds::OnClicked(const MediationAdInfo& info) {
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdClick, AdFormats::OpenAd, OpenAdPlacement(), &info);
}

void MaxOpenAds::OnRevenuePaid(const MediationAdInfo& info) {
  FirebaseManager& analytics = FirebaseManager::Instance();
  analytics.logAdImpression(info);
  Zentavo* z = Zentavo::Instance();
  // Sent in addition to the revenue records, and only on the first launch.
  if (z && IsFirstLaunch(*z)) z->logEvent("D0_OpenAd_Imp");
  Zentavo_AppsFlyer::Instance().trackMaxRevenue(info);
  analytics.logMaxAdData(AdStatus::AdPaid, AdFormats::OpenAd, OpenAdPlacement(), &info);
  log("OnAdRevenuePaidEvent done");
  // ByteBrew is optional: without its component the other records still go out.
  if (ByteBrewHelper* tracking = ByteBrewHelper::Instance()) {
    tracking->LogAdsAnaytics(GetAdType(info.adFormat), info);
    tracking->LogAdsType(GetAdType(info.adFormat), info);
  }
}

}  // namespace hunt
