/*
 * Each show gets a number, and a reward or close is matched against it, so that a late report of
 * an earlier video cannot pay out the current one. A show request stores the caller's callback and
 * advances the number; the reward then marks that number as earned, and the close runs the
 * callback if it finds the mark. The network provider's close only raises a flag that Update
 * settles, while the mediation provider's close decides at once. A close without a reward leaves
 * the show open to OnReward for the length of the late window. Closes and failed availability
 * checks start the next load.
 */
#include "services/ads/RVManager.hpp"

// Rewarded videos on both providers: loads, the show, the handlers of each
// provider, and the completion callback: once, on the close of a video whose
// reward was earned, or on a reward that comes just after the close.

#include <utility>

#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/time/Time.hpp"
#include "services/ads/MediationAdType.hpp"
#include "services/ads/PlacementRules.hpp"
#include "services/analytics/ByteBrewHelper.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "services/analytics/Zentavo_AppsFlyer.hpp"
#include "services/facade/FacadeLog.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

using AdStatus = FirebaseManager::AdStatus;
using AdFormats = FirebaseManager::AdFormats;

}  // namespace

// The lookup covers callers that come before Awake has run; the result is still null when the
// scene holds no such component.
RVManager* RVManager::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<RVManager>();
  return _Instance.get();
}

// The first component to register stays the instance; a later one leaves it untouched.
void RVManager::Awake() {
  if (!_Instance) _Instance = this;
}

void RVManager::Start() {
  // Always: the remote configuration may move rewarded videos to the
  // mediation provider after start, and their close and reward must still
  // be handled then.
  SubscribeMediation();
}

// Settles a network close on a following frame rather than inside the close handler, so a reward
// delivered between the two is already recorded when Earned() is asked.
void RVManager::Update() {
  if (!rewardedVideoAdClosed) return;
  rewardedVideoAdClosed = false;
  if (rewardedVideoAdCallbackAction && Earned()) {
    Complete();
    return;
  }
  FacadeLog("Rewarded Video Ad is not completed or callback is Null.");
  // The late window opens for this show here, but its length is measured from closedAt_, which the
  // close handler took, not from this frame.
  closedShow_ = show_;
}

// ------------------------------------------------------------- completion

void RVManager::BeginShow() {
  // Advancing the number is what invalidates old reports: when show_ goes from 4 to 5, a reward
  // still carrying 4 fails the comparison in OnReward. rewardedShow_ needs no reset, since a
  // stored 4 no longer equals show_ in Earned().
  ++show_;
  rewardedVideoAdisCompleted = false;
  closedShow_ = 0;  // a late reward of the previous video no longer counts
  displayedAd_.clear();
}

uint64_t RVManager::MediationRewardShow(const std::string& ad) const {
  // A show's reward never comes before the show displayed its ad, so a named
  // ad that is not the current show's is an earlier video's.
  if (ad.empty()) return show_;
  // With "A" displayed by show 3, a reward naming "A" yields 3 and one naming "B" yields 0, which
  // OnReward drops. A named reward before any display also yields 0, because BeginShow emptied
  // displayedAd_.
  return ad == displayedAd_ ? show_ : 0;
}

// Handles both orders of events. A reward before the close is only recorded, and the close
// completes it; a reward after the close has to complete by itself, because no further close will
// come.
void RVManager::OnReward(uint64_t show) {
  if (show == 0 || show != show_) return;  // another video was shown since
  if (closedShow_ == show) {
    // The close came first and found no reward: this one still counts
    // within the window.
    closedShow_ = 0;
    // With a close at 100.0 s, a reward at 101.5 s is 1.5 s late and counts, while one at 102.5 s
    // is dropped; exactly 2.0 s still counts.
    if (Time::realtimeSinceStartupAsDouble() - closedAt_ > kLateRewardWindow) return;
    rewardedShow_ = show;
    rewardedVideoAdisCompleted = true;
    if (rewardedVideoAdCallbackAction) Complete();
    return;
  }
  rewardedShow_ = show;
  rewardedVideoAdisCompleted = true;
}

// The mediation close calls this directly, where the network close goes through Update. Marking
// closedShow_ is what lets a reward that follows take the late branch of OnReward.
void RVManager::OnClosedDecide() {
  if (rewardedVideoAdCallbackAction && Earned()) {
    Complete();
  } else {
    closedShow_ = show_;
  }
}

// All state is reset before the callback runs. If the callback shows another video, that show
// stores its own callback and flags, and a reset done afterwards would wipe them out.
void RVManager::Complete() {
  rewardedVideoAdisCompleted = false;
  closedShow_ = 0;
  // Taken out before the call: the callback may start the next video.
  Callback completed = std::exchange(rewardedVideoAdCallbackAction, nullptr);
  if (completed) completed();
}

// ------------------------------------------------------------------ loads

