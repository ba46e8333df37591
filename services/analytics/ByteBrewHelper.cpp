/*
 * Sends level, ad and power-up records to the event tracking service and passes on word of its
 * remote configuration updates. logLevelProgression keeps the current level's number, type and
 * start time, and the ad and power-up records that follow carry that level along. Paid ads raise
 * two totals, which level-end records and the main menu summary report. Much of the logging first
 * passes Gate, which needs the facade's switch on and the service initialized. The placement
 * details of the scene-based ad records come from SetByteBrewData, so it has to be called before
 * them.
 */
#include "services/analytics/ByteBrewHelper.hpp"

#include "platform/device/Device.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/facade/FacadeLog.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

using AdStatus = FirebaseManager::AdStatus;
using AdFormats = FirebaseManager::AdFormats;
using LevelStatus = FirebaseManager::LevelStatus;

constexpr const char* kSwitchedOff = "ByteBrew is switched off on the facade (EnableByteBrew).";

// A missing facade counts as switched off.
bool FacadeSwitchOn() {
  Zentavo* z = Zentavo::Instance();
  return z && z->EnableByteBrew;
}

// The facade's placement text is read at the moment of sending, so it must be set before the ad
// record is made; "default" stands in when there is no facade.
std::string Placement() {
  Zentavo* z = Zentavo::Instance();
  return z ? z->Place_Holder_For_ByteBrew : "default";
}

}  // namespace

void ByteBrewHelper::log(const std::string& msg) { Debug::Log("Zentavo BB:: " + msg); }

// Counts from the latest recorded level start, or from Awake while there has been none.
double ByteBrewHelper::TimeTakenInSeconds() const {
  return (DateTime::Now() - LevelStartTime).TotalSeconds();
}

// Formats without a counterpart, such as rewarded interstitials, give no value, and callers then
// leave out the service's ad event while still sending their custom event.
std::optional<ByteBrewHelper::AdType> ByteBrewHelper::TypeOf(AdFormats adFormat) {
  switch (adFormat) {
    case AdFormats::Interestitial:
      return AdType::Interstitial;
    case AdFormats::RewardedVideo:
      return AdType::Reward;
    case AdFormats::Banner:
      return AdType::Banner;
    default:
      return std::nullopt;
  }
}

// When the switch is off, the instance is left unclaimed, which also makes Start return early.
void ByteBrewHelper::Awake() {
  LevelStartTime = DateTime::Now();
  if (!FacadeSwitchOn()) {
    log(kSwitchedOff);
    return;
  }
  if (_Instance && _Instance.get() != this) {
    // A duplicate takes its whole game object with it, not just this component; the first one
    // survives scene changes.
    Destroy(&gameObject());
    return;
  }
  _Instance = this;
  DontDestroyOnLoad(&gameObject());
}

void ByteBrewHelper::Start() {
  // Stops a switched-off helper and a duplicate from initializing the service a second time.
  if (_Instance.get() != this) return;
  outside::TrackingSdk().Initialize();
  // Initialization may not be finished yet at this point; the fetch then tries again by itself.
  fetchByteBrewRemoteConfig();
}

bool ByteBrewHelper::SwitchOn() {
  if (FacadeSwitchOn()) return true;
  log(kSwitchedOff);
  return false;
}

// Asking also starts the initialization when it is missing, yet the answer is still false. The
// event that triggered it is therefore not sent, and later ones pass once the service reports
// ready.
bool ByteBrewHelper::isByteBrewInitialized() {
  if (outside::TrackingSdk().hasInitialized()) return true;
  outside::TrackingSdk().Initialize();
  return false;
}

// The switch is tested first, so that a switched-off helper does not start the service through the
// second test. The message is logged only when the service is not ready.
bool ByteBrewHelper::Gate(const char* message) {
  if (!SwitchOn()) return false;
  if (!isByteBrewInitialized()) {
    FacadeLog(message);
    return false;
  }
  return true;
}

// The values stay in force until the next call. The ad detail becomes the event name in
// LogAdsAnaytics, while the location and environment are sent as parameters.
void ByteBrewHelper::SetByteBrewData(const std::string& adDetail, const std::string& environment,
                                     const std::string& location, const std::string&) {
  currentAdDetail = adDetail;
  currentEnvironment = environment;
  currentLocation = location;
}

