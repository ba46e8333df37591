/*
 * Declares one scene component whose public fields are both its configuration and its running
 * state, so other services can change them directly or through the accessors, with no
 * notification. Some methods act at once, while others only raise a flag that Update consumes on a
 * later frame. The order that works is Awake, Start, then initZentavo: Start overwrites many
 * fields, and most of the show methods test flags that initZentavo raises. Waits run as
 * coroutines, and the ad break keeps its handle so that it can be stopped.
 */
#pragma once
// Zentavo: the facade between the game and every outside service. The game
// calls only the operations of this header (and ByteBrewHelper's for event
// tracking); the facade routes them to the placement components, the
// analytics manager and the other services.
//
// Game-facing operations
//   Instance()                            the facade, or null (no facade in the scene)
//   initZentavo(networkPos, mediationPos, adaptive)   start the providers once
//   ShowInterestitial, ShowInterestitial_WO_GB, showRewardedVideoAds, showRVInter
//   ShowBanner, showBigBanner, hideBanner, hideBigBanner
//   logEvent, logEventWithStringValueParameter, logEventWithIntValueParameter,
//   logLevelProgression, logPowerUpUsage, log
//   ShowRateUsDialog, setUserReviewValue, openReviewDialogByGoogle
//   disableNoInternetDialog, _ShowAndroidToastMessage
//   pauseOpenAdsTemporarily, enableOpenAdsWhichWereTemporarilyPaused, ATTStatusRecieved
//   setFirebaseRemoteFuntionsForGameLogic, setByteFuntionsForGameLogic
//   fields read by the game: initCallSent, NoInternetDialog, DoubleBannerAds
//
// Configuration comes in three layers: the values set on the scene object
// (the build's settings), the start values forced at first start, and the
// two remote configurations, whose fetched values overwrite the fields.
// Everything runs on the main thread: service callbacks only set request
// flags that the per-frame step carries out.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/core/AsyncOperation.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/time/DateTime.hpp"
#include "platform/outside/adnetwork/AdNetwork.hpp"
#include "platform/outside/store/AppUpdate.hpp"
#include "services/analytics/FirebaseManager.hpp"

namespace hunt {

// The ad network provider's banner positions.
enum class NetworkBannerPosition {
  // These numbers do not match the mediation enum: 1 is Bottom here and TopCenter there. Never
  // cast one into the other; callers pass both positions and the facade uses the one for the
  // selected provider.
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
// The mediation provider's positions (also for the medium rectangle).
enum class MediationBannerPosition {
  // Top of the other enum corresponds to TopCenter here, and Center to Centered. CenterLeft and
  // CenterRight have no counterpart there.
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8
};
// The network provider's banner size value.
using NetworkBannerSize = AdSize;

// The state has no locks, so fields may be touched on the main thread only. A service callback on
// another thread has to be brought over first, as the consent callbacks are.
class Zentavo : public Behaviour {
 public:
  using Callback = std::function<void()>;
  using LevelType = FirebaseManager::LevelType;
  using LevelStatus = FirebaseManager::LevelStatus;
  using LevelFailReason = FirebaseManager::LevelFailReason;
  using PowerUpNames = FirebaseManager::PowerUpNames;

  // ---- identity and scenes ----
  std::string sdkVersion = "Zentavo_3.5";
  // Has no default and must come from the scene object; Start copies it into
  // currentActiveSceneName.
  std::string SplashSceneName;
  std::string MainMenuSceneName;
  std::string currentActiveSceneName;

