/*
 * Turns level, power-up and ad happenings into analytics events and passes the same facts to
 * ByteBrewHelper. Those records test the facade's switch first, hand over the copy next and test
 * _FirebaseOkToUse last, so the helper is served even while the analytics service is not ready.
 * logLevelProgression stores the level context that the power-up, logMaxAdData and logAdmobData
 * records attach later, so it has to run first for them to carry a real level. Once a paid ad's
 * event is sent, its amount also goes to the facade's updateUserLevelLTV.
 */
#include "services/analytics/FirebaseManager.hpp"

// The manager itself and its analytics records; the remote configuration is
// in FirebaseManagerRemoteConfig.cpp.

#include "platform/engine/text/TextFormat.hpp"
#include "services/analytics/ByteBrewHelper.hpp"
#include "services/facade/FacadeLog.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

// The one manager of the process.
std::unique_ptr<FirebaseManager>& Slot() {
  // Starts out empty; Instance() fills it and ResetInstance() empties it again.
  static std::unique_ptr<FirebaseManager> instance;
  return instance;
}

}  // namespace

// The enumerator's value is the index and nothing checks its range, so the array must keep the
// enum's order and length: Mode3 is 8 and reads k[8], the ninth entry. The same holds for the
// other Name overloads.
const char* FirebaseManager::Name(LevelType v) {
  static constexpr const char* k[] = {"Classic", "Boss",  "Multiplayer", "Challenge", "MetaGame",
                                      "Puzzle",  "Mode1", "Mode2",       "Mode3"};
  return k[static_cast<int>(v)];
}
// logLevelProgression sends these as the event names themselves, so changing a string here changes
// which event is recorded.
const char* FirebaseManager::Name(LevelStatus v) {
  static constexpr const char* k[] = {"LevelStart", "LevelFailed", "LevelComplete", "LevelSkip"};
  return k[static_cast<int>(v)];
}
const char* FirebaseManager::Name(LevelFailReason v) {
  static constexpr const char* k[] = {"NotApplicable", "OutOfTime", "OutOfMoves",  "Collided",
                                      "OutOfHealth",   "Points",    "AnimalEscape"};
  return k[static_cast<int>(v)];
}
const char* FirebaseManager::Name(AdFormats v) {
  static constexpr const char* k[] = {"Banner",        "MedRect",       "OpenAd",
                                      "Interestitial", "RewardedVideo", "RewardedInterestitial"};
  return k[static_cast<int>(v)];
}
// logAdmobData uses these as event names for all three states, while logMaxAdData spells out
// "AdRequest" itself; a change to the first entry has to be made in both places.
const char* FirebaseManager::Name(AdStatus v) {
  static constexpr const char* k[] = {"AdRequest", "AdClick", "AdPaid"};
  return k[static_cast<int>(v)];
}
// The enum gives no numbers, so PowerUp1 counts as 0 and PowerUp10 reads k[9].
const char* FirebaseManager::Name(PowerUpNames v) {
  static constexpr const char* k[] = {"PowerUp1", "PowerUp2", "PowerUp3", "PowerUp4", "PowerUp5",
                                      "PowerUp6", "PowerUp7", "PowerUp8", "PowerUp9", "PowerUp10"};
  return k[static_cast<int>(v)];
}

// The null label keeps this first parse out of the log. It fills ltvData and the LtvDay1 values,
// so they hold the defaults even before InitializeFirebase runs.
FirebaseManager::FirebaseManager() : LTVjson(DefaultLtvJson()) { ApplyLtvJson(LTVjson, nullptr); }

FirebaseManager& FirebaseManager::Instance() {
  auto& slot = Slot();
  // The constructor is private, which rules out std::make_unique here.
  if (!slot) slot.reset(new FirebaseManager());
  return *slot;
}

// Destroys the manager, so a reference kept from an earlier Instance() call must not be used
// afterwards. The next Instance() builds one with default fields, not ready and free to initialize
// again.
void FirebaseManager::ResetInstance() { Slot().reset(); }

