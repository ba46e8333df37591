/*
 * Holds the simulated phone's state and passes what changes on to the engine. A reachability
 * change comes either straight from a caller or from a time-sorted schedule, and both routes end
 * in SetReachability, which decides whether a record is written. The schedule is drained at the
 * start of a frame and at the end of a background span. The screen size is not stored here: sizes
 * are read from and written to the engine's ScreenState, and FitToOrientation swaps its sides to
 * agree with the orientation kept here.
 */
#include "platform/device/DeviceSystem.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt {
namespace {

// Frames are at least a millisecond apart; this only absorbs the rounding of
// summed frame times, so a change at 12.5 s lands on the frame at 12.5 s.
constexpr double kTimeTolerance = 1e-6;

// Indexed by the numeric value of ScreenOrientation, so the order must match the enum's
// declaration; ParseScreenOrientation also relies on there being four entries.
constexpr std::string_view kOrientationNames[] = {"Portrait", "PortraitUpsideDown", "LandscapeLeft",
                                                  "LandscapeRight"};

}  // namespace

std::string_view NetworkReachabilityName(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable:
      return "none";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "carrier";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "wifi";
  }
  return "none";
}

std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text) {
  // Compares against the names the function above gives, so each spelling lives in one place. The
  // match is exact: "wifi" parses, "WiFi" gives nullopt.
  for (auto r : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                 NetworkReachability::ReachableViaLocalAreaNetwork}) {
    if (NetworkReachabilityName(r) == text) return r;
  }
  return std::nullopt;
}

std::string_view ScreenOrientationName(ScreenOrientation o) { return kOrientationNames[static_cast<int>(o)]; }

std::optional<ScreenOrientation> ParseScreenOrientation(std::string_view text) {
  for (int i = 0; i < 4; ++i)
    if (kOrientationNames[i] == text) return static_cast<ScreenOrientation>(i);
  return std::nullopt;
}

bool IsPortrait(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

// --------------------------------------------------------------- set-up

DeviceSystem::DeviceSystem() {
  // The device as it starts, but for the screen: its size is the engine's
  // (the same 1280 x 720 until something sets it), and a device made on
  // first use must not undo a size set before it.
  const DeviceSettings defaults;
  platform_ = defaults.platform;
  reachability_ = defaults.network;
  orientation_ = defaults.orientation;
}

// Assigns the fields directly instead of calling SetReachability and SetOrientation, because those
// would write records for what is only the starting state. Clearing the schedule first keeps
// changes from an earlier call out of the new one.
void DeviceSystem::Configure(const DeviceSettings& settings) {
  platform_ = settings.platform;
  reachability_ = settings.network;
  schedule_.clear();
  for (const ReachabilityChange& c : settings.networkChanges) ScheduleReachability(c.at, c.value);
  orientation_ = settings.orientation;
  Engine::current().screen() = ScreenState{settings.width, settings.height};
  // Must come after both the orientation and the size are stored, since it compares them: 1280 x
  // 720 with Portrait becomes 720 x 1280.
  FitToOrientation();
}

// -------------------------------------------------------------- network

void DeviceSystem::SetReachability(NetworkReachability r) {
  // A scheduled change to the value already in force therefore passes without a record.
  if (r == reachability_) return;
  reachability_ = r;
  Engine::current().transcript().Begin("network").Field("value", NetworkReachabilityName(r));
}

void DeviceSystem::ScheduleReachability(double at, NetworkReachability r) {
  // upper_bound finds the first entry strictly later than `at`, which puts a tie behind its
  // equals: with entries at 5, 10, 10 and 12, a new 10 goes in just before the 12.
  const auto after = std::upper_bound(schedule_.begin(), schedule_.end(), at,
                                      [](double t, const ReachabilityChange& c) { return t < c.at; });
  schedule_.insert(after, ReachabilityChange{at, r});
}

// Applies the due entries from the front, which is enough because the schedule is sorted. Each one
// goes through SetReachability, so two changes falling due in the same frame can both leave a
// record. With `now` at 12.4999995, a change at 12.5 already counts as due.
void DeviceSystem::ApplyDueChanges(double now) {
  size_t due = 0;
  while (due < schedule_.size() && schedule_[due].at <= now + kTimeTolerance) {
    SetReachability(schedule_[due].value);
    ++due;
  }
  schedule_.erase(schedule_.begin(), schedule_.begin() + static_cast<std::ptrdiff_t>(due));
}

void DeviceSystem::BeginFrame() {
  if (!schedule_.empty()) ApplyDueChanges(Engine::current().time().realtimeSinceStartup);
}

// --------------------------------------------------------------- screen

int DeviceSystem::width() const { return Engine::current().screen().width; }
int DeviceSystem::height() const { return Engine::current().screen().height; }

void DeviceSystem::SetResolution(int width, int height) {
  if (width < 1 || height < 1) {
    Debug::LogError("Screen size must be at least 1x1, not " + ToString(width) + "x" + ToString(height));
    return;
  }
  Engine::current().screen() = ScreenState{width, height};
}

void DeviceSystem::SetOrientation(ScreenOrientation o) {
  // Also skips the fitting below, so asking for the current orientation leaves a size given to
  // SetResolution as it is.
  if (o == orientation_) return;
  orientation_ = o;
  FitToOrientation();
  Engine::current().transcript().Begin("orientation").Field("value", ScreenOrientationName(o));
}

void DeviceSystem::FitToOrientation() {
  ScreenState& screen = Engine::current().screen();
  // Swaps when portrait is wider than high, or when landscape is not wider than high. A square
  // screen in landscape is swapped too, which changes nothing.
  if (IsPortrait(orientation_) == (screen.width > screen.height)) std::swap(screen.width, screen.height);
}

// ------------------------------------------------------ platform, bridge

void DeviceSystem::ShowToast(std::string_view message, ToastDuration duration) {
  lastToast_.message.assign(message);
  lastToast_.duration = duration;
  lastToast_.shownAt = Engine::current().time().realtimeSinceStartup;
  Engine::current()
      .transcript()
      .Begin("toast")
      .Field("msg", message)
      .Field("duration", duration == ToastDuration::Long ? "long" : "short");
}

void DeviceSystem::CallStatic(std::string_view className, std::string_view method, const Json& args) {
  TranscriptRecord r = Engine::current().transcript().Begin("native");
  r.Field("class", className).Field("method", method);
  // Arguments that are an empty array, or not an array at all, are left out of the record.
  if (args.is_array() && !args.empty()) r.Field("args", args);
}

// ---------------------------------------------------------- application

void DeviceSystem::SetFocus(bool hasFocus) { Engine::current().SetFocus(hasFocus); }

// The order matters: changes due by the end of the span are applied before focus returns, so
// whatever reacts to regaining focus already sees the new link. Going away at 100 s for 30 s, a
// change set for 110 s is applied at 130 s.
void DeviceSystem::Background(double seconds) {
  Engine& engine = Engine::current();
  engine.SetFocus(false);
  engine.PassTimeWithoutFrames(seconds);
  if (!schedule_.empty()) ApplyDueChanges(engine.time().realtimeSinceStartup);
  engine.SetFocus(true);
}

}  // namespace hunt
