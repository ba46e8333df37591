/*
 * Takes one rewarded interstitial at a time through load, show and outcome. loadAdmobRVInter
 * discards the held ad and requests another, OnLoaded stores it and attaches its handlers, and
 * showAdmobRVInter presents it. The close handler turns adRewarded into adCompleted or adFailed;
 * Update then calls the matching callback and passes a requested reload to invokeLoadAd, which
 * waits before loading.
 */
#include "services/ads/AdmobRVInter.hpp"

// Rewarded interstitials from the network provider. Its handlers only set
// flags; the per-frame step delivers the callbacks and schedules the reload,
// so the caller hears of the outcome on the frame after the event.

#include <utility>

#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/ads/PlacementRules.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "services/analytics/Zentavo_AppsFlyer.hpp"
#include "services/facade/FacadeLog.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

using AdStatus = FirebaseManager::AdStatus;
using AdFormats = FirebaseManager::AdFormats;

// Gives an empty string when the facade is absent, so the paid and click handlers can report
// without testing for it.
std::string PlaceholderRVInter() {
  Zentavo* z = Zentavo::Instance();
  return z ? z->Placeholder_RVInter : std::string();
}

}  // namespace

AdmobRVInter* AdmobRVInter::Instance() {
  // Serves calls made before Awake; the result is null if no component is found.
  if (!_Instance) _Instance = FindObjectOfType<AdmobRVInter>();
  return _Instance.get();
}

void AdmobRVInter::Awake() {
  if (!_Instance) _Instance = this;
}

void AdmobRVInter::Update() {
  // The callbacks stay held after delivery; a copy is called because the
  // callback may ask for the next ad and replace them.
  if (adCompleted) {
    // Each flag is cleared before its callback runs, because the callback may start a new showing
    // that raises flags again, and clearing afterwards would lose them. If the completed callback
    // asks for a showing while no ad is ready, adFailed is set and the new failed callback runs
    // within this same Update.
    adCompleted = false;
    if (Callback completed = rvCompletedCallBack) completed();
  }
  if (adFailed) {
    adFailed = false;
    if (Callback failed = rvFailedCallBack) failed();
  }
  if (invokeLoadCall) {
    // The flag holds no count, so several requests made since the last frame become one reload.
    invokeLoadCall = false;
    invokeLoadAd();
  }
}

// ------------------------------------------------------------------ loads

void AdmobRVInter::loadAdmobRVInter() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::RewardedInterestitial,
                                           std::nullopt, nullptr);
  // The held ad is destroyed before the request goes out, even if it could still be shown. From
  // here until OnLoaded stores a successor, isRewardedIntertitialAvailable returns false.
  if (_rewardedInterstitialAd) {
    _rewardedInterstitialAd->Destroy();
    _rewardedInterstitialAd.reset();
  }
  const Ref<AdmobRVInter> self = this;
  outside::AdNetworkSdk().LoadRewardedInterstitial(
      z->AdmobRVInterID, AdRequest{},
      OnMainThread<std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>>(
          [self](const std::shared_ptr<RewardedInterstitialAd>& ad, const std::optional<AdError>& error) {
            if (self) self->OnLoaded(ad, error);
          }));
}

void AdmobRVInter::invokeLoadAd() {
  // By the 2^min(6, n) rule, n = 3 waits 8 seconds and n = 6 or more waits 64. A reload after a
  // successful showing waits as well, since the close handler also leads here.
  retryDelay = NextRetryDelay(retryAttempt);
  StartCoroutine(DelayedLoad(retryDelay));
}

Sequence AdmobRVInter::DelayedLoad(double seconds) {
  co_await WaitForSeconds(static_cast<float>(seconds));
  loadAdmobRVInter();
}

