/*
 * Brings remote settings into the facade, the review manager and this object. InitializeFirebase
 * starts a chain of callbacks: dependency check, BuildDefaults, the game's own defaults,
 * SetDefaults, Fetch, Activate and at last FetchComplete, which copies the values into fields and
 * then starts the logic that depends on them. The callbacks are wrapped in OnMainThread because
 * they write shared fields without a lock. The defaults list serves twice: the service receives
 * it, and ReadBool and ReadLong fall back on it when a value cannot be read in their type. The
 * public getters use a default given by the caller instead.
 */
#include "services/analytics/FirebaseManager.hpp"

// FirebaseManager's remote configuration: the defaults it hands the service,
// the fetch at start-up and what it sets from the fetched values, the LTV
// table, and the typed getters. The records are in FirebaseManager.cpp.

#include <cstdint>

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/text/Json.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/analytics/GooglePlayReviewManager.hpp"
#include "services/analytics/Zentavo_AppsFlyer.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

// 43200 seconds, passed to Fetch as the cache age.
constexpr double kFetchCacheAgeSeconds = 12 * 3600;

// Keeps the low 32 bits instead of clamping, so a remote number beyond the int range wraps:
// 4294967301, which is 2^32 + 5, becomes 5.
int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

std::string Str(bool v) { return ToString(v); }

}  // namespace

// Adjacent literals join into one string with nothing between them, so the comma that ends each of
// the first two pieces is part of the JSON. The outer "ltvjson" object is the one ApplyLtvJson
// reads as RootObject's ltvjson.
const char* FirebaseManager::DefaultLtvJson() {
  return R"({"ltvjson":{"AdLTV_OneDay_Top10Percent":0.035131999931763858,)"
         R"("AdLTV_OneDay_Top20Percent":0.013849999872036278,"AdLTV_OneDay_Top30Percent":0.0071549999993294477,)"
         R"("AdLTV_OneDay_Top40Percent":0.0039739999629091471,"AdLTV_OneDay_Top50Percent":0.0024639999028295279}})";
}

// Returns false and changes nothing when the text is empty or does not parse. A non-null label
// makes a success write the five values to the log behind that label.
bool FirebaseManager::ApplyLtvJson(const std::string& text, const char* label) {
  if (text.empty()) return false;
  // Parsed into a local first, so a JsonError halfway through cannot leave ltvData partly
  // overwritten.
  RootObject parsed;
  try {
    parsed = FromJson<RootObject>(text, "LTVjson");
  } catch (const JsonError&) {
    return false;
  }
  ltvData = parsed;
  const LTVData& d = ltvData.ltvjson;
  LtvDay1Top10 = d.AdLTV_OneDay_Top10Percent;
  LtvDay1Top20 = d.AdLTV_OneDay_Top20Percent;
  LtvDay1Top30 = d.AdLTV_OneDay_Top30Percent;
  LtvDay1Top40 = d.AdLTV_OneDay_Top40Percent;
  LtvDay1Top50 = d.AdLTV_OneDay_Top50Percent;
  if (label) {
    log(std::string(label) + ToString(LtvDay1Top10) + " : " + ToString(LtvDay1Top20) + " : " +
        ToString(LtvDay1Top30) + " : " + ToString(LtvDay1Top40) + " : " + ToString(LtvDay1Top50) + " : ");
  }
  return true;
}