void FirebaseManager::log(const std::string& msg) { FacadeLog(msg); }

// ------------------------------------------------------------------ gates

bool FirebaseManager::SwitchOn() {
  Zentavo* z = Zentavo::Instance();
  // Without a facade the switch counts as on, whereas ByteBrewOn answers false in that case.
  if (z && !z->enableFirebaseLogs) {
    log("Firebase Custom Logs are Disabled. No Custom event will be logged.");
    return false;
  }
  return true;
}

bool FirebaseManager::ByteBrewOn() const {
  Zentavo* z = Zentavo::Instance();
  return z && z->EnableByteBrew;
}

// ------------------------------------------------------------------ events

void FirebaseManager::logEvent(const std::string& eventName) {
  if (!SwitchOn()) return;
  // An event that arrives before the service is ready is dropped, not queued for later.
  if (!_FirebaseOkToUse) {
    log("Firebase is not Ready to use for Analytics.");
    return;
  }
  outside::AnalyticsSdk().LogEvent(eventName);
  log("FBEvent Loged: " + eventName);
}

void FirebaseManager::logEventWithStringValueParameter(const std::string& eventName,
                                                       const std::string& parameterName,
                                                       const std::string& parameterValue) {
  if (!SwitchOn()) return;
  if (!_FirebaseOkToUse) {
    log("Firebase is not Ready to use for Analytics.");
    return;
  }
  // With an empty name or value the event still goes out, just without its parameter.
  if (parameterName.empty() || parameterValue.empty()) {
    outside::AnalyticsSdk().LogEvent(eventName);
    return;
  }
  outside::AnalyticsSdk().LogEvent(eventName, {AnalyticsParameter::String(parameterName, parameterValue)});
  log("FBEvent Loged Parameterized: " + eventName + " " + parameterName + " " + parameterValue);
}

void FirebaseManager::logEventWithIntValueParameter(const std::string& eventName,
                                                    const std::string& parameterName, int parameterValue) {
  if (!SwitchOn()) return;
  if (!_FirebaseOkToUse) {
    log("Firebase is not Ready to use for Analytics.");
    return;
  }
  // Only the name is tested: a value of 0 is a real value and is sent.
  if (parameterName.empty()) {
    outside::AnalyticsSdk().LogEvent(eventName);
    return;
  }
  outside::AnalyticsSdk().LogEvent(eventName, {AnalyticsParameter::Long(parameterName, parameterValue)});
  log("FBEvent Loged Parameterized: " + eventName + " " + parameterName + " " + ToString(parameterValue));
}

void FirebaseManager::logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                                          LevelFailReason levelFailReason) {
  // Written ahead of the gates, so the attempt is logged even when no event follows.
  log(std::string("ProgressionEvent::") + Name(levelStatus) + ":" + Name(levelType) + ":" +
      ToString(LevelNumber) + ": " + Name(levelFailReason));
  // The level context follows the game even while analytics is off.
  currentLevelNumber = LevelNumber;
  currentLevelStatus = Name(levelStatus);
  currentLevelType = Name(levelType);
  if (!SwitchOn()) return;
  // The copy must stay above the readiness test, or the helper would lose the level events of the
  // start-up phase.
  if (ByteBrewOn()) {
    if (ByteBrewHelper* b = ByteBrewHelper::Instance())
      b->logLevelProgression(levelStatus, levelType, LevelNumber, levelFailReason);
  }
  if (!_FirebaseOkToUse) {
    log("Firebase has issues cannot log Event.");
    return;
  }
  outside::AnalyticsSdk().LogEvent(Name(levelStatus),
                                   {AnalyticsParameter::String("LevelType", Name(levelType)),
                                    AnalyticsParameter::Long("LevelNo", LevelNumber),
                                    AnalyticsParameter::String("LevelFailReason", Name(levelFailReason))});
}