  // ---- feature switches and tuning ----
  bool EnableByteBrew = true;
  // Not among the values Start forces, so the scene object's setting holds. The same goes for
  // EnableByteBrew, EnableBannerOnInit, isChildDirected, byPassCutomRateUsDialog and the two ad
  // break fields.
  bool EnableLogs = true;
  // Start forces this to false, so a value set on the scene object does not last.
  bool DoubleBannerAds = false;
  bool EnableOpenAds = true;
  // Goes through two steps: false in Start, then the stored preference in initZentavo.
  bool EnableNoInternetCheck = false;
  // The false here holds only until Start, which switches it on; initZentavo then reads it once.
  bool EnableQualityControl = false;
  bool enableFirebaseLogs = true;
  bool EnableForceUpdate = true;
  // Makes initZentavo show a banner even if none was asked for earlier.
  bool EnableBannerOnInit = false;
  // Sent with the consent request as its under-age tag, so it must be right before Start runs.
  bool isChildDirected = false;
  bool isTestModeEnabled = false;
  bool ShowMultipleOpenAds = true;
  float maxWaitToShowOpenAd = 10;
  // Seconds that must have passed since lastAdShownTime. The comparison is strict: with 30, an
  // elapsed 30.0 is refused and 30.1 passes.
  int adTimerInter = 0;
  // An exact level, not a minimum: with 3, the prompt is refused at level 4.
  int UserReviewLevelNo = 3;
  // True goes straight to the review manager's dialog; false activates the RateUsDialog object.
  bool byPassCutomRateUsDialog = false;
  // Read when an ad break callback is set. A timer already running does not read it again, so it
  // takes stopAdBreakLogic to end one.
  bool EnableAdBreak = false;
  // In seconds, read at the start of each round; a change made during a wait applies from the next
  // round.
  int AdBreakTimer = 60;

  // ---- provider per format: true the network provider, false mediation ----
  bool areIntertitialsAdmob = false;
  bool areRewardedAdmob = false;
  // Being true is not enough: the rewarded interstitial component must also have an instance,
  // otherwise a rewarded video is used.
  bool isRVInterAdmob = false;
  // Read afresh on each show and each hide, so a banner has to be hidden under the same value it
  // was shown with.
  bool isBannerAdmob = false;
  bool isOpenAdsAdmob = false;

  // ---- banner style ----
  bool _adaptiveBanner = false;
  bool _collapseableBanner = false;
  // Start sets this to true. ShowBanner goes by its own argument and does not consult this field.
  bool isBannerAdaptive = true;
  bool isBannerCollapseable = false;

  // ---- placement names ----
  std::string Placeholder_Banner = "default", Placeholder_BigBanner = "default",
              Placeholder_RVInter = "default", Placeholder_Inter = "default", Placeholder_RV = "default",
              Placeholder_OpenAd = "default", Place_Holder_For_ByteBrew = "default";

  // ---- unit identifiers and keys (the build's) ----
  std::string AdmobOpenAdID, AdmobBannerID, AdmobBigBannerID, AdmobInterID, AdmobRVideoID, AdmobRVInterID;
  std::string ApplovinSDKKey, ApplovinOpenAdID, ApplovinBannerUnitID, ApplovinBigBannerUnitID,
      ApplovoinInterestitialUnitID, ApplovoinInterestitialUnitID_WO_GB, ApplovoinRewardedVideoUnitID;
  // The network provider's public test units (test mode).
  std::string TestAdmobBannerID, TestAdmobBigBannerID, TestAdmobOpenAdID, TestAdmobInterID, TestAdmobRVideoID,
      TestAdmobRVInterID;

  // ---- scene references ----
  Ref<GameObject> ByteBrewHelperObj, OpenAdBG, RateUsDialog, NoInternetDialog, RVInterObj;