// The type of each entry matters as much as its value: ReadBool accepts only a bool default and
// ReadLong only an int64_t one. That is why whole numbers are written as int64_t{...}; a default
// of another type would be passed over and read as false or 0.
void FirebaseManager::BuildDefaults() {
  Zentavo* z = Zentavo::Instance();
  // Reads a facade field through a member pointer, or gives the fallback when there is no facade;
  // the call fixes the field, so one lambda serves both bool and int members.
  auto facade = [z](auto member, auto fallback) { return z ? (z->*member) : fallback; };
  GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  // Emptied first, so building the list again does not leave every key in it twice.
  defaults.clear();
  auto add = [this](const char* key, RemoteValue value) { defaults.emplace_back(key, std::move(value)); };
  add("SDKEnableLogs", facade(&Zentavo::EnableLogs, true));
  add("SDKDoubleBannerAds", facade(&Zentavo::DoubleBannerAds, false));
  add("SDKEnableOpenAds", facade(&Zentavo::EnableOpenAds, true));
  add("SDKMultipleOpenAds", facade(&Zentavo::ShowMultipleOpenAds, false));
  add("SDKTestMode", false);
  add("SDKEnableQualityControl", facade(&Zentavo::EnableQualityControl, true));
  add("SDK_adTimerInter", int64_t{facade(&Zentavo::adTimerInter, 0)});
  add("SDKEnableInAppReview", review ? review->EnableInAppReview : false);
  add("SDKisBannerAdaptive", facade(&Zentavo::isBannerAdaptive, true));
  add("SDKEnableFirebaseLogs", facade(&Zentavo::enableFirebaseLogs, true));
  add("SDKmaxWaitToShowOpenAd", int64_t{7});
  add("UserReviewLevelNo", int64_t{5});
  add("SDKisBannerAdmob", false);
  add("SDKisOpenAdsAdmob", false);
  add("SDKEnableForceUpdate", false);
  // FetchComplete stores this setting in PlayerPrefs, so the value fetched in an earlier run
  // becomes this run's default. With nothing stored, GetInt gives 0 and the default is false.
  add("SDKEnableNoInternetCheck", PlayerPrefs::GetInt("EnableNoInternetCheck", 0) == 1);
  add("SDKSessionNumberToShowOpenAdFrom", int64_t{0});
  add("SDKareIntertitialsAdmob", false);
  add("SDKareRewardedAdmob", false);
  add("isRVInterAdmob", false);
  add("isBannerCollapseable", false);
  add("LogAdRequests", logAdRequests);
  add("LogBannerAdData", logBannerAdData);
  add("SDKEnableAdBreak", false);
  add("SDKAdBreakTimer", int64_t{60});
  add("LTVJson", LTVjson);
  add("byPassCutomRateUsDialog", false);
}

// Runs between BuildDefaults and SetDefaults. The game's function gets the list itself, not a
// copy, so what it adds or alters reaches the service along with the built-in defaults.
void FirebaseManager::callFirebaseCustomDefaults() {
  if (customRemoteValuesFuntion) customRemoteValuesFuntion(defaults);
  log("Custom Default Values Set.");
}

// Each call replaces both functions, and an empty one is skipped when its turn comes. The first
// has to be set before the dependency check answers, the second before FetchComplete runs; set
// later, they are not called for that start.
void FirebaseManager::setFirebaseRemoteValuesGameLogicFN(std::function<void(RemoteDefaults&)> custom,
                                                         std::function<void()> onFetched) {
  customRemoteValuesFuntion = std::move(custom);
  setGameLogicRemoteValuesFuntion = std::move(onFetched);
}

void FirebaseManager::InitializeFirebase() {
  if (initializeRequested_) {
    log("Firebase initialization already started; this request is ignored.");
    return;
  }
  // Set before any work starts and not cleared on failure, so a second call can never start a
  // parallel chain, nor does it retry a failed dependency check.
  initializeRequested_ = true;
  LTVjson = DefaultLtvJson();
  // Repeats the constructor's parse, this time with a label so that the values show in the log.
  ApplyLtvJson(LTVjson, "Default LTV Values Set:");
  if (canCallStartUpScene) {
    if (Zentavo* z = Zentavo::Instance()) z->startFirebaseBackupTimer();
  }
  outside::AnalyticsSdk().CheckDependencies(OnMainThread<DependencyStatus>([this](DependencyStatus status) {
    // This path never reaches FetchComplete, so it starts the open-ad logic, the internet check
    // and AppsFlyer itself, the last with false instead of true. _FirebaseOkToUse stays false, and
    // the getters keep returning their callers' defaults.
    if (status != DependencyStatus::Available) {
      Debug::LogError(
          Format("Could not resolve all Firebase dependencies: {0}", DependencyStatusName(status)));
      if (Zentavo* z = Zentavo::Instance()) {
        z->StartOpenAdLogic("Call from Default");
        z->isInternetAvailable();
      }
      Zentavo_AppsFlyer::Instance().initAppsFlyer(false);
      return;
    }
    BuildDefaults();
    callFirebaseCustomDefaults();
    outside::AnalyticsSdk().SetDefaults(
        defaults, OnMainThread<>([this] {
          // Raised once the defaults are in but before the fetch, so records and getters work from
          // here on without waiting for the network.
          _FirebaseOkToUse = true;
          log("Firebase is ready");
          outside::AnalyticsSdk().Fetch(kFetchCacheAgeSeconds, OnMainThread<FetchStatus>([this](FetchStatus) {
                                          // Whatever the fetch's outcome: activate, then read every key, so
                                          // that values the service lacks read as their defaults.
                                          outside::AnalyticsSdk().Activate(
                                              OnMainThread<ActivateStatus>([this](ActivateStatus activated) {
                                                // Only a failed activation ends the chain; every
                                                // other status goes on to FetchComplete.
                                                if (activated != ActivateStatus::Failed) FetchComplete();
                                              }));
                                        }));
        }));
  }));
}