void ByteBrewHelper::Custom_Event_ByteBrew(const std::string& eventName) {
  outside::TrackingSdk().CustomEvent(eventName);
}

void ByteBrewHelper::Custom_Event_ByteBrew(const std::string& eventName,
                                           const TrackingParameters& parameters) {
  outside::TrackingSdk().CustomEvent(eventName, parameters);
}

void ByteBrewHelper::logLevelProgression(LevelStatus levelStatus, FirebaseManager::LevelType levelType,
                                         int LevelNumber, FirebaseManager::LevelFailReason levelFailReason) {
  if (!SwitchOn()) return;
  // The level is remembered before the readiness test, so ad records sent later name the right
  // level even if this event itself could not go out.
  currentLevelNumber = LevelNumber;
  currentLevelStatus = FirebaseManager::Name(levelStatus);
  currentLevelType = FirebaseManager::Name(levelType);
  if (!isByteBrewInitialized()) {
    FacadeLog("ByteBrew has issues cannot log Event.");
    return;
  }
  const std::string level = ToString(LevelNumber);
  const std::string type = currentLevelType;
  EventTracking& tracking = outside::TrackingSdk();
  if (levelStatus == LevelStatus::LevelStart) {
    // A start opens a new measuring period: the clock and both totals begin again, so the end
    // record covers this level attempt alone.
    LevelStartTime = DateTime::Now();
    totalInterestitialAds = 0;
    totalRewardedVideoAds = 0;
    tracking.CustomEvent(currentLevelStatus, {{"LevelNo", level}, {"LevelType", type}});
    tracking.ProgressionEvent(ProgressionType::Started, type, level);
    log("LevelProgression: " + currentLevelStatus + " " + type + " " + level);
    return;
  }
  // A level started at 10:00:00 and completed at 10:01:30 reports 90 seconds, together with the
  // ads counted in between.
  const std::string taken = ToString(TimeTakenInSeconds());
  TrackingParameters params = {{"LevelNo", level},
                               {"LevelType", type},
                               {"TimeTaken", taken},
                               {"InterWatched", ToString(totalInterestitialAds)},
                               {"RVWatched", ToString(totalRewardedVideoAds)}};
  // The fail reason argument matters only for a failed level; for other statuses it is ignored.
  if (levelStatus == LevelStatus::LevelFailed)
    params.emplace_back("FailReason", FirebaseManager::Name(levelFailReason));
  tracking.CustomEvent(currentLevelStatus, params);
  // The service's own progression event exists here for failed and completed levels; another
  // status sends just the custom event above.
  if (levelStatus == LevelStatus::LevelFailed)
    tracking.ProgressionEvent(ProgressionType::Failed, type, level);
  if (levelStatus == LevelStatus::LevelComplete)
    tracking.ProgressionEvent(ProgressionType::Completed, type, level);
  log("LevelProgression: " + currentLevelStatus + " " + type + " " + level + " TimeTaken: " + taken +
      " InterWatched: " + ToString(totalInterestitialAds) + " RVWatched: " + ToString(totalRewardedVideoAds));
}

void ByteBrewHelper::logMaxAdData(AdStatus adStatus, AdFormats adFormat, const std::string& placeholderName,
                                  const MediationAdInfo* info) {
  if (!Gate("ByteBrew has issues cannot log Event.")) return;
  EventTracking& tracking = outside::TrackingSdk();
  const std::string level = ToString(currentLevelNumber);
  // A request has no ad behind it yet, so a null info is expected in this branch and is an error
  // only after it.
  if (adStatus == AdStatus::AdRequest) {
    tracking.CustomEvent("AdRequest", {{"LevelNo", level},
                                       {"AdPlatform", "Max"},
                                       {"Currency", "USD"},
                                       {"LevelType", currentLevelType},
                                       {"AdFormat", FirebaseManager::Name(adFormat)}});
    log("Max Request Data Log Successful");
    return;
  }
  if (!info) {
    log("Critical Issue Found, Max Data is Null and AdStatus is not Requesting. Check Integration.");
    return;
  }
  tracking.CustomEvent(FirebaseManager::Name(adStatus), {{"Placeholder", placeholderName},
                                                         {"LevelNo", level},
                                                         {"AdSource", info->networkName},
                                                         {"AdPlatform", "Max"},
                                                         {"AdUnitName", info->adUnitIdentifier},
                                                         {"Currency", "USD"},
                                                         {"Revenue", ToString(info->revenue)},
                                                         {"LevelType", currentLevelType},
                                                         {"AdFormat", FirebaseManager::Name(adFormat)}});
  log("Max Request Data Log Successful");
  // Only a paid ad counts as watched; otherwise a click on the same ad would raise the totals
  // again.
  if (adStatus == AdStatus::AdPaid) {
    AdWatched(adFormat);
    if (const auto type = TypeOf(adFormat)) tracking.AdEvent(*type, placeholderName);
  }
}