  // ---- runtime state ----
  static inline Ref<Zentavo> _Instance;
  // Raised partway through initZentavo; from then on, further calls return at once.
  bool runOnce = false;
  // Raised as soon as initZentavo gets past its once-only check, so it shows that the call was
  // made, not that its work is done.
  bool initCallSent = false;
  // Tested first by the two rewarded methods, ahead of connectivity.
  bool SDKInitCallSent = false;
  // The start-up guard reads this. While it is false, a guarded show call ends the application.
  bool AdsSDKInitialized = false;
  bool AdmobSDKInitialized = false;
  Callback SDKInitSuccessCallback;
  // Serves as the fallback when no count is stored, so it should stay 0 if the first session is to
  // be number 1.
  int SDKsessionNumber = 0;
  DateTime SDKStartTime;
  // Raised by the consent outcome, the tracking answer or StartFirebaseInitializations; cleared by
  // Update just before the analytics start.
  bool StartFirebaseInitialization = false;
  bool flg_openGoogleReviewDialog = false;
  bool logLTV = false;
  // Filled only when the game's callback arrives before a helper exists. It stays filled after
  // delivery, and callByteBrewRemoteOnce is what prevents a second one.
  Callback byteBrewHelperRemoteFuntion;
  bool callByteBrewRemoteOnce = false;
  // Goes false with the first suppressed message and is not raised again by log().
  bool logOnce = true;
  bool logNoInternetOnceOnly = true;
  // Kept in UTC, so a change of time zone or daylight saving does not distort the interval.
  DateTime lastAdShownTime;
  bool AdShowingAtTheMoment = false;
  // Start clears this whole group together. A flag added here needs a place in that chained
  // assignment too.
  bool bannerCalledBeforeInit = false, bannerHideCallSent = false, bigBannerHideCallSent = false,
       bannerBeingShown = false, BigbannerBeingShown = false, OpenAdCheck_BannerBeingShown = false,
       OpenAdCheck_BigBannerBeingShown = false, isBannerClicked = false;
  bool pauseOpenAds = false;
  CoroutineHandle pauseOpenAdsTimer;
  DateTime AppWentToBackGroundTime;
  Callback adBreakCallBack;
  // Each repeating round stores its own handle here, so the field follows the wait in progress.
  CoroutineHandle adBreakTimer;
  std::optional<AppUpdateInfo> appUpdateInfoResult;
  AppUpdateOptions appUpdateOptions;
  CoroutineHandle appUpdateCheck;
  AsyncOperation SceneSwitchasyncOperation;
  CoroutineHandle CR_OpenAdBackUpIfFireBaseFails;
  // The earlier total is stored as a float and held here as a double, so a reloaded value has
  // float precision only.
  double userLevelLTV = 0, previousOnedayAdRevenueCache = 0, AdRevenueByFormat = 0;
  std::string AdFormat, thresholdEventName;

  // ---- life cycle ----
  Zentavo();
  void Awake() override;
  void Start() override;
  void Update() override;
  // Ends the scene subscription and nothing else; it does not stop timers or clear pending
  // requests.
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;

  // While nothing is recorded every call searches the scene, so avoid calling it each frame where
  // no facade exists. Test the result before use.
  static Zentavo* Instance();

  // ---- start-up and configuration ----
  void initZentavo(NetworkBannerPosition AdmobBannerPosition, MediationBannerPosition bannerPosition,
                   bool isDefaultBannerAdaptive);
  // Reports the facade's own flag, which does not depend on any provider having answered.
  bool isSDKInitialized() const { return AdsSDKInitialized; }
  // Replaces the earlier callback and only stores the new one; it is not called here, even when
  // the start is already over.
  void setSDKInitCallback(Callback _sdkInitCallBack) { SDKInitSuccessCallback = std::move(_sdkInitCallBack); }
  // Returns at once; the start itself happens in Update. Calling it twice within a frame has the
  // effect of one call.
  void StartFirebaseInitializations() { StartFirebaseInitialization = true; }
  void ATTStatusRecieved(int status);
  void setFirebaseRemoteFuntionsForGameLogic(std::function<void(RemoteDefaults&)> _customRemoteValuesFuntion,
                                             Callback PullGameLogicRemoteFuntion);
  void setByteFuntionsForGameLogic(Callback PullGameLogicRemoteFuntion);
  int64_t getRemoteLong(const std::string& key, int64_t DefaultValue);
  bool getRemoteValuebool(const std::string& key, bool DefaultValue);
  double getValueDouble(const std::string& key, double DefaultValue);
  std::string getValueString(const std::string& key, const std::string& DefaultValue);
  // Holds the field's initial value until Start has counted the session.
  int getSessionNumber() const { return SDKsessionNumber; }
  bool canShowDoubleBanners() const { return DoubleBannerAds; }
  void log(const std::string& msg);
  void LogException(const std::exception* e, const std::string& msg);

  // ---- analytics, forwarded ----
  void logEvent(const std::string& eventName);
  void logEventWithStringValueParameter(const std::string& eventName, const std::string& parameterName,
                                        const std::string& parameterValue);
  void logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                     int parameterValue);
  void logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                           LevelFailReason levelFailReason);
  void logPowerUpUsage(PowerUpNames PowerUpNameStanderdized, const std::string& powerUpNameAsPerGame);