// Scans in order and returns the first match, so a key appended a second time by the game's
// function does not override the earlier entry here. The pointer goes into defaults and is good
// only until that list changes; null means the key has no default.
const RemoteValue* FirebaseManager::DefaultOf(const std::string& key) const {
  for (const auto& [k, v] : defaults)
    if (k == key) return &v;
  return nullptr;
}

// For a value the service cannot read as a bool, the registered default is used: true for
// "SDKEnableOpenAds" when no facade existed in BuildDefaults. A key with no default, or one of
// another type, gives false.
bool FirebaseManager::ReadBool(const std::string& key) {
  if (std::optional<bool> v = outside::AnalyticsSdk().GetBool(key)) return *v;
  const RemoteValue* d = DefaultOf(key);
  const bool fallback = d && std::holds_alternative<bool>(*d) ? std::get<bool>(*d) : false;
  Debug::LogWarning("Remote value of '" + key + "' cannot be read as true or false; its default " +
                    Str(fallback) + " is used.");
  return fallback;
}

// Works like ReadBool for whole numbers: an unreadable "SDKAdBreakTimer" gives its built-in 60,
// and a key without an int64_t default gives 0.
int64_t FirebaseManager::ReadLong(const std::string& key) {
  if (std::optional<int64_t> v = outside::AnalyticsSdk().GetLong(key)) return *v;
  const RemoteValue* d = DefaultOf(key);
  const int64_t fallback = d && std::holds_alternative<int64_t>(*d) ? std::get<int64_t>(*d) : 0;
  Debug::LogWarning("Remote value of '" + key + "' cannot be read as a whole number; its default " +
                    ToString(static_cast<long long>(fallback)) + " is used.");
  return fallback;
}

