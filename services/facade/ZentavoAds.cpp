// The facade's ad showing policy: the connectivity gate and the start-up
// guard where they apply, the interstitial clock's interval rule, the
// provider per format, the availability queries and the ad break; and the
// rating prompt.

#include "platform/engine/core/Application.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/ads/AdmobBanners.hpp"
#include "services/ads/AdmobRVInter.hpp"
#include "services/ads/InterestitialsManager.hpp"
#include "services/ads/MaxBanners.hpp"
#include "services/ads/RVManager.hpp"
#include "services/analytics/GooglePlayReviewManager.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

// True means blocked, so a caller has to return at once. Quit asks for the end of the application
// and does not leave the method, so the code after it still runs.
bool Zentavo::StartUpGuardFails() {
  if (AdsSDKInitialized) return false;
  log("!!!!SDK is not Initialized. Make sure you have called init funtion.!!!");
  Application::Quit();
  return true;
}

bool Zentavo::canShowInterBecauseOfTimeCheck() {
  // With adTimerInter at 30, an elapsed 30.0 gives false and 30.2 gives true. If the device clock
  // is set back, the difference can be negative, and the answer is false until the time catches
  // up.
  const double elapsed = (DateTime::UtcNow() - lastAdShownTime).TotalSeconds();
  log("LastAdShow Time: " + ToString(elapsed) + "/" + ToString(adTimerInter));
  return elapsed > adTimerInter;
}

// ----------------------------------------------------------- interstitials

bool Zentavo::ShowInterestitial(const std::string& placeHolderName, Callback interAdClosed) {
  // Recorded before any check, so a refused request changes both names as well.
  Placeholder_Inter = Place_Holder_For_ByteBrew = placeHolderName;
  // Connectivity is tested ahead of the guard on purpose to keep: an offline call returns false
  // without ending the application. Swapping the two would change that.
  if (!isInternetAvailable()) return false;
  if (StartUpGuardFails()) return false;
  InterestitialsManager* inter = InterestitialsManager::Instance();
  // Without a component the result is false and the callback is dropped uncalled.
  return inter && inter->ShowInterestitial(std::move(interAdClosed));
}

// Same gates in the same order as ShowInterestitial, with only the manager's method differing; a
// change to one belongs in the other too.
bool Zentavo::ShowInterestitial_WO_GB(const std::string& placeHolderName, Callback interAdClosed) {
  Placeholder_Inter = Place_Holder_For_ByteBrew = placeHolderName;
  if (!isInternetAvailable()) return false;
  if (StartUpGuardFails()) return false;
  InterestitialsManager* inter = InterestitialsManager::Instance();
  return inter && inter->ShowInterestitial_WO_GB(std::move(interAdClosed));
}

// ----------------------------------------------------------- rewarded

void Zentavo::showRewardedVideoAds(const std::string& placeHolderName, Callback rewardedAdCompleted,
                                   const Callback& rewardedFailedCallback) {
  Placeholder_RV = Place_Holder_For_ByteBrew = placeHolderName;
  // Here the start-up check comes before connectivity, the reverse of the interstitials. The
  // guard's result is not needed, because this branch returns either way.
  if (!SDKInitCallSent) {
    if (AdsSDKInitialized) return;
    StartUpGuardFails();
    return;
  }
  if (!isInternetAvailable()) {
    _ShowAndroidToastMessage("Rewarded Videos are Not Available. Check your Internet Connection.");
    return;
  }
  RVManager* rewarded = RVManager::Instance();
  // The completion callback is moved and must not be used afterwards. The failure callback is
  // passed by reference, so it is still there for the case below.
  const bool shown =
      rewarded && rewarded->showRewardedVideoAds(std::move(rewardedAdCompleted), rewardedFailedCallback);
  // With a manager present, the failure callback was already handed to it and is not called again
  // from here.
  if (!shown) {
    // Without the component nothing is ready either.
    if (!rewarded && rewardedFailedCallback) rewardedFailedCallback();
    _ShowAndroidToastMessage("Rewarded Videos are Not Available. Check your internet connection.");
  }
}