  // ---- the ad showing policy ----
  bool ShowInterestitial(const std::string& placeHolderName, Callback interAdClosed);
  // False means offline, providers not started, no component, or a refusal by the component. In
  // the first three cases interAdClosed is never called.
  bool ShowInterestitial_WO_GB(const std::string& placeHolderName, Callback interAdClosed);
  // A query that leaves the clock as it is. The facade's own ShowInterestitial methods do not call
  // it.
  bool canShowInterBecauseOfTimeCheck();
  void showRewardedVideoAds(const std::string& placeHolderName, Callback rewardedAdCompleted,
                            const Callback& rewardedFailedCallback);
  // May end up showing a rewarded video instead; the callbacks then go along with it.
  void showRVInter(const std::string& placeHolderName, Callback rewardedAdCompleted,
                   Callback rewardedFailedCallback);
  // Positions for both providers are passed and one is used. The size and the collapsible option
  // reach the network provider only.
  void ShowBanner(const std::string& BannerAdPlaceholderName, NetworkBannerSize AdmobAdsize,
                  NetworkBannerPosition AdmobAdPosition, MediationBannerPosition bannerPosition,
                  bool collapsableBanner, bool adaptiveBanner);
  void showBigBanner(const std::string& BannerAdPlaceholderName, NetworkBannerPosition AdmobAdPosition,
                     MediationBannerPosition bannerPosition);
  // Goes to the provider selected now, and does nothing if that component is missing.
  void hideBanner();
  void hideBigBanner();
  // The availability queries test neither connectivity nor start-up state and leave the placement
  // names alone, so they can be called at any time without ending the application.
  bool isInterestitialAvailable();
  bool isInterestitialAvailable_WO_GB();
  bool isRewardedVideoAvailable();
  bool isRewardedInterestitialAvailble();
  // Does nothing but log while EnableAdBreak is false. With runOnlyOnce false, each round starts
  // the next one.
  void setAdBreakCallBack(Callback YourAdBreakFuntion, bool runOnlyOnce);
  void stopAdBreakLogic();
  Sequence AdBreakTimerRoutine(bool runOnlyOnce);

  // ---- rating ----
  bool ShowRateUsDialog(int currentGameLevel);
  // Any value other than 0 stops further prompts, across runs too; writing 0 allows them again.
  void setUserReviewValue(int value);
  int getUserReviewValue();
  void openReviewDialogByGoogle() { flg_openGoogleReviewDialog = true; }

  // ---- application state, connectivity, revenue ----
  void setMainmenuScene();
  void StartOpenAdLogic(const std::string& msg);
  void startFirebaseBackupTimer();
  Sequence StartOpenAdLogicAfterDelay(float delayInSeconds);
  bool isInternetAvailable();
  void disableNoInternetDialog();
  void _ShowAndroidToastMessage(const std::string& message);
  void updateUserLevelLTV(double value, const std::string& format);
  void updateUserLevelLTVOnMainThread();
  void LogTcpaFirebaseAdRevenueEvent(double previousAdsLTV, double currentAdsLTV, const std::string& format);
  void enabelRVInterAds();
  void pauseOpenAdsTemporarily();
  void enableOpenAdsWhichWereTemporarilyPaused();
  bool isOpenAdsPaused() const { return pauseOpenAds; }
  void startCheckingForAnUpdate();