// The order matters: settings are copied first, then the game's function runs, then the test ids
// go in, and only then do AppsFlyer and the ad logic start, so they find the final values. Facade
// fields are skipped when there is no facade, while this object's own fields are set either way.
void FirebaseManager::FetchComplete() {
  Zentavo* z = Zentavo::Instance();
  if (z) {
    z->EnableLogs = ReadBool("SDKEnableLogs");
    z->DoubleBannerAds = ReadBool("SDKDoubleBannerAds");
    z->EnableOpenAds = ReadBool("SDKEnableOpenAds");
    z->ShowMultipleOpenAds = ReadBool("SDKMultipleOpenAds");
    z->isTestModeEnabled = ReadBool("SDKTestMode");
    z->EnableQualityControl = ReadBool("SDKEnableQualityControl");
    z->adTimerInter = Low32(ReadLong("SDK_adTimerInter"));
  }
  // Read outside the test below, so an unreadable value is reported even when there is no review
  // manager.
  const bool inAppReview = ReadBool("SDKEnableInAppReview");
  if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance())
    review->EnableInAppReview = inAppReview;
  if (z) {
    z->isBannerAdaptive = ReadBool("SDKisBannerAdaptive");
    z->enableFirebaseLogs = ReadBool("SDKEnableFirebaseLogs");
    z->maxWaitToShowOpenAd = static_cast<float>(Low32(ReadLong("SDKmaxWaitToShowOpenAd")));
    z->UserReviewLevelNo = Low32(ReadLong("UserReviewLevelNo"));
    z->isBannerAdmob = ReadBool("SDKisBannerAdmob");
    z->isOpenAdsAdmob = ReadBool("SDKisOpenAdsAdmob");
    z->EnableForceUpdate = ReadBool("SDKEnableForceUpdate");
    z->EnableNoInternetCheck = ReadBool("SDKEnableNoInternetCheck");
    // Kept for the next run, where BuildDefaults reads it back as the default.
    PlayerPrefs::SetInt("EnableNoInternetCheck", z->EnableNoInternetCheck ? 1 : 0);
    PlayerPrefs::Save();
  }
  SDKSessionNumberToShowOpenAdFrom = Low32(ReadLong("SDKSessionNumberToShowOpenAdFrom"));
  if (z) {
    z->areIntertitialsAdmob = ReadBool("SDKareIntertitialsAdmob");
    z->areRewardedAdmob = ReadBool("SDKareRewardedAdmob");
    z->isRVInterAdmob = ReadBool("isRVInterAdmob");
    z->isBannerCollapseable = ReadBool("isBannerCollapseable");
  }
  logAdRequests = ReadBool("LogAdRequests");
  logBannerAdData = ReadBool("LogBannerAdData");
  if (z) {
    z->EnableAdBreak = ReadBool("SDKEnableAdBreak");
    z->AdBreakTimer = Low32(ReadLong("SDKAdBreakTimer"));
    z->byPassCutomRateUsDialog = ReadBool("byPassCutomRateUsDialog");
  }
  LTVjson = outside::AnalyticsSdk().GetString("LTVjson_Android");

  // Runs after the fields above are filled, so the game can read or override them. Its changes
  // show in the log below and still count for the test-mode check.
  if (setGameLogicRemoteValuesFuntion) setGameLogicRemoteValuesFuntion();

  if (z) {
    log("FirebaseFetchData:Complete: EnableLogs:" + Str(z->EnableLogs) +
        " DoubleBannerAds:" + Str(z->DoubleBannerAds) + " EnableOpenAds:" + Str(z->EnableOpenAds) +
        " ShowMultipleOpenAds:" + Str(z->ShowMultipleOpenAds) + " isTestModeEnabled:" +
        Str(z->isTestModeEnabled) + " EnableQualityControl:" + Str(z->EnableQualityControl) +
        " adTimerInter:" + ToString(z->adTimerInter) + " isBannerAdaptive:" + Str(z->isBannerAdaptive) +
        " enableFirebaseLogs:" + Str(z->enableFirebaseLogs) +
        " maxWaitToShowOpenAd:" + ToString(z->maxWaitToShowOpenAd) +
        " UserReviewLevelNo:" + ToString(z->UserReviewLevelNo) + " isBannerAdmob:" + Str(z->isBannerAdmob) +
        " isOpenAdsAdmob:" + Str(z->isOpenAdsAdmob) + " EnableForceUpdate:" + Str(z->EnableForceUpdate) +
        " EnableNoInternetCheck:" + Str(z->EnableNoInternetCheck) + " SDKSessionNumberToShowOpenAdFrom:" +
        ToString(SDKSessionNumberToShowOpenAdFrom) + " areIntertitialsAdmob:" + Str(z->areIntertitialsAdmob) +
        " areRewardedAdmob:" + Str(z->areRewardedAdmob) + " isRVInterAdmob:" + Str(z->isRVInterAdmob) +
        " isBannerCollapseable:" + Str(z->isBannerCollapseable) + " EnableAdBreak:" + Str(z->EnableAdBreak) +
        " AdBreakTimer:" + ToString(z->AdBreakTimer) +
        " byPassCutomRateUsDialog:" + Str(z->byPassCutomRateUsDialog));
    // Overwrites the facade's ad ids in place, which has to happen before the ad logic below
    // starts using them.
    if (z->isTestModeEnabled) {
      z->AdmobBannerID = z->TestAdmobBannerID;
      z->AdmobBigBannerID = z->TestAdmobBigBannerID;
      z->AdmobOpenAdID = z->TestAdmobOpenAdID;
      z->AdmobInterID = z->TestAdmobInterID;
      z->AdmobRVideoID = z->TestAdmobRVideoID;
      z->AdmobRVInterID = z->TestAdmobRVInterID;
    }
    // Moves the last-shown time back by the fetched interval: with adTimerInter 30, a time of
    // 10:00:00 becomes 09:59:30, so a wait of that length measured from it ends at the original
    // time.
    z->lastAdShownTime = z->lastAdShownTime.AddSeconds(-static_cast<double>(z->adTimerInter));
    log("Setting LAST at Fetch Complete.");
  }
  Zentavo_AppsFlyer::Instance().initAppsFlyer(true);
  if (z) {
    if (z->isRVInterAdmob) z->enabelRVInterAds();
    z->StartOpenAdLogic("Call from Default");
    z->isInternetAvailable();
  }
  // Comes last, so the game's function above still sees the previous ltvData. If the text is empty
  // or malformed, the values set in InitializeFirebase stay in force.
  ApplyLtvJson(LTVjson, "Remote LTV Values Set:");
}