void ByteBrewHelper::logAdmobData(AdStatus adStatus, AdFormats adFormat,
                                  const std::optional<std::string>& placeholderName, const AdValue* value) {
  if (!Gate("Bytebrew has issues cannot log Event.")) return;
  // Requests and clicks pass through here without a record; only a payment that brings its value
  // is sent.
  if (adStatus != AdStatus::AdPaid || !value) return;
  // The value arrives in millionths of the currency unit: 2500000 becomes 2.5. The currency is the
  // one named by the value, while the mediation records are marked as USD.
  const float revenue = static_cast<float>(value->valueMicros) / 1000000.0f;
  const std::string placement = placeholderName.value_or("");
  outside::TrackingSdk().CustomEvent("AdPaid", {{"Placeholder", placement},
                                                {"LevelNo", ToString(currentLevelNumber)},
                                                {"AdPlatform", "Admob"},
                                                {"Currency", value->currencyCode},
                                                {"Revenue", ToString(revenue)},
                                                {"LevelType", currentLevelType},
                                                {"AdFormat", FirebaseManager::Name(adFormat)}});
  log("Admob Request Data Log Successful");
  AdWatched(adFormat);
  if (const auto type = TypeOf(adFormat)) outside::TrackingSdk().AdEvent(*type, placement);
}

// Level number and type are those of the latest logLevelProgression call, so that call has to come
// first for the usage to land on the right level.
void ByteBrewHelper::logPowerUpUsage(FirebaseManager::PowerUpNames standard, const std::string& game) {
  if (!Gate("Bytebrew has issues cannot log Event.")) return;
  outside::TrackingSdk().CustomEvent("PowerUpUsed", {{"StandardPowerUpName", FirebaseManager::Name(standard)},
                                                     {"LevelNo", ToString(currentLevelNumber)},
                                                     {"LevelType", currentLevelType},
                                                     {"GamePowerUpName", game}});
}

// Rewarded interstitials are counted with the rewarded videos, and banners change neither total.
void ByteBrewHelper::AdWatched(AdFormats adFormat) {
  if (!SwitchOn()) return;
  if (adFormat == AdFormats::RewardedVideo || adFormat == AdFormats::RewardedInterestitial)
    ++totalRewardedVideoAds;
  if (adFormat == AdFormats::Interestitial) ++totalInterestitialAds;
}

// The same count for callers that hold the service's ad type instead of the analytics format.
void ByteBrewHelper::AdWatched(AdType type) {
  if (!SwitchOn()) return;
  if (type == AdType::Reward) ++totalRewardedVideoAds;
  if (type == AdType::Interstitial) ++totalInterestitialAds;
}

void ByteBrewHelper::ResetAds() {
  totalInterestitialAds = 0;
  totalRewardedVideoAds = 0;
}

// Builds the id from a leading 1 and the stored level number less one, padded to two digits: a
// stored 8 gives "107" and 13 gives "112". From a stored 101 on, the id grows a digit, as in
// "1100".
std::string ByteBrewHelper::LevelId() const {
  return "1" + Format("{0:00}", PlayerPrefs::GetInt("CurrentLevelNo") - 1);
}

// Records a paid mediation ad under the event name set through SetByteBrewData, and counts it as
// watched.
void ByteBrewHelper::LogAdsAnaytics(AdType type, const MediationAdInfo& info) {
  if (!outside::TrackingSdk().hasInitialized()) return;
  const int scene = SceneManager::GetActiveScene().buildIndex();
  // Only the scenes with build index 1 and 2 are recorded. Reordering the scenes in the build
  // would silence these records or attach them to the wrong scene.
  if (scene != 1 && scene != 2) return;
  AdWatched(type);
  outside::TrackingSdk().AdEvent(type, info.networkName, info.adUnitIdentifier, currentLocation,
                                 info.revenue);
  // Banners end with the ad event above; the detailed record is for full-screen ads.
  if (type == AdType::Banner) return;
  TrackingParameters params = {{"ad_type", TrackingAdTypeName(type)},   {"network_name", info.networkName},
                               {"ad_unit_name", info.adUnitIdentifier}, {"sublocation", Placement()},
                               {"location", currentLocation},           {"environment", currentEnvironment}};
  // The level id is added only in scene 2, so records from scene 1 carry none.
  if (scene == 2) params.emplace_back("level_ID", LevelId());
  outside::TrackingSdk().CustomEvent(currentAdDetail, params);
}

