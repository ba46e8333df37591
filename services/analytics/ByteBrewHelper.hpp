#pragma once
// ByteBrewHelper: the gateway to the event-tracking service: custom events,
// level progression, the copies of the analytics manager's ad records, the
// screen context of paid ads, advertisement counters, and the service's own
// remote configuration (the secondary one). Active only when the facade's
// EnableByteBrew is on; one per application, kept across scene loads.
//
//   SetByteBrewData(adDetail, environment, location, subLocation)
//   Custom_Event_ByteBrew(name [, parameters])
//   logLevelProgression, logMaxAdData, logAdmobData, logPowerUpUsage   (gated)
//   LogAdsAnaytics(type, info), LogAdsType(type, info)   paid mediation context
//   LogTotalAdsEventMainMenu()
//   fetchByteBrewRemoteConfig(), setRemoteConfigOnSuccess(callback)

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/time/DateTime.hpp"
#include "platform/outside/tracking/EventTracking.hpp"
#include "services/analytics/FirebaseManager.hpp"

namespace hunt {

class ByteBrewHelper : public Behaviour {
 public:
  using AdType = TrackingAdType;

  static inline Ref<ByteBrewHelper> _Instance;
  static ByteBrewHelper* Instance() { return _Instance.get(); }

  int totalInterestitialAds = 0;
  int totalRewardedVideoAds = 0;
  int currentLevelNumber = -1;
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  DateTime LevelStartTime;
  std::string currentEnvironment;
  std::string currentAdDetail;
  std::string currentLocation;
  std::function<void()> customRemoteValuesMethod;

  // Seconds from LevelStartTime to now.
  double TimeTakenInSeconds() const;

  void Awake() override;
  void Start() override;

  void SetByteBrewData(const std::string& adDetail, const std::string& environment,
                       const std::string& location, const std::string& subLocation);
  void Custom_Event_ByteBrew(const std::string& eventName);
  void Custom_Event_ByteBrew(const std::string& eventName, const TrackingParameters& parameters);
  void logLevelProgression(FirebaseManager::LevelStatus levelStatus, FirebaseManager::LevelType levelType,
                           int LevelNumber, FirebaseManager::LevelFailReason levelFailReason);
  void logMaxAdData(FirebaseManager::AdStatus adStatus, FirebaseManager::AdFormats adFormat,
                    const std::string& placeholderName, const MediationAdInfo* info);
  void logAdmobData(FirebaseManager::AdStatus adStatus, FirebaseManager::AdFormats adFormat,
                    const std::optional<std::string>& placeholderName, const AdValue* value);
  void logPowerUpUsage(FirebaseManager::PowerUpNames PowerUpNameStanderdized,
                       const std::string& powerUpNameAsPerGame);
  void LogAdsAnaytics(AdType type, const MediationAdInfo& info);
  void LogAdsType(AdType type, const MediationAdInfo& info);
  void LogTotalAdsEventMainMenu();
  void AdWatched(FirebaseManager::AdFormats adFormat);
  void AdWatched(AdType type);
  void ResetAds();
  bool isByteBrewInitialized();
  void initializeForiOS() {}
  void log(const std::string& msg);

  // ---- the secondary remote configuration ----
  void fetchByteBrewRemoteConfig();
  Sequence retryConfig();
  void setRemoteConfigOnSuccess(std::function<void()> SuccessMethod);

  // The event-tracking ad type of a format; none for the formats it lacks.
  static std::optional<AdType> TypeOf(FirebaseManager::AdFormats adFormat);

 private:
  // The switch and initialisation gate of the level, ad-copy and power-up
  // records; `message` is what a not-yet-initialised service writes.
  bool Gate(const char* message);
  bool SwitchOn();
  std::string LevelId() const;
  void OnRemoteUpdated();
};

}  // namespace hunt