void Zentavo::showRVInter(const std::string& placeHolderName, Callback rewardedAdCompleted,
                          Callback rewardedFailedCallback) {
  // If a rewarded video stands in below, Placeholder_RV receives the same name as well.
  Placeholder_RVInter = Place_Holder_For_ByteBrew = placeHolderName;
  if (!SDKInitCallSent) {
    if (AdsSDKInitialized) return;
    StartUpGuardFails();
    return;
  }
  if (!isInternetAvailable()) {
    _ShowAndroidToastMessage("Rewarded Videos are Not Available. Check your internet connection.");
    return;
  }
  // The rewarded-interstitial component lives on RVInterObj; while that is
  // inactive a rewarded video stands in, so the player can still earn the
  // reward.
  AdmobRVInter* rvInter = isRVInterAdmob ? AdmobRVInter::Instance() : nullptr;
  if (!rvInter) {
    showRewardedVideoAds(placeHolderName, std::move(rewardedAdCompleted), rewardedFailedCallback);
    return;
  }
  // A false result adds the message only; the failure callback has gone to the component by then.
  if (!rvInter->showAdmobRVInter(placeHolderName, std::move(rewardedAdCompleted),
                                 std::move(rewardedFailedCallback)))
    _ShowAndroidToastMessage("Rewarded Videos are Not Available. Check your Internet Connection.");
}

// ----------------------------------------------------------- banners

void Zentavo::ShowBanner(const std::string& BannerAdPlaceholderName, NetworkBannerSize AdmobAdsize,
                         NetworkBannerPosition AdmobAdPosition, MediationBannerPosition bannerPosition,
                         bool collapsableBanner, bool adaptiveBanner) {
  Placeholder_Banner = Place_Holder_For_ByteBrew = BannerAdPlaceholderName;
  // The style is stored before the connectivity test, so it reflects the last request and not the
  // last banner shown.
  _collapseableBanner = collapsableBanner;
  _adaptiveBanner = adaptiveBanner;
  // There is no start-up guard here, unlike showBigBanner: a call made before initZentavo does not
  // end the application.
  if (!isInternetAvailable()) return;
  if (isBannerAdmob) {
    if (AdmobBanners* b = AdmobBanners::Instance())
      b->ShowBanner(AdmobAdsize, AdmobAdPosition, collapsableBanner, _adaptiveBanner);
  } else if (MaxBanners* b = MaxBanners::Instance()) {
    // The mediation call takes no size and no collapsible option, so those two arguments have no
    // effect on this path.
    b->ShowBanner(bannerPosition, _adaptiveBanner);
  }
}

void Zentavo::showBigBanner(const std::string& BannerAdPlaceholderName, NetworkBannerPosition AdmobAdPosition,
                            MediationBannerPosition bannerPosition) {
  Placeholder_BigBanner = Place_Holder_For_ByteBrew = BannerAdPlaceholderName;
  // Guarded by the provider start but not by connectivity, so an offline request still reaches the
  // component.
  if (StartUpGuardFails()) return;
  if (isBannerAdmob) {
    if (AdmobBanners* b = AdmobBanners::Instance()) b->showBigBanner(AdmobAdPosition);
  } else if (MaxBanners* b = MaxBanners::Instance()) {
    b->showBigBanner(bannerPosition);
  }
}

// Needs neither a connection nor a finished start. A missing component makes it a plain no-op.
void Zentavo::hideBanner() {
  if (isBannerAdmob) {
    if (AdmobBanners* b = AdmobBanners::Instance()) b->hideBanner();
  } else if (MaxBanners* b = MaxBanners::Instance()) {
    b->hideBanner();
  }
}

void Zentavo::hideBigBanner() {
  if (isBannerAdmob) {
    if (AdmobBanners* b = AdmobBanners::Instance()) b->hideBigBanner();
  } else if (MaxBanners* b = MaxBanners::Instance()) {
    b->hideBigBanner();
  }
}

// ----------------------------------------------------------- availability

bool Zentavo::isInterestitialAvailable() {
  // A missing component counts as nothing available, so callers need no null test of their own.
  InterestitialsManager* inter = InterestitialsManager::Instance();
  return inter && inter->isInterestitialReadyToShow();
}