void RVManager::loadRewardedVideoAds() {
  // The provider is read from the facade on each call, so a changed setting takes effect with the
  // next load.
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  FirebaseManager& analytics = FirebaseManager::Instance();
  if (z->areRewardedAdmob) {
    analytics.logAdmobData(AdStatus::AdRequest, AdFormats::RewardedVideo, std::nullopt, nullptr);
    // The old ad is released before the request, so nothing is available on this provider until
    // the answer arrives in OnNetworkLoaded.
    if (rewardedVideoAd) {
      rewardedVideoAd->Destroy();
      rewardedVideoAd.reset();
    }
    // The answer comes later, when this component may be gone; the reference is tested before use
    // for that reason. The other handlers in this file follow the same pattern.
    const Ref<RVManager> self = this;
    outside::AdNetworkSdk().LoadRewarded(
        z->AdmobRVideoID, AdRequest{},
        OnMainThread<std::shared_ptr<RewardedAd>, std::optional<AdError>>(
            [self](const std::shared_ptr<RewardedAd>& ad, const std::optional<AdError>& error) {
              if (self) self->OnNetworkLoaded(ad, error);
            }));
    return;
  }
  analytics.logMaxAdData(AdStatus::AdRequest, AdFormats::RewardedVideo, "", nullptr);
  outside::MediationSdk().LoadRewardedAd(z->ApplovoinRewardedVideoUnitID);
}

// Goes through the general load after the wait, so a provider switched in the meantime is
// respected.
Sequence RVManager::RetryLoad(double seconds) {
  co_await WaitForSeconds(static_cast<float>(seconds));
  loadRewardedVideoAds();
}

// ------------------------------------------------------ availability, show

bool RVManager::isRewardedVideoAdAvailable() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return false;
  if (z->areRewardedAdmob) {
    if (rewardedVideoAd && rewardedVideoAd->CanShowAd()) return true;
    loadRewardedVideoAds();
    z->log("Admob RewardedAd is Null");
    return false;
  }
  if (outside::MediationSdk().IsRewardedAdReady(z->ApplovoinRewardedVideoUnitID)) return true;
  loadRewardedVideoAds();
  return false;
}

// True means the video was handed to the provider, not that it was watched; the completion
// callback follows later, if at all. Without the facade or before the SDK is initialized, it
// returns false and runs neither callback. The failure callback is for the case where no video is
// ready.
bool RVManager::showRewardedVideoAds(Callback rewardedAdCompleted, const Callback& rewardedFailedCallback) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return false;
  if (!z->AdsSDKInitialized) {
    z->log("SDK is not Initialized. Make sure you have called init function.");
    return false;
  }
  if (z->areRewardedAdmob) {
    if (rewardedVideoAd && rewardedVideoAd->CanShowAd()) {
      // App-open ads are suspended before the show starts; the close and the failed-show handlers
      // lift the suspension again.
      z->pauseOpenAdsTemporarily();
      rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
      BeginShow();
      const Ref<RVManager> self = this;
      // The show number is copied into the handler after BeginShow has advanced it. Taken earlier,
      // it would be the previous show's number and OnReward would refuse the reward.
      rewardedVideoAd->Show(OnMainThread<const Reward&>([self, show = show_](const Reward&) {
        if (self) self->OnReward(show);
      }));
      return true;
    }
  } else if (outside::MediationSdk().IsRewardedAdReady(z->ApplovoinRewardedVideoUnitID)) {
    z->pauseOpenAdsTemporarily();
    BeginShow();
    outside::MediationSdk().ShowRewardedAd(z->ApplovoinRewardedVideoUnitID);
    rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
    return true;
  }
  if (rewardedFailedCallback) rewardedFailedCallback();
  loadRewardedVideoAds();
  return false;
}

TrackingAdType RVManager::GetAdType(const std::string& AdFormat) { return TrackingAdTypeOf(AdFormat); }

// ---------------------------------------------------------- network provider