// ----------------------------------------------------------------- getters

int64_t FirebaseManager::getRemoteLong(const std::string& key, int64_t DefaultValue) {
  // Before readiness the caller's default comes back without a warning; an unreadable value also
  // gives that default, but with one. The defaults list is not consulted, unlike in ReadLong.
  if (!_FirebaseOkToUse) return DefaultValue;
  const std::optional<int64_t> v = outside::AnalyticsSdk().GetLong(key);
  if (!v) {
    Debug::LogWarning("Remote value of '" + key + "' cannot be read as a whole number; the default is used.");
    return DefaultValue;
  }
  log("Getting Remote Value for Key: " + key + " Value:" + ToString(static_cast<long long>(*v)));
  return *v;
}

bool FirebaseManager::getRemoteValuebool(const std::string& key, bool DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  const std::optional<bool> v = outside::AnalyticsSdk().GetBool(key);
  // An empty optional means the text is not a bool; a genuine false passes this test and is
  // returned.
  if (!v) {
    Debug::LogWarning("Remote value of '" + key + "' cannot be read as true or false; the default is used.");
    return DefaultValue;
  }
  log("Getting Remote Value for Key: " + key + " Value:" + Str(*v));
  return *v;
}

double FirebaseManager::getValueDouble(const std::string& key, double DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  const std::optional<double> v = outside::AnalyticsSdk().GetDouble(key);
  // Tests for presence, not for zero, so a remote 0.0 is returned as it is.
  if (!v) {
    Debug::LogWarning("Remote value of '" + key + "' cannot be read as a number; the default is used.");
    return DefaultValue;
  }
  log("Getting Remote Value for Key: " + key + " Value:" + ToString(DefaultValue));
  return *v;
}

// Any text counts as a valid string, so there is no unreadable case: once ready, the service's
// answer is returned even if empty, and DefaultValue serves only before that.
std::string FirebaseManager::getValueString(const std::string& key, const std::string& DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  std::string v = outside::AnalyticsSdk().GetString(key);
  log("Getting Remote Value for Key: " + key + " Value:" + DefaultValue);
  return v;
}

bool FirebaseManager::shouldShowOpenAdsBasedOnSessionNo() {
  Zentavo* z = Zentavo::Instance();
  // Without a facade the session counts as 0, which still passes while the threshold is at its
  // initial 0. The threshold itself is included: with 3, session 2 is refused and session 3
  // allowed.
  const int session = z ? z->SDKsessionNumber : 0;
  if (session >= SDKSessionNumberToShowOpenAdFrom) {
    log("Session Check Matched for OpenAds. Should Show OpenAds.");
    return true;
  }
  log("OpenAds are Disabled because of Session Numbers.");
  return false;
}

}  // namespace hunt