bool Zentavo::isInterestitialAvailable_WO_GB() {
  InterestitialsManager* inter = InterestitialsManager::Instance();
  return inter && inter->isInterestitialReadyToShow_WO_GB();
}

bool Zentavo::isRewardedVideoAvailable() {
  RVManager* rewarded = RVManager::Instance();
  return rewarded && rewarded->isRewardedVideoAdAvailable();
}

bool Zentavo::isRewardedInterestitialAvailble() {
  // Answers for what showRVInter would show: a rewarded video stands in
  // while the rewarded interstitial is not selected or its object inactive.
  AdmobRVInter* rvInter = isRVInterAdmob ? AdmobRVInter::Instance() : nullptr;
  if (!rvInter) return isRewardedVideoAvailable();
  return rvInter->isRewardedIntertitialAvailable();
}

// ----------------------------------------------------------- ad break

void Zentavo::setAdBreakCallBack(Callback YourAdBreakFuntion, bool runOnlyOnce) {
  // Returns before touching anything, so a callback and timer set up earlier stay in place.
  if (!EnableAdBreak) {
    log("AdBreak is Disabled..Make sure it is enabled.");
    return;
  }
  adBreakCallBack = std::move(YourAdBreakFuntion);
  adBreakTimer = StartCoroutine(AdBreakTimerRoutine(runOnlyOnce));
  log("AdBreak Started");
}

Sequence Zentavo::AdBreakTimerRoutine(bool runOnlyOnce) {
  // The first call comes after a full wait, not at once: with 60 it comes about 60 seconds after
  // the callback is set.
  co_await WaitForSeconds(static_cast<float>(AdBreakTimer));
  // Runs before the next round is scheduled, so the following wait begins only once the callback
  // has returned.
  if (adBreakCallBack) adBreakCallBack();
  if (!runOnlyOnce) {
    // Repeats by starting a fresh coroutine instead of looping, and stores its handle so that a
    // stop reaches the round now waiting. With 60, the calls come at roughly 60, 120 and 180
    // seconds.
    adBreakTimer = StartCoroutine(AdBreakTimerRoutine(false));
    log("AdBreak Timer Restarted.");
  } else {
    log("AdBreak Set to Run Only Once.");
  }
}

void Zentavo::stopAdBreakLogic() {
  if (adBreakTimer) {
    // Ending the waiting round ends the repetition, because only a finished round starts the next.
    // The callback itself stays stored.
    StopCoroutine(adBreakTimer);
    log("AdBreak Stopped.");
  } else {
    log("AdBreak was not running: nothing to stop.");
  }
}

// ----------------------------------------------------------- rating

bool Zentavo::ShowRateUsDialog(int currentGameLevel) {
  GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  if (!review || !review->EnableInAppReview) {
    log("Review System is Disabled.");
    return false;
  }
  log("Review System is Enabled. Starting Review Logic.");
  // Checked before the level, so a user who has already answered is not asked again whatever level
  // is passed.
  if (getUserReviewValue() != 0) {
    log("Cannot Show Review, Already done by User.");
    return false;
  }
  // Equality, not a threshold: with UserReviewLevelNo at 3, level 3 prompts while 2 and 4 do not.
  if (currentGameLevel != UserReviewLevelNo) {
    log("Level Not Matched.Rating Dialog will not be shown.");
    return false;
  }
  log("Level Matched.Trying to Show Rating Dialog");
  if (byPassCutomRateUsDialog) {
    review->ShowRateUsDialog();
  } else if (RateUsDialog) {
    RateUsDialog->SetActive(true);
  }
  // True says that the rules allowed the prompt. It does not say that a dialog appeared or that
  // the user rated.
  return true;
}

// ShowRateUsDialog does not write this value itself, so the same level can prompt again until
// something stores a non-zero one.
void Zentavo::setUserReviewValue(int value) { PlayerPrefs::SetInt("userhasreviewed", value); }

// The key must stay the same as in setUserReviewValue; a missing entry reads as 0, meaning not
// reviewed yet.
int Zentavo::getUserReviewValue() { return PlayerPrefs::GetInt("userhasreviewed", 0); }

}  // namespace hunt