// The level attached is whatever logLevelProgression stored last; before its first call that is -1
// and "Default".
void FirebaseManager::logPowerUpUsage(PowerUpNames PowerUpNameStanderdized,
                                      const std::string& powerUpNameAsPerGame) {
  if (!SwitchOn()) return;
  log(std::string("PowerUp Used::: ") + Name(PowerUpNameStanderdized) + ":::" + powerUpNameAsPerGame +
      "LevelNo:" + ToString(currentLevelNumber) + "LevelType:" + currentLevelType);
  if (ByteBrewOn()) {
    if (ByteBrewHelper* b = ByteBrewHelper::Instance())
      b->logPowerUpUsage(PowerUpNameStanderdized, powerUpNameAsPerGame);
  }
  if (!_FirebaseOkToUse) {
    log("Firebase has issues cannot log Event.");
    return;
  }
  outside::AnalyticsSdk().LogEvent(
      "PowerUpUsed", {AnalyticsParameter::String("LevelType", currentLevelType),
                      AnalyticsParameter::Long("LevelNo", currentLevelNumber),
                      AnalyticsParameter::String("StandardPowerUpName", Name(PowerUpNameStanderdized)),
                      AnalyticsParameter::String("GamePowerUpName", powerUpNameAsPerGame)});
}

// The helper's copy leaves before the two filters, so logAdRequests and logBannerAdData thin out
// only the analytics events. With the field defaults a banner click reaches the helper and then
// stops at the banner filter, because logBannerAdData starts as false.
void FirebaseManager::logMaxAdData(AdStatus adStatus, AdFormats adFormat, const std::string& placeholderName,
                                   const MediationAdInfo* maxAdData) {
  if (!SwitchOn()) return;
  if (ByteBrewOn()) {
    if (ByteBrewHelper* b = ByteBrewHelper::Instance())
      b->logMaxAdData(adStatus, adFormat, placeholderName, maxAdData);
  }
  if (adStatus == AdStatus::AdRequest && !logAdRequests) {
    log("Not logging ADREQUESTS to FB");
    return;
  }
  // Returning here also skips the LTV update at the end, so a paid banner does not reach it while
  // logBannerAdData is off.
  if (adFormat == AdFormats::Banner && !logBannerAdData) {
    log("Not logging BannerAd Data to FB");
    return;
  }
  if (!_FirebaseOkToUse) {
    log("Firebase has issues cannot log Event.");
    return;
  }
  // A request has no ad behind it yet, so it is handled before the null test and sends "N.A" for
  // source, unit and value.
  if (adStatus == AdStatus::AdRequest) {
    outside::AnalyticsSdk().LogEvent(
        "AdRequest",
        {AnalyticsParameter::String("Placeholder", "N.A"),
         AnalyticsParameter::Long("LevelNo", currentLevelNumber),
         AnalyticsParameter::String("AdSource", "N.A"), AnalyticsParameter::String("AdPlatform", "Max"),
         AnalyticsParameter::String("AdUnitName", "N.A"), AnalyticsParameter::String("Currency", "USD"),
         AnalyticsParameter::String("value", "N.A"), AnalyticsParameter::Long("LevelNo", currentLevelNumber),
         AnalyticsParameter::String("LevelType", currentLevelType),
         AnalyticsParameter::String("AdFormat", Name(adFormat))});
    log("Max Request Data Log Successful");
    return;
  }
  // Only AdClick and AdPaid get this far, and both read the ad info below, so null has to stop
  // here.
  if (!maxAdData) {
    log("Critical Issue Found, Max Data is Null and AdStatus is no Requesting. Check Integration.");
    return;
  }
  outside::AnalyticsSdk().LogEvent(
      Name(adStatus),
      {AnalyticsParameter::String("Placeholder", placeholderName),
       AnalyticsParameter::Long("LevelNo", currentLevelNumber),
       AnalyticsParameter::String("AdSource", maxAdData->networkName),
       AnalyticsParameter::String("AdPlatform", "Max"),
       AnalyticsParameter::String("AdUnitName", maxAdData->adUnitIdentifier),
       AnalyticsParameter::String("Currency", "USD"), AnalyticsParameter::Double("value", maxAdData->revenue),
       AnalyticsParameter::Long("LevelNo", currentLevelNumber),
       AnalyticsParameter::String("LevelType", currentLevelType),
       AnalyticsParameter::String("AdFormat", Name(adFormat))});
  log("Max Ad Data Log Successful");
  // The event carries the revenue as a double, but the LTV gets it rounded to float first, the
  // same precision logAdmobData hands over: 0.1 arrives as about 0.1000000015.
  if (adStatus == AdStatus::AdPaid) {
    if (Zentavo* z = Zentavo::Instance())
      z->updateUserLevelLTV(static_cast<double>(static_cast<float>(maxAdData->revenue)), Name(adFormat));
  }
}

