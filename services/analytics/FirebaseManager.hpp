#pragma once
// FirebaseManager: the gateway to the analytics service and the primary
// remote configuration. A plain object, made on first use and kept for the
// life of the process (Instance()).
//
//   Analytics records
//     logEvent, logEventWithStringValueParameter, logEventWithIntValueParameter
//     logLevelProgression, logPowerUpUsage, logMaxAdData, logAdmobData
//   Remote configuration
//     InitializeFirebase()            availability check, defaults, fetch, activate, FetchComplete
//     setFirebaseRemoteValuesGameLogicFN(customDefaults, onFetched)
//     getRemoteLong, getRemoteValuebool, getValueDouble, getValueString
//     shouldShowOpenAdsBasedOnSessionNo()
//
// Every record passes three gates: the facade's analytics switch, then (for
// level, power-up and ad records) a copy to the event-tracking helper, then
// readiness (`_FirebaseOkToUse`, raised once the remote defaults are in).
// Service callbacks are brought to the main thread before they touch
// anything.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/outside/adnetwork/AdNetwork.hpp"
#include "platform/outside/analytics/Analytics.hpp"
#include "platform/outside/mediation/Mediation.hpp"
#include "services/analytics/LevelData.hpp"

namespace hunt {

class FirebaseManager {
 public:
  // ---- the enumerations shared with the game and the placements ----
  enum class LevelType {
    Classic = 0,
    Boss = 1,
    Multiplayer = 2,
    Challenge = 3,
    MetaGame = 4,
    Puzzle = 5,
    Mode1 = 6,
    Mode2 = 7,
    Mode3 = 8
  };
  enum class LevelStatus { LevelStart = 0, LevelFailed = 1, LevelComplete = 2, LevelSkip = 3 };
  enum class LevelFailReason {
    NotApplicable = 0,
    OutOfTime = 1,
    OutOfMoves = 2,
    Collided = 3,
    OutOfHealth = 4,
    Points = 5,
    AnimalEscape = 6
  };
  enum class AdFormats {
    Banner = 0,
    MedRect = 1,
    OpenAd = 2,
    Interestitial = 3,
    RewardedVideo = 4,
    RewardedInterestitial = 5
  };
  enum class AdStatus { AdRequest = 0, AdClick = 1, AdPaid = 2 };
  enum class PowerUpNames {
    PowerUp1,
    PowerUp2,
    PowerUp3,
    PowerUp4,
    PowerUp5,
    PowerUp6,
    PowerUp7,
    PowerUp8,
    PowerUp9,
    PowerUp10
  };
  // Enumerators travel as their names.
  static const char* Name(LevelType v);
  static const char* Name(LevelStatus v);
  static const char* Name(LevelFailReason v);
  static const char* Name(AdFormats v);
  static const char* Name(AdStatus v);
  static const char* Name(PowerUpNames v);

  // The one manager of the process; ResetInstance gives a fresh one (tests).
  static FirebaseManager& Instance();
  static void ResetInstance();

  // ---- analytics records ----
  bool _FirebaseOkToUse = false;
  int currentLevelNumber = -1;
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  bool logAdRequests = true;
  bool logBannerAdData = false;
  double LtvDay1Top10 = 0, LtvDay1Top20 = 0, LtvDay1Top30 = 0, LtvDay1Top40 = 0, LtvDay1Top50 = 0;

  bool isFirebaseOkToUse() const { return _FirebaseOkToUse; }
  void logEvent(const std::string& eventName);
  void logEventWithStringValueParameter(const std::string& eventName, const std::string& parameterName,
                                        const std::string& parameterValue);
  void logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                     int parameterValue);
  void logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                           LevelFailReason levelFailReason);
  void logPowerUpUsage(PowerUpNames PowerUpNameStanderdized, const std::string& powerUpNameAsPerGame);
  void logMaxAdData(AdStatus adStatus, AdFormats adFormat, const std::string& placeholderName,
                    const MediationAdInfo* maxAdData);
  void logAdmobData(AdStatus adStatus, AdFormats adFormat, const std::optional<std::string>& placeholderName,
                    const AdValue* admobData);
  // The mediation impression record, sent by the placements before their
  // other paid records, only while ready.
  void logAdImpression(const MediationAdInfo& info);
  void log(const std::string& msg);

  // ---- remote configuration ----
  RemoteDefaults defaults;
  int SDKSessionNumberToShowOpenAdFrom = 0;
  bool canCallStartUpScene = true;
  std::string LTVjson;  // the default LTV JSON until a fetched one arrives
  RootObject ltvData;
  std::function<void(RemoteDefaults&)> customRemoteValuesFuntion;
  std::function<void()> setGameLogicRemoteValuesFuntion;

  // Starts the service once per process; a later request (consent and the
  // tracking answer may both ask) only logs.
  void InitializeFirebase();
  void FetchComplete();
  void setFirebaseRemoteValuesGameLogicFN(std::function<void(RemoteDefaults&)> customRemoteValuesFuntion,
                                          std::function<void()> GameLogicRemoteValuesFuntion);
  void callFirebaseCustomDefaults();
  int64_t getRemoteLong(const std::string& key, int64_t DefaultValue);
  bool getRemoteValuebool(const std::string& key, bool DefaultValue);
  double getValueDouble(const std::string& key, double DefaultValue);
  std::string getValueString(const std::string& key, const std::string& DefaultValue);
  bool shouldShowOpenAdsBasedOnSessionNo();

  // The default LTV JSON text.
  static const char* DefaultLtvJson();

 private:
  FirebaseManager();
  // Gate 1: the facade's analytics switch; false (with its message) when off.
  bool SwitchOn();
  bool ByteBrewOn() const;
  void BuildDefaults();
  bool ApplyLtvJson(const std::string& text, const char* label);
  // Typed reads for FetchComplete: the key's default when the service cannot
  // give the value in that type, with a warning naming the key.
  bool ReadBool(const std::string& key);
  int64_t ReadLong(const std::string& key);
  const RemoteValue* DefaultOf(const std::string& key) const;

  bool initializeRequested_ = false;
};

}  // namespace hunt
