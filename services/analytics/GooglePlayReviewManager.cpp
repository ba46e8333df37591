/*
 * Runs the store review in two stages that meet in _playReviewInfo. loadAppReviewDialog requests
 * the review info ahead of time and stores it; showInAppReview later launches with it and clears
 * it whether the launch worked or not. Both are coroutines that wait for the store, so loadData
 * must run and its request must finish before ShowRateUsDialog can return true.
 */
#include "services/analytics/GooglePlayReviewManager.hpp"

#include "services/facade/FacadeLog.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

// Looks the component up when none is recorded, which covers a call made before Awake, and keeps
// the result for later calls.
GooglePlayReviewManager* GooglePlayReviewManager::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<GooglePlayReviewManager>();
  return _Instance.get();
}

void GooglePlayReviewManager::Awake() {
  // The first component recorded wins; a second one waking later does not replace it.
  if (!_Instance) _Instance = this;
}

void GooglePlayReviewManager::log(const std::string& msg) { FacadeLog(msg); }

void GooglePlayReviewManager::loadData() {
  if (EnableInAppReview) StartCoroutine(loadAppReviewDialog());
}

Sequence GooglePlayReviewManager::loadAppReviewDialog() {
  if (!EnableInAppReview) {
    log("Cannot Show inApp Review its Disabled.");
    co_return;
  }
  _reviewManager = true;
  StoreOperation<ReviewFlowResult> request = outside::StoreReviewSdk().RequestReviewFlow();
  WaitUntil done([request] { return request.isDone(); });
  co_await done;
  const ReviewFlowResult result = request.result();
  // An error leaves _playReviewInfo as it was, so after a failed first request it is still empty
  // and ShowRateUsDialog returns false.
  if (result.error != StoreErrorCode::NoError) {
    log(std::string("inAppReviewDialog Error While Loading.: ") + StoreErrorName(result.error));
    co_return;
  }
  _playReviewInfo = result.info;
}

bool GooglePlayReviewManager::ShowRateUsDialog() {
  if (!EnableInAppReview) {
    log("Cannot Show inApp Review its Disabled.");
    return false;
  }
  Zentavo* z = Zentavo::Instance();
  if (z) z->pauseOpenAdsTemporarily();
  if (_reviewManager && _playReviewInfo) {
    StartCoroutine(showInAppReview());
    if (z) z->enableOpenAdsWhichWereTemporarilyPaused();
    // True means the launch coroutine was started, not that the player saw a dialog: a store error
    // arrives later and shows up only in the log and the failure event.
    return true;
  }
  log("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed or Shown "
      "once.");
  if (z) z->enableOpenAdsWhichWereTemporarilyPaused();
  return false;
}

Sequence GooglePlayReviewManager::showInAppReview() {
  if (!EnableInAppReview) {
    log("Cannot Show inApp Review its Disabled.");
    co_return;
  }
  log("inAppReviewDialog: Tyring to launch Review Dialog.");
  const ReviewInfo info = _playReviewInfo.value_or(ReviewInfo{});
  StoreOperation<StoreErrorCode> launch = outside::StoreReviewSdk().LaunchReviewFlow(info);
  WaitUntil done([launch] { return launch.isDone(); });
  co_await done;
  const StoreErrorCode error = launch.result();
  Zentavo* z = Zentavo::Instance();
  if (error != StoreErrorCode::NoError) {
    log(std::string("inAppReviewDialog Error While Showing..: ") + StoreErrorName(error));
    if (z) z->logEvent("inAppReviewDialogFailed");
    // A failed launch uses up the info too, so another attempt needs a new loadData first.
    _playReviewInfo.reset();
    co_return;
  }
  log("inAppReviewDialog Showing");
  if (z) {
    z->pauseOpenAdsTemporarily();
    z->enableOpenAdsWhichWereTemporarilyPaused();
    z->logEvent("inAppReviewDialogShown");
  }
  _playReviewInfo.reset();
}

}  // namespace hunt
