// The facade's application-wide duties: the hand-over from the start-up
// scene to the main menu, the release of the app-open start-up (with its
// fallback timer), the app-open suspension, focus, the connectivity gate and
// its dialog, toasts, the flexible in-app update, and the revenue total.

#include "platform/device/Device.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/time/Time.hpp"
#include "services/ads/AdmobOpenAds.hpp"
#include "services/ads/MaxOpenAds.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

// ------------------------------------------------------------ start-up hand-over

Sequence Zentavo::PreloadMainMenu() {
  // The load is asked for one frame after the call, and a filled operation means an earlier call
  // already began it.
  co_await NextFrame();
  log("Call sent to load MainMenu");
  if (SceneSwitchasyncOperation) co_return;
  SceneSwitchasyncOperation = SceneManager::LoadSceneAsync(MainMenuSceneName);
  // With activation withheld, the menu loads behind the current scene and waits for
  // setMainmenuScene. Without this line the switch would come as soon as loading finished.
  SceneSwitchasyncOperation.setAllowSceneActivation(false);
}

void Zentavo::setMainmenuScene() {
  log("Call sent to Show MainMenu");
  SceneSwitchasyncOperation.setAllowSceneActivation(true);
}

// Releases the app-open start-up under a pass, canCallStartUpScene. The call that finds it set
// raises the flag on the provider chosen by isOpenAdsAdmob and clears the pass, so a later call
// that finds it cleared only logs its msg and returns.
void Zentavo::StartOpenAdLogic(const std::string& msg) {
  FirebaseManager& analytics = FirebaseManager::Instance();
  if (!analytics.canCallStartUpScene) {
    log("Cannot Call StartOpenAdLogic because of the check.: " + msg);
    return;
  }
  log("Calling StartOpenAdLogic " + ToString(isOpenAdsAdmob) + ": " + msg);
  if (isOpenAdsAdmob) {
    if (AdmobOpenAds* openAds = AdmobOpenAds::Instance())
      openAds->CallFromFirebase_StartOpenAdFuntionality = true;
  } else if (MaxOpenAds* openAds = MaxOpenAds::Instance()) {
    openAds->CallFromFirebase_StartOpenAdFuntionality = true;
  }
  analytics.canCallStartUpScene = false;
}

// Starts a five-second fallback and keeps its handle. If the start-up was released in the
// meantime, a timer left running still makes its call, but StartOpenAdLogic turns it away.
void Zentavo::startFirebaseBackupTimer() {
  CR_OpenAdBackUpIfFireBaseFails = StartCoroutine(StartOpenAdLogicAfterDelay(5));
}

Sequence Zentavo::StartOpenAdLogicAfterDelay(float delayInSeconds) {
  co_await WaitForSeconds(delayInSeconds);
  log("Firebase did not start in time; starting the open ad logic from the timer.");
  StartOpenAdLogic("Call from Timer Logic");
}

// ------------------------------------------------------------ app-open suspension

void Zentavo::pauseOpenAdsTemporarily() {
  pauseOpenAds = true;
  log("Temporary OpenAds Paused Enabled");
}

// Does not lift the suspension at once but starts a 15-second countdown, which a new call
// restarts. With calls at 0 s and 10 s, the first coroutine is stopped and pauseOpenAds goes false
// at 25 s, not 15 s.
void Zentavo::enableOpenAdsWhichWereTemporarilyPaused() {
  log("Call sent to Enable Temporary OpenAds Paused");
  if (pauseOpenAdsTimer) StopCoroutine(pauseOpenAdsTimer);
  pauseOpenAdsTimer = StartCoroutine(LiftOpenAdsPause());
}

Sequence Zentavo::LiftOpenAdsPause() {
  co_await WaitForSeconds(15);
  pauseOpenAds = false;
  pauseOpenAdsTimer = {};
  log("Temporary OpenAds Paused Disabled");
}

void Zentavo::OnApplicationFocus(bool hasFocus) {
  // A banner click is used up by the first focus change after it, in either direction. That change
  // starts the countdown rather than clearing pauseOpenAds, so a quick return still finds the
  // suspension in place.
  if (isBannerClicked) {
    isBannerClicked = false;
    enableOpenAdsWhichWereTemporarilyPaused();
  }
  if (!hasFocus) {
    // Losing focus again before the decision was taken withdraws it, so no app-open ad is asked
    // for while the player is away.
    returnDecisionPending_ = false;
    AppWentToBackGroundTime = DateTime::UtcNow();
    log("The App is in Bckground");
    return;
  }
  log("The App is No Longer in Bckground");
  // What took the player away may still be on its way: the providers report a
  // banner click a frame after it happened, later than the return when the
  // click left the app at once. The decision waits for the next frame, whose
  // start delivers the providers' pending events, so that it sees the click's
  // suspension.
  returnDecisionPending_ = true;
}

// Asks the chosen provider for its app-open ad after a return. The suspension is checked first and
// logged; before the ad SDK is initialised the call ends without asking.
void Zentavo::DecideOpenAdOnReturn() {
  if (pauseOpenAds) {
    log("Cannot Show Open Ads because they are Temporarily Disabled.");
    return;
  }
  if (!AdsSDKInitialized) return;
  log("Show OpenAds on State Changed.");
  if (isOpenAdsAdmob) {
    if (AdmobOpenAds* openAds = AdmobOpenAds::Instance()) openAds->checkForOpenAdsOnStateChanged(true);
  } else if (MaxOpenAds* openAds = MaxOpenAds::Instance()) {
    openAds->checkForOpenAdsOnStateChanged(true);
  }
}

// ------------------------------------------------------------ connectivity

