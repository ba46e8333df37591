#pragma once
// ScriptHost: everything a scenario script asks of the world it drives. The
// script runner speaks only to this interface, so scripts run over the real
// engine (EngineHost) and, in the runner's own tests, over a fake.
//
//   Set-up, before Start (each overrides the command line's default)
//     SetSeed(n)                   the game's random seed
//     SetFps(fps)                  frames per second of the virtual clock
//     SetProfile(profile)          the simulated device and outside services (already validated)
//     PresetPref(key, value)       a stored setting present before the application starts
//   Running
//     Start()                      launch the application: build index 0, then its first frame
//     StartScene(scene)            only that scene, without start-up services, then its first frame
//     Step()                       one frame (nothing once the application has quit)
//     LoadScene(scene)             an in-place load as the game asks for it; returns after the
//                                  frame at whose end it took effect
//     Times()                      frame count, game, unscaled and real time
//     ActiveScene()                build index and name of the active scene
//     TimeScale()                  the current time scale
//     QuitRequested()              the application asked to quit (whether or not it has yet)
//     HasQuit()                    it has quit: Step runs no more frames
//   Objects. PATH is a name, or "A/B/C": the object C whose parent is B whose
//   parent is A, anywhere in the loaded scenes ("/A/B/C": A is a root);
//   inactive objects count; of several matches the first in depth-first
//   order, the persistent scene last. Names are literal ("levels[3]").
//     HasObject(path)              such an object exists
//     IsActiveInHierarchy(path)    it and all its parents are active
//     TextOf(path)                 the text its text widget shows
//     ColorOf(path)                the colour of its graphic (text or image)
//   Input
//     Click(path)                  a button's click listeners; refused unless active and interactable
//     Press(input)                 a named button or key down for exactly one frame
//     Hold(input), Release(input)  down until released
//     SetAxis(name, value, for)    an axis value, for `for` seconds of real time or until set to 0
//     Aim(path)                    turn the player's view camera to look at the object
//   Device and outside world
//     SetNetwork(state)            reachability from now on
//     SetFocus(hasFocus)           the application loses or regains focus
//     Background(seconds)          focus lost, time passes without frames, focus gained
//     SetOrientation(name)         LandscapeLeft, LandscapeRight, Portrait or PortraitUpsideDown
//     Ad(action)                   act on the full-screen ad on screen; refused when none is
//     ClickBanner(format)          the player taps the "banner" or "mrec" on screen, of
//                                  either provider; refused when none is
//   The facade
//     Call(operation, args)        a game-facing operation of the facade, as the game calls it;
//                                  its answer (null when it has none). Each callback it takes
//                                  writes a `callback` record when it runs. Refused when the
//                                  loaded scenes hold no facade
//   State
//     ReadPref(key)                the stored setting (none when absent)
//     WriteState(field, text)      a game-state field ("constant.ModeNo"), text converted to its kind
//     ReadState(field)             its value
//   Records
//     Records()                    the transcript so far (empty before Start)
//     Record(kind, fields)         append a record, as the application would
//
// Every operation after set-up requires Start or StartScene first; the runner
// guarantees it. Refusals carry their reason for the script's report.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/FacadeOperation.hpp"
#include "app/GameState.hpp"
#include "app/Status.hpp"
#include "platform/engine/store/SettingsEvent.hpp"
#include "platform/engine/text/Json.hpp"
#include "platform/math/Color.hpp"
#include "platform/sim/Profile.hpp"

namespace hunt::app {

// A scene by build index, or by name when `name` is not empty.
struct SceneRef {
  int buildIndex = -1;
  std::string name;
  bool byName() const { return !name.empty(); }
  friend bool operator==(const SceneRef&, const SceneRef&) = default;
};

// A named button ("Fire") or, when `key` is set, a key ("Space").
struct InputTarget {
  bool key = false;
  std::string name;
  friend bool operator==(const InputTarget&, const InputTarget&) = default;
};

enum class AdAction { Watch, Close, Click, Fail };
const char* AdActionName(AdAction action);  // "watch", "close", "click", "fail"

struct HostTimes {
  uint64_t frame = 0;
  double gameTime = 0;      // scaled
  double unscaledTime = 0;  // the frames' real time
  double realTime = 0;      // also counting time without frames
};

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
};

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // ---- set-up ----
  virtual void SetSeed(uint64_t seed) = 0;
  virtual void SetFps(double fps) = 0;
  virtual void SetProfile(const Profile& profile) = 0;
  virtual void PresetPref(std::string_view key, const SettingValue& value) = 0;

  // ---- running ----
  virtual Status Start() = 0;
  virtual Status StartScene(const SceneRef& scene) = 0;
  virtual void Step() = 0;
  virtual Status LoadScene(const SceneRef& scene) = 0;
  virtual HostTimes Times() const = 0;
  virtual SceneInfo ActiveScene() const = 0;
  virtual float TimeScale() const = 0;
  virtual bool QuitRequested() const = 0;
  virtual bool HasQuit() const = 0;

  // ---- objects ----
  virtual bool HasObject(std::string_view path) = 0;
  virtual Result<bool> IsActiveInHierarchy(std::string_view path) = 0;
  virtual Result<std::string> TextOf(std::string_view path) = 0;
  virtual Result<Color> ColorOf(std::string_view path) = 0;

  // ---- input ----
  virtual Status Click(std::string_view path) = 0;
  virtual Status Press(const InputTarget& input) = 0;
  virtual Status Hold(const InputTarget& input) = 0;
  virtual Status Release(const InputTarget& input) = 0;
  virtual Status SetAxis(std::string_view name, float value, std::optional<double> seconds) = 0;
  virtual Status Aim(std::string_view path) = 0;

  // ---- device and outside world ----
  virtual Status SetNetwork(NetworkState state) = 0;
  virtual Status SetFocus(bool hasFocus) = 0;
  virtual Status Background(double seconds) = 0;
  virtual Status SetOrientation(std::string_view orientation) = 0;
  virtual Status Ad(AdAction action) = 0;
  virtual Status ClickBanner(std::string_view format) = 0;

  // ---- the facade ----
  virtual Result<Json> Call(const FacadeOperation& operation, const std::vector<CallArg>& args) = 0;

  // ---- state ----
  virtual SettingValue ReadPref(std::string_view key) const = 0;
  virtual Status WriteState(std::string_view field, std::string_view text) = 0;
  virtual Result<GameValue> ReadState(std::string_view field) const = 0;

  // ---- records ----
  virtual const std::vector<Json>& Records() const = 0;
  virtual void Record(std::string_view kind, Json fields) = 0;

 protected:
  // Hosts copy as their own type only, never sliced through this interface.
  ScriptHost() = default;
  ScriptHost(const ScriptHost&) = default;
  ScriptHost& operator=(const ScriptHost&) = default;
};

}  // namespace hunt::app