void RVManager::OnNetworkLoaded(const std::shared_ptr<RewardedAd>& ad, const std::optional<AdError>& error) {
  FacadeLog("Loading RewardedVideoAd");
  // No timed retry is started here, unlike on the mediation side; the next availability question
  // or show attempt requests again.
  if (!ad || error) {
    FacadeLog("HandleRewardedAdFailedToLoad event received with message: " + (error ? error->message : ""));
    return;
  }
  rewardedVideoAd = ad;
  FacadeLog("HandleRewardedVideoAdLoaded event received");

  const Ref<RVManager> self = this;
  ad->OnAdFullScreenContentOpened = OnMainThread<>([self] {
    if (self) FacadeLog("HandleRewardedAdOpening event received for RV");
  });
  // Moves the interstitial interval to the moment of closing, requests the next video, and leaves
  // the completion to Update.
  ad->OnAdFullScreenContentClosed = OnMainThread<>([self] {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    z->log("HandleRewardedVideoAdClosed event received");
    NoteFullScreenAd(*z, false);
    self->loadRewardedVideoAds();
    self->rewardedVideoAdClosed = true;
    self->closedAt_ = Time::realtimeSinceStartupAsDouble();
    z->enableOpenAdsWhichWereTemporarilyPaused();
  });
  ad->OnAdImpressionRecorded = OnMainThread<>([self] {
    if (self) FacadeLog("HandleRewardedVideoAdImpressionRecorded event received");
  });
  ad->OnAdClicked = OnMainThread<>([self] {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    z->log("HandleRewardedVideoAdClicked event received");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::RewardedVideo, z->Placeholder_RV,
                                             nullptr);
  });
  ad->OnAdFullScreenContentFailed = OnMainThread<const AdError&>([self](const AdError& failure) {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    z->log("HandleRewardedAdFailedToShow event received with message: " + failure.message);
    // Nothing is on screen any more: app-open ads may come back, as after a
    // failed interstitial or a failed mediation video.
    z->enableOpenAdsWhichWereTemporarilyPaused();
  });
  // Payment is reported while the video is on screen, so the facade is told that an ad is showing;
  // the close handler takes that back.
  ad->OnAdPaid = OnMainThread<const AdValue&>([self](const AdValue& value) {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    z->log("Admob Ad Paid.");
    NoteFullScreenAd(*z, true);
    if (IsFirstLaunch(*z)) z->logEvent("D0_RV_Imp");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::RewardedVideo, z->Placeholder_RV,
                                             &value);
    Zentavo_AppsFlyer::Instance().trackAdmobRevenue(value, "RVAdPaid");
  });
}

// -------------------------------------------------------- mediation provider

void RVManager::SubscribeMediation() {
  Mediation::RewardedAdEvents& events = outside::MediationSdk().Rewarded;
  const Ref<RVManager> self = this;
  using Unit = const std::string&;
  using Info = const MediationAdInfo&;

  events.OnAdLoadedEvent = OnMainThread<Unit, Info>([self](Unit, Info) {
    if (self) FacadeLog("HandleRewardedVideoAdLoaded event received");
  });
  events.OnAdLoadFailedEvent =
      OnMainThread<Unit, const MediationErrorInfo&>([self](Unit, const MediationErrorInfo&) {
        if (!self) return;
        FacadeLog("HandleRewardedAdFailedToLoad event received");
        // The wait grows with the attempt count: the third failure waits 8 s, the sixth and later
        // ones 64 s.
        self->retryDelay = NextRetryDelay(self->retryAttempt);
        self->StartCoroutine(self->RetryLoad(self->retryDelay));
      });
  // The identifier kept here is what MediationRewardShow compares a reward with, so that the
  // reward can be tied to this show.
  events.OnAdDisplayedEvent = OnMainThread<Unit, Info>([self](Unit, Info info) {
    if (self) self->displayedAd_ = info.adIdentifier;
  });
  events.OnAdReceivedRewardEvent =
      OnMainThread<Unit, const MediationReward&, Info>([self](Unit, const MediationReward&, Info info) {
        if (self) self->OnReward(self->MediationRewardShow(info.adIdentifier));
      });
  events.OnAdHiddenEvent = OnMainThread<Unit, Info>([self](Unit, Info) {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    z->log("HandleRewardedVideoAdClosed event received");
    NoteFullScreenAd(*z, false);
    self->loadRewardedVideoAds();
    // A late reward is timed against this moment, so it is taken before the decision that may open
    // the window.
    self->closedAt_ = Time::realtimeSinceStartupAsDouble();
    self->OnClosedDecide();
    z->enableOpenAdsWhichWereTemporarilyPaused();
  });
  events.OnAdDisplayFailedEvent =
      OnMainThread<Unit, const MediationErrorInfo&, Info>([self](Unit, const MediationErrorInfo&, Info) {
        Zentavo* z = Zentavo::Instance();
        if (!self || !z) return;
        z->enableOpenAdsWhichWereTemporarilyPaused();
        z->log("OnRewardedAdFailedToDisplayEvent");
      });
  events.OnAdClickedEvent = OnMainThread<Unit, Info>([self](Unit, Info info) {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    FirebaseManager::Instance().logMaxAdData(AdStatus::AdClick, AdFormats::RewardedVideo, z->Placeholder_RV,
                                             &info);
  });
  events.OnAdRevenuePaidEvent = OnMainThread<Unit, Info>([self](Unit, Info info) {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    FirebaseManager& analytics = FirebaseManager::Instance();
    analytics.logAdImpression(info);  // sent only while the analytics service is ready
    NoteFullScreenAd(*z, true);
    Zentavo_AppsFlyer::Instance().trackMaxRevenue(info);
    if (IsFirstLaunch(*z)) z->logEvent("D0_RV_Imp");
    analytics.logMaxAdData(AdStatus::AdPaid, AdFormats::RewardedVideo, z->Placeholder_RV, &info);
    if (ByteBrewHelper* tracking = ByteBrewHelper::Instance()) {
      // Of these two calls only the first adds to the watched-ad totals; the second sends its
      // records without counting.
      tracking->LogAdsAnaytics(GetAdType(info.adFormat), info);
      tracking->LogAdsType(GetAdType(info.adFormat), info);
    }
  });
}

}  // namespace hunt