void AdmobRVInter::OnLoaded(const std::shared_ptr<RewardedInterstitialAd>& ad,
                            const std::optional<AdError>& error) {
  // A failed load schedules no other from here. The next showAdmobRVInter finds no ad and raises
  // invokeLoadCall, which starts a new attempt.
  if (!ad || error) {
    FacadeLog("rewarded interstitial ad failed to load an ad with error : " + (error ? error->message : ""));
    return;
  }
  FacadeLog("Rewarded interstitial ad loaded with response : " + ad->GetResponseDescription());
  _rewardedInterstitialAd = ad;

  const Ref<AdmobRVInter> self = this;
  ad->OnAdPaid = OnMainThread<const AdValue&>([self](const AdValue& value) {
    if (!self) return;
    FacadeLog(Format("Rewarded interstitial ad paid {0} {1}.", value.valueMicros, value.currencyCode));
    Zentavo_AppsFlyer::Instance().trackAdmobRevenue(value, "RVInterPaid");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::RewardedInterestitial,
                                             PlaceholderRVInter(), &value);
  });
  ad->OnAdImpressionRecorded = OnMainThread<>([self] {
    if (self) FacadeLog("Rewarded interstitial ad recorded an impression.");
  });
  ad->OnAdClicked = OnMainThread<>([self] {
    if (!self) return;
    FacadeLog("Rewarded interstitial ad was clicked.");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::RewardedInterestitial,
                                             PlaceholderRVInter(), nullptr);
  });
  ad->OnAdFullScreenContentOpened = OnMainThread<>([self] {
    Zentavo* z = Zentavo::Instance();
    // The suspension starts when the ad opens, not when it is requested, so a showing that never
    // opens never suspends app-open ads.
    if (self && z) z->pauseOpenAdsTemporarily();
  });
  ad->OnAdFullScreenContentClosed = OnMainThread<>([self] {
    if (!self) return;
    if (Zentavo* z = Zentavo::Instance()) z->enableOpenAdsWhichWereTemporarilyPaused();
    FacadeLog("Rewarded interstitial ad full screen content closed.");
    // The reward has to be noted before the close arrives. A close that finds adRewarded still
    // false is treated as a failure, as when the player leaves before earning it.
    if (self->adRewarded) {
      self->adRewarded = false;
      self->adCompleted = true;
    } else {
      self->adFailed = true;
    }
    self->invokeLoadCall = true;
  });
  ad->OnAdFullScreenContentFailed = OnMainThread<const AdError&>([self](const AdError& failure) {
    if (!self) return;
    // Takes the same way out as an unrewarded close, so the caller gets an answer and a new load
    // is scheduled.
    self->adFailed = true;
    FacadeLog("Rewarded interstitial ad failed to open full screen content with error : " + failure.message);
    self->invokeLoadCall = true;
  });
}

// ------------------------------------------------------------------- show

bool AdmobRVInter::showAdmobRVInter(const std::string&, Callback rewardedAdCompleted,
                                    Callback rewardedFailedCallback) {
  // Stored before the readiness test, so that the failure path answers this caller rather than the
  // previous one. Both are replaced even by empty functions, which Update skips.
  rvCompletedCallBack = std::move(rewardedAdCompleted);
  rvFailedCallBack = std::move(rewardedFailedCallback);
  if (!isRewardedIntertitialAvailable()) {
    FacadeLog(
        "Admob RV Inter Failed to Show. Either it is Null of is not Able to Show. Trying to Load Again.");
    // The failed callback still follows a false return, from Update. A caller that acts on both
    // would handle one failure twice.
    adFailed = true;
    invokeLoadCall = true;
    return false;
  }
  // A reward belongs to the showing it was granted in.
  adRewarded = false;
  const Ref<AdmobRVInter> self = this;
  // The reward is just noted here; the caller hears of it after the ad has closed.
  _rewardedInterstitialAd->Show(OnMainThread<const Reward&>([self](const Reward&) {
    if (self) self->adRewarded = true;
  }));
  return true;
}

bool AdmobRVInter::isRewardedIntertitialAvailable() {
  try {
    return _rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd();
  } catch (...) {
    // A provider that fails while asked has nothing to show.
    return false;
  }
}

}  // namespace hunt