// Parallels LogAdsAnaytics with the same scene limits, but names the event after the ad type and
// leaves the totals alone, so that calling both for one ad counts it once.
void ByteBrewHelper::LogAdsType(AdType type, const MediationAdInfo& info) {
  if (!outside::TrackingSdk().hasInitialized()) return;
  const int scene = SceneManager::GetActiveScene().buildIndex();
  if (scene != 1 && scene != 2) return;
  outside::TrackingSdk().AdEvent(type, info.networkName, info.adUnitIdentifier, currentLocation,
                                 info.revenue);
  if (type == AdType::Banner) return;
  TrackingParameters params = {{"ad_type", TrackingAdTypeName(type)},
                               {"network_name", info.networkName},
                               {"ad_unit_name", info.adUnitIdentifier}};
  // The main menu's interstitial record goes without the placement.
  if (!(scene == 1 && type == AdType::Interstitial)) params.emplace_back("sublocation", Placement());
  params.emplace_back("location", currentLocation);
  params.emplace_back("environment", currentEnvironment);
  if (scene == 2) params.emplace_back("level_ID", LevelId());
  // Banners have already returned, so whatever is not an interstitial is filed under the rewarded
  // name.
  outside::TrackingSdk().CustomEvent(type == AdType::Interstitial ? "InterstialAd" : "RewardedAd", params);
}

// The placement serves as the event name. With 3 interstitials and 2 rewarded videos it reports a
// total of 5; the reset comes after sending, so the next summary starts from zero.
void ByteBrewHelper::LogTotalAdsEventMainMenu() {
  outside::TrackingSdk().CustomEvent(Placement(),
                                     {{"total_ads", ToString(totalInterestitialAds + totalRewardedVideoAds)},
                                      {"rewarded", ToString(totalRewardedVideoAds)},
                                      {"interstitial", ToString(totalInterestitialAds)},
                                      {"environment", currentEnvironment}});
  ResetAds();
}

// ----------------------------------------------- secondary remote configuration

void ByteBrewHelper::fetchByteBrewRemoteConfig() {
  if (outside::TrackingSdk().hasInitialized()) {
    log("Fetching Byte Brew Remote Values");
    // The update arrives later, so the handler holds a checked reference in case the helper has
    // been destroyed by then.
    outside::TrackingSdk().RemoteConfigsUpdated(OnMainThread<>([self = Ref<ByteBrewHelper>(this)] {
      if (self) self->OnRemoteUpdated();
    }));
    return;
  }
  log("Remote Failed. Trying Again.");
  // The retry goes on only while the device has a connection. Offline, the chain ends here, and
  // another call to the fetch is needed to resume it.
  if (Device::internetReachability() != NetworkReachability::NotReachable) StartCoroutine(retryConfig());
}

// Each round waits 3 s and makes one attempt, which itself schedules the next round if the service
// is still not ready.
Sequence ByteBrewHelper::retryConfig() {
  co_await WaitForSeconds(3);
  fetchByteBrewRemoteConfig();
}

// Runs the game's own method, which is expected to read the new values; without one, the update is
// only logged.
void ByteBrewHelper::OnRemoteUpdated() {
  log("Byte Brew Update Started");
  if (customRemoteValuesMethod) {
    customRemoteValuesMethod();
  } else {
    log("Bytebrew Remote Values are not Set.");
  }
  log("Byte Brew Update End");
}

// Keeps a single method, so a second call replaces the first. It has to be set before the update
// arrives, because an update that has already been handled is not replayed for it.
void ByteBrewHelper::setRemoteConfigOnSuccess(std::function<void()> SuccessMethod) {
  if (!SwitchOn()) return;
  customRemoteValuesMethod = std::move(SuccessMethod);
}

}  // namespace hunt
