#pragma once
// Profile: the simulated device and outside services of a headless run.
//
//   Profile::Parse(text, source)     throws ProfileError naming the key's path
//   Profile::Load(path)              the same from a file
//   Profile{}                        the built-in online world ("{}")
//
// Every key has a default, so "{}" is a fully online world: network on wifi,
// every service answering after its latency, every ad filling, rewards
// earned at the end of an ad. Unknown keys, wrong types and out-of-range
// values are errors that name the key's path and the reason.

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/time/DateTime.hpp"
#include "platform/outside/analytics/RemoteValue.hpp"

namespace hunt {

class ProfileError : public std::runtime_error {
 public:
  ProfileError(std::string source, std::string path, std::string reason);
  const std::string& source() const { return source_; }
  const std::string& path() const { return path_; }  // "ad_network.formats.banner.fill"
  const std::string& reason() const { return reason_; }

 private:
  std::string source_, path_, reason_;
};

enum class NetworkState { None, Carrier, Wifi };
const char* NetworkStateName(NetworkState state);  // "none", "carrier", "wifi"

// When rewarded ads report their reward.
enum class RewardTiming { AtEnd, AfterClose, Never };

struct Profile {
  struct NetworkChange {
    double at = 0;  // seconds of real time since start
    NetworkState network = NetworkState::Wifi;
  };
  struct Device {
    std::string platform = "android";
    DateTime startUtc = DateTime::FromIso8601("2026-01-01T09:00:00Z").value();
    NetworkState network = NetworkState::Wifi;
    std::vector<NetworkChange> networkChanges;
    std::string orientation = "LandscapeLeft";  // or LandscapeRight, Portrait, PortraitUpsideDown
    int screenWidth = 1280;
    int screenHeight = 720;
    bool fullscreenAdsTakeFocus = true;
  };
  enum class Callbacks { Main, OtherThread };
  struct Consent {
    enum class Update { Ok, Error } update = Update::Ok;
    enum class Form { NotRequired, Shown, Error } form = Form::NotRequired;
    bool canRequestAds = true;
    double latency = 0.3;
  };
  struct TrackingAuthorization {
    int status = 3;
  };
  struct Analytics {
    bool dependenciesAvailable = true;
    double latency = 0.5;
    enum class Fetch { Ok, Fail, Cancel, Never } fetch = Fetch::Ok;
    double fetchLatency = 1.0;
    bool activateOk = true;
    std::map<std::string, RemoteValue> remoteValues;
    std::string pushToken = "sim-token";
  };
  struct Tracking {
    bool initializes = true;
    double initLatency = 1.0;
    double updateLatency = 2.0;
    std::map<std::string, std::string> remoteValues;
  };
  struct Attribution {
    int responseCode = 200;
  };
  // One ad format of a provider.
  struct AdFormat {
    double fill = 1.0;              // chance that a load fills (after fail_first)
    int failFirst = 0;              // the first N loads fail
    double loadLatency = 1.0;       // seconds
    int64_t revenueMicros = 10000;  // network provider
    std::string currency = "USD";   // network provider
    double revenue = 0.01;          // mediation provider, US dollars
    bool showFails = false;
  };
  struct Provider {
    bool initializes = true;
    double initLatency = 0.5;
    double adSeconds = 5;
    RewardTiming reward = RewardTiming::AtEnd;
    std::string networkName = "SimNetwork";  // mediation provider
    // interstitial, rewarded, rewarded_interstitial, app_open, banner, mrec
    std::map<std::string, AdFormat> formats;
    const AdFormat& format(const std::string& name) const;
  };
  struct Store {
    enum class Update { Available, None, Error } update = Update::Available;
    bool reviewOk = true;
  };

  Device device;
  Callbacks callbacks = Callbacks::Main;
  Consent consent;
  TrackingAuthorization trackingAuthorization;
  Analytics analytics;
  Tracking tracking;
  Attribution attribution;
  Provider adNetwork;
  Provider mediation;
  Store store;

  static Profile Parse(std::string_view text, std::string_view source = "profile");
  static Profile Load(const std::filesystem::path& path);

  // The ad formats both providers know, in the transcript's names.
  static const std::vector<std::string>& FormatNames();
};

}  // namespace hunt