  // ---- plain accessors ----
  bool getEnableLogs() const { return EnableLogs; }
  void setEnableLogs(bool v) { EnableLogs = v; }
  bool getDoubleBannerAds() const { return DoubleBannerAds; }
  void setDoubleBannerAds(bool v) { DoubleBannerAds = v; }
  bool getEnableOpenAds() const { return EnableOpenAds; }
  void setEnableOpenAds(bool v) { EnableOpenAds = v; }
  bool getEnableNoInternetCheck() const { return EnableNoInternetCheck; }
  // A value set before initZentavo is overwritten there by the stored preference.
  void setEnableNoInternetCheck(bool v) { EnableNoInternetCheck = v; }
  const std::string& getPlaceholder_For_ByteBrew() const { return Place_Holder_For_ByteBrew; }
  // Every show method with a placement name overwrites this, so a value set here lasts only until
  // the next such call.
  void setPlaceholder_For_ByteBrew(const std::string& v) { Place_Holder_For_ByteBrew = v; }
  const std::string& getPlaceholder_Banner() const { return Placeholder_Banner; }
  void setPlaceholder_Banner(const std::string& v) { Placeholder_Banner = v; }
  const std::string& getPlaceholder_BigBanner() const { return Placeholder_BigBanner; }
  void setPlaceholder_BigBanner(const std::string& v) { Placeholder_BigBanner = v; }
  const std::string& getPlaceholder_RVInter() const { return Placeholder_RVInter; }
  void setPlaceholder_RVInter(const std::string& v) { Placeholder_RVInter = v; }
  const std::string& getPlaceholder_Inter() const { return Placeholder_Inter; }
  void setPlaceholder_Inter(const std::string& v) { Placeholder_Inter = v; }
  const std::string& getPlaceholder_RV() const { return Placeholder_RV; }
  void setPlaceholder_RV(const std::string& v) { Placeholder_RV = v; }
  const std::string& getPlaceholder_OpenAd() const { return Placeholder_OpenAd; }
  void setPlaceholder_OpenAd(const std::string& v) { Placeholder_OpenAd = v; }
  bool getAdaptiveBanner() const { return _adaptiveBanner; }
  void setAdaptiveBanner(bool v) { _adaptiveBanner = v; }
  bool getareIntertitialsAdmob() const { return areIntertitialsAdmob; }
  void setareIntertitialsAdmob(bool v) { areIntertitialsAdmob = v; }
  bool getareRewardedAdmob() const { return areRewardedAdmob; }
  void setareRewardedAdmob(bool v) { areRewardedAdmob = v; }
  bool getisBannerClicked() const { return isBannerClicked; }
  void setisBannerClicked(bool v) { isBannerClicked = v; }
  bool getAdShowingAtTheMoment() const { return AdShowingAtTheMoment; }
  void setAdShowingAtTheMoment(bool v) { AdShowingAtTheMoment = v; }
  bool getEnableQualityControl() const { return EnableQualityControl; }
  void setEnableQualityControl(bool v) { EnableQualityControl = v; }
  const std::string& getcurrentActiveSceneName() const { return currentActiveSceneName; }
  // Replaced by the real active scene's name at the next scene load.
  void setcurrentActiveSceneName(const std::string& v) { currentActiveSceneName = v; }
  DateTime getlastAdShownTime() const { return lastAdShownTime; }
  // Setting the current time restarts the interval; an older time shortens what is left of it.
  void setlastAdShownTime(DateTime v) { lastAdShownTime = v; }
  int getadTimerInter() const { return adTimerInter; }
  void setadTimerInter(int v) { adTimerInter = v; }
  bool getenableFirebaseLogs() const { return enableFirebaseLogs; }
  void setenableFirebaseLogs(bool v) { enableFirebaseLogs = v; }
  bool getAdsSDKInitialized() const { return AdsSDKInitialized; }
  // Writes the flag only. Setting true opens the start-up guard without starting a provider.
  void setAdsSDKInitialized(bool v) { AdsSDKInitialized = v; }
  int getUserReviewLevelNo() const { return UserReviewLevelNo; }
  void setUserReviewLevelNo(int v) { UserReviewLevelNo = v; }
  bool getisBannerAdmob() const { return isBannerAdmob; }
  void setisBannerAdmob(bool v) { isBannerAdmob = v; }
  bool getisBannerAdaptive() const { return isBannerAdaptive; }
  void setisBannerAdaptive(bool v) { isBannerAdaptive = v; }
  bool getisBannerCollapseable() const { return isBannerCollapseable; }
  void setisBannerCollapseable(bool v) { isBannerCollapseable = v; }
  bool getbannerCalledBeforeInit() const { return bannerCalledBeforeInit; }
  // To have an effect it must be set after Start, which clears it, and before initZentavo, which
  // reads it.
  void setbannerCalledBeforeInit(bool v) { bannerCalledBeforeInit = v; }
  bool getisRVInterAdmob() const { return isRVInterAdmob; }
  void setisRVInterAdmob(bool v) { isRVInterAdmob = v; }
  bool getbannerHideCallSent() const { return bannerHideCallSent; }
  void setbannerHideCallSent(bool v) { bannerHideCallSent = v; }
  bool getbigBannerHideCallSent() const { return bigBannerHideCallSent; }
  void setbigBannerHideCallSent(bool v) { bigBannerHideCallSent = v; }
  bool getbannerBeingShown() const { return bannerBeingShown; }
  void setbannerBeingShown(bool v) { bannerBeingShown = v; }
  bool getBigbannerBeingShown() const { return BigbannerBeingShown; }
  void setBigbannerBeingShown(bool v) { BigbannerBeingShown = v; }
  bool getisOpenAdsAdmob() const { return isOpenAdsAdmob; }
  void setisOpenAdsAdmob(bool v) { isOpenAdsAdmob = v; }
  bool getShowMultipleOpenAds() const { return ShowMultipleOpenAds; }
  void setShowMultipleOpenAds(bool v) { ShowMultipleOpenAds = v; }
  float getmaxWaitToShowOpenAd() const { return maxWaitToShowOpenAd; }
  void setmaxWaitToShowOpenAd(float v) { maxWaitToShowOpenAd = v; }
  bool getisTestModeEnabled() const { return isTestModeEnabled; }
  void setisTestModeEnabled(bool v) { isTestModeEnabled = v; }
  bool getOpenAdCheck_BannerBeingShown() const { return OpenAdCheck_BannerBeingShown; }
  void setOpenAdCheck_BannerBeingShown(bool v) { OpenAdCheck_BannerBeingShown = v; }
  bool getOpenAdCheck_BigBannerBeingShown() const { return OpenAdCheck_BigBannerBeingShown; }
  void setOpenAdCheck_BigBannerBeingShown(bool v) { OpenAdCheck_BigBannerBeingShown = v; }
  bool getEnableForceUpdate() const { return EnableForceUpdate; }
  // initZentavo reads this once, so a later change does not start or cancel the update check.
  void setEnableForceUpdate(bool v) { EnableForceUpdate = v; }
  bool getSDKInitCallSent() const { return SDKInitCallSent; }
  void setSDKInitCallSent(bool v) { SDKInitCallSent = v; }
  int getSDKsessionNumber() const { return SDKsessionNumber; }
  // Changes the field only; the stored count is written in Start.
  void setSDKsessionNumber(int v) { SDKsessionNumber = v; }
  bool getEnableAdBreak() const { return EnableAdBreak; }
  void setEnableAdBreak(bool v) { EnableAdBreak = v; }
  int getAdBreakTimer() const { return AdBreakTimer; }
  void setAdBreakTimer(int v) { AdBreakTimer = v; }
  bool getbyPassCutomRateUsDialog() const { return byPassCutomRateUsDialog; }
  void setbyPassCutomRateUsDialog(bool v) { byPassCutomRateUsDialog = v; }
  DateTime getSDKStartTime() const { return SDKStartTime; }
  void setSDKStartTime(DateTime v) { SDKStartTime = v; }

 private:
  // The one place that assigns _Instance in the start-up code, so the first-wins rule and the
  // survival across scenes are kept together.
  static void Record(Zentavo* candidate);
  // Providers not started: the log line and the end of the application.
  bool StartUpGuardFails();
  Sequence PreloadMainMenu();
  Sequence LiftOpenAdsPause();
  Sequence CheckForUpdate();
  Sequence ContinueWithoutConsent();
  void StartConsent();
  void OnSceneLoaded();
  // The return's app-open decision, made on the frame after the focus came back.
  void DecideOpenAdOnReturn();

  // Zero stands for no subscription, which OnDisable relies on.
  int sceneLoadedSubscription_ = 0;
  // Update clears this before it decides, so one return leads to one decision.
  bool returnDecisionPending_ = false;
};

}  // namespace hunt