// Unlike logMaxAdData, this applies no request or banner filter: once the switch and readiness
// tests pass, an event goes out for every status and format.
void FirebaseManager::logAdmobData(AdStatus adStatus, AdFormats adFormat,
                                   const std::optional<std::string>& placeholderName,
                                   const AdValue* admobData) {
  if (!SwitchOn()) return;
  if (ByteBrewOn()) {
    if (ByteBrewHelper* b = ByteBrewHelper::Instance())
      b->logAdmobData(adStatus, adFormat, placeholderName, admobData);
  }
  if (!_FirebaseOkToUse) {
    log("Firebase has issues cannot log Event.");
    return;
  }
  // Amount and currency count only for AdPaid with data present. A click, a request or an AdPaid
  // with null data still sends its event, with "N.A" for both, and leaves the LTV alone.
  const bool paid = adStatus == AdStatus::AdPaid && admobData;
  // Micros are millionths of the currency unit, so 2500000 becomes 2.5.
  const float amount = paid ? static_cast<float>(admobData->valueMicros) / 1000000.0f : 0.0f;
  // A missing placeholder goes out as a parameter without a value, which keeps it apart from an
  // empty string. "value" is a number when paid and text otherwise.
  outside::AnalyticsSdk().LogEvent(
      Name(adStatus),
      {placeholderName ? AnalyticsParameter::String("Placeholder", *placeholderName)
                       : AnalyticsParameter::NoValue("Placeholder"),
       AnalyticsParameter::Long("LevelNo", currentLevelNumber), AnalyticsParameter::String("AdSource", "N.A"),
       AnalyticsParameter::String("AdPlatform", "Admob"), AnalyticsParameter::String("AdUnitName", "N.A"),
       AnalyticsParameter::String("Currency", paid ? admobData->currencyCode : "N.A"),
       paid ? AnalyticsParameter::Double("value", amount) : AnalyticsParameter::String("value", "N.A"),
       AnalyticsParameter::Long("LevelNo", currentLevelNumber),
       AnalyticsParameter::String("LevelType", currentLevelType),
       AnalyticsParameter::String("AdFormat", Name(adFormat))});
  if (paid) {
    if (Zentavo* z = Zentavo::Instance()) z->updateUserLevelLTV(static_cast<double>(amount), Name(adFormat));
  }
  log("Admob Ad Data Log Successful");
}

// Readiness is the one gate here: the facade's switch is not read and the helper gets no copy.
void FirebaseManager::logAdImpression(const MediationAdInfo& info) {
  if (!_FirebaseOkToUse) return;
  outside::AnalyticsSdk().LogEvent(
      "ad_impression",
      {AnalyticsParameter::String("ad_platform", "AppLovin"),
       AnalyticsParameter::String("ad_source", info.networkName),
       AnalyticsParameter::String("ad_unit_name", info.adUnitIdentifier),
       AnalyticsParameter::String("ad_format", info.adFormat),
       AnalyticsParameter::Double("value", info.revenue), AnalyticsParameter::String("currency", "USD")});
}

}  // namespace hunt
