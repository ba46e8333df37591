#pragma once
// DeviceSystem: the simulated phone around the application: its network
// link, screen, orientation, sleep setting and platform, and the bridge to
// the platform's own classes (toasts, static calls on named native classes).
// Everything the outside world can see is written to the transcript. Game
// code reaches it through Device, Screen and AndroidJavaClass (Device.hpp);
// the profile and the scenario runner set it up and drive it.
//
//   Set-up
//     Configure(settings)                  the device as it starts; records nothing
//   Network
//     reachability(), SetReachability(r)   `network` record on a change
//     ScheduleReachability(at, r)          from `at` s of real time (background included)
//   Screen
//     width(), height(), SetResolution(w, h)
//     orientation(), SetOrientation(o)     `orientation` record on a change
//     sleepTimeout(), SetSleepTimeout(s)   SleepTimeout::NeverSleep, SystemSetting, or seconds
//   Platform and bridge
//     platform(), SetPlatform(name)        "android" unless set
//     ShowToast(message, duration)         `toast` record
//     CallStatic(class, method, args)      `native` record (args only when there are some)
//   Application
//     SetFocus(hasFocus)                   through the engine (`focus` record, behaviours told)
//     Background(seconds)                  focus lost, time passes without frames, focus gained
//
// Invariants:
//   - Reachability tells the kind of link only, not whether the internet
//     answers: services decide what a link lets through.
//   - Scheduled changes apply in time order (ties in the order given) at the
//     start of the first frame whose real time reached them, before input and
//     everything else in that frame; those that fall inside a Background span
//     apply before focus returns, as a phone would report them on waking.
//   - Turning between portrait and landscape swaps width and height, so the
//     long side is the width in landscape; SetResolution takes sizes as given.
//   - The screen's size is the engine's state (Engine::screen()), which the
//     cameras and the interface pass read; the device only writes it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/ScreenState.hpp"
#include "platform/engine/text/Json.hpp"

namespace hunt {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

// The screen follows the device: the simulated phone always auto-rotates, so
// one set of values serves both.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
using DeviceOrientation = ScreenOrientation;

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

enum class ToastDuration { Short, Long };

// Names as the transcript, profiles and scripts write them.
std::string_view NetworkReachabilityName(NetworkReachability r);  // "none", "carrier", "wifi"
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text);
std::string_view ScreenOrientationName(ScreenOrientation o);  // "LandscapeLeft", ...
std::optional<ScreenOrientation> ParseScreenOrientation(std::string_view text);
bool IsPortrait(ScreenOrientation o);

struct ReachabilityChange {
  double at = 0;  // seconds of real time since start
  NetworkReachability value = NetworkReachability::NotReachable;
};

// The device before the application starts (the profile's "device").
struct DeviceSettings {
  std::string platform = "android";
  NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<ReachabilityChange> networkChanges;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  int width = ScreenState{}.width;  // pixels (1280 x 720); sides swap to suit the orientation
  int height = ScreenState{}.height;
};

class DeviceSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kDevice;

  DeviceSystem();

  void Configure(const DeviceSettings& settings);

  NetworkReachability reachability() const { return reachability_; }
  void SetReachability(NetworkReachability r);
  void ScheduleReachability(double at, NetworkReachability r);

  int width() const;
  int height() const;
  void SetResolution(int width, int height);
  ScreenOrientation orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation o);
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

  const std::string& platform() const { return platform_; }
  void SetPlatform(std::string_view name) { platform_ = name; }
  void ShowToast(std::string_view message, ToastDuration duration);
  // The latest toast, for whatever draws the screen: its text, length and
  // when it came up (real time since start).
  struct Toast {
    std::string message;
    ToastDuration duration = ToastDuration::Short;
    double shownAt = -1;  // none yet
    double seconds() const { return duration == ToastDuration::Long ? 3.5 : 2.0; }
  };
  const Toast& lastToast() const { return lastToast_; }
  void CallStatic(std::string_view className, std::string_view method, const Json& args);

  void SetFocus(bool hasFocus);
  void Background(double seconds);

  void BeginFrame() override;

 private:
  void ApplyDueChanges(double now);
  void FitToOrientation();

  std::string platform_;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<ReachabilityChange> schedule_;  // by time, ties in the order given
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  int sleepTimeout_ = SleepTimeout::SystemSetting;
  Toast lastToast_;
};

}  // namespace hunt