bool Zentavo::isInternetAvailable() {
  log("Checking Network Aavailability.");
  if (Device::internetReachability() != NetworkReachability::NotReachable) {
    log("Network Aavailable.");
    return true;
  }
  if (logNoInternetOnceOnly) {
    logNoInternetOnceOnly = false;
    logEvent("NoInternetConnection");
  }
  log("There is No Network Connection.");
  // With the check switched off, the caller is told the network is there even when it is not, and
  // neither the dialog nor the slow-down is applied.
  if (!EnableNoInternetCheck) return true;
  if (NoInternetDialog) NoInternetDialog->SetActive(true);
  // Scaled time now runs at a tenth of its speed: one real second advances it by 0.1 s.
  // disableNoInternetDialog sets the scale to 1.
  Time::setTimeScale(0.1f);
  return false;
}

void Zentavo::disableNoInternetDialog() {
  Time::setTimeScale(1);
  if (NoInternetDialog) NoInternetDialog->SetActive(false);
}

void Zentavo::_ShowAndroidToastMessage(const std::string& message) {
  // The platform's toast, shown on its interface thread.
  Device::ShowToast(message, ToastDuration::Short);
}

void Zentavo::enabelRVInterAds() {
  if (RVInterObj) RVInterObj->SetActive(true);
}

// ------------------------------------------------------------ in-app update

void Zentavo::startCheckingForAnUpdate() { appUpdateCheck = StartCoroutine(CheckForUpdate()); }

Sequence Zentavo::CheckForUpdate() {
  AppUpdate& store = outside::AppUpdateSdk();
  StoreOperation<AppUpdateInfoResult> info = store.GetAppUpdateInfo();
  WaitUntil answered([info] { return info.isDone(); });
  co_await answered;
  const AppUpdateInfoResult result = info.result();
  // A failed check ends here, before the app-open ads are suspended, so this path has no
  // suspension to lift.
  if (result.error != StoreErrorCode::NoError) {
    log(std::string("App Update Check Failed with Error: ") + StoreErrorName(result.error));
    co_return;
  }
  appUpdateInfoResult = result.info;
  appUpdateOptions = AppUpdateOptions{AppUpdateType::Flexible, false};
  const std::string staleness =
      result.info.clientVersionStalenessDays ? ToString(*result.info.clientVersionStalenessDays) : "";
  log("App Update Check is Successful.Starting Update Logic with Staneless Days: " + staleness +
      " and Priroty: " + ToString(result.info.updatePriority));

  StoreOperation<StartUpdateResult> start = store.StartUpdate(*appUpdateInfoResult, appUpdateOptions);
  log("App Update Started.");
  pauseOpenAdsTemporarily();
  WaitUntil downloaded([start] { return start.isDone(); });
  co_await downloaded;
  log("App Update Finished.");

  // The 15-second countdown starts before the installation is requested, so the suspension reaches
  // into that step.
  enableOpenAdsWhichWereTemporarilyPaused();
  StoreOperation<StoreErrorCode> complete = store.CompleteUpdate();
  WaitUntil installed([complete] { return complete.isDone(); });
  co_await installed;
  log(std::string("Update Failed with Error: ") + StoreErrorName(complete.result()));
}

// ------------------------------------------------------------ revenue total

void Zentavo::updateUserLevelLTV(double value, const std::string& format) {
  AdRevenueByFormat = value;
  AdFormat = format;
  logLTV = true;
}

void Zentavo::updateUserLevelLTVOnMainThread() {
  // Adds the latest ad's revenue to the running total: 0.04 before and 0.02 now give 0.06. The
  // stored setting is narrowed to float, while the total in memory stays a double.
  userLevelLTV = previousOnedayAdRevenueCache + AdRevenueByFormat;
  PlayerPrefs::SetFloat("userLevelLTV", static_cast<float>(userLevelLTV));
  LogTcpaFirebaseAdRevenueEvent(previousOnedayAdRevenueCache, userLevelLTV, AdFormat);
  log("*** " + ToString(previousOnedayAdRevenueCache) + " : " + ToString(AdRevenueByFormat) + " : " +
      ToString(userLevelLTV));
  // Moved forward only after the event check, which needs the total from before this ad. Done
  // earlier, both totals would be equal and no threshold would count as crossed.
  previousOnedayAdRevenueCache = userLevelLTV;
}

void Zentavo::LogTcpaFirebaseAdRevenueEvent(double previousAdsLTV, double currentAdsLTV,
                                            const std::string& format) {
  FirebaseManager& analytics = FirebaseManager::Instance();
  const struct {
    double threshold;
    const char* event;
  } steps[] = {{analytics.LtvDay1Top50, "AdLTV_OneDay_Top50Percent"},
               {analytics.LtvDay1Top40, "AdLTV_OneDay_Top40Percent"},
               {analytics.LtvDay1Top30, "AdLTV_OneDay_Top30Percent"},
               {analytics.LtvDay1Top20, "AdLTV_OneDay_Top20Percent"},
               {analytics.LtvDay1Top10, "AdLTV_OneDay_Top10Percent"}};
  for (const auto& step : steps) {
    // A step fires only when this ad carries the total over it. With a threshold of 0.05, going
    // from 0.04 to 0.06 logs the event, and going on to 0.08 does not. One large payment may cross
    // several steps and log an event for each.
    if (!(previousAdsLTV < step.threshold && currentAdsLTV >= step.threshold)) continue;
    thresholdEventName = step.event;
    if (analytics._FirebaseOkToUse) {
      outside::AnalyticsSdk().LogEvent(step.event, {AnalyticsParameter::Double("value", currentAdsLTV),
                                                    AnalyticsParameter::String("Format", format)});
      log("LTV Logged: " + ToString(userLevelLTV) + ": With Event: : " + step.event);
    } else {
      log("Firebase not Working.");
    }
  }
}

}  // namespace hunt
