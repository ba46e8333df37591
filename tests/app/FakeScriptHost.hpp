/*
 * Stands in for an engine with public members that a test fills in before a script and inspects
 * after it. Step is where frames pass and the clocks move together; StartScene and LoadScene both
 * run one, while Background moves the real clock by itself. Actions the script asks for leave a
 * line of words in calls, and events go through Record into records, stamped with the frame
 * number. A refused action returns its error before it leaves a line in calls, so calls holds what
 * was accepted.
 */
#pragma once
// A ScriptHost with a world of plain values, for the runner's tests: objects
// by path, settings, game state, a scene, a clock of fixed frames, and a
// journal of what the script asked for. onFrame runs inside every frame.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ScriptHost.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt::app::test {

class FakeScriptHost : public ScriptHost {
 public:
  struct Object {
    bool active = true;
    std::string text;
    bool interactable = true;
    std::function<void()> onClick;
  };

  // std::less<> lets find take a string_view path directly, without building a std::string for the
  // lookup.
  std::map<std::string, Object, std::less<>> objects;
  std::map<std::string, SettingValue, std::less<>> prefs;
  GameState state;
  SceneInfo scene{0, "Startup"};
  std::vector<SceneInfo> buildScenes{{0, "Startup"}, {1, "MainMenu"}, {2, "GamePlay"}};
  float timeScale = 1;
  bool quitRequested = false;
  bool quit = false;
  bool adOnScreen = false;
  double fps = 60;
  uint64_t seed = 1;
  bool started = false;
  HostTimes times;
  std::vector<Json> records;
  std::vector<std::string> calls;               // what the script asked for, in words
  std::map<std::string, std::string> refusals;  // verb -> the reason the host refuses it
  std::function<void(FakeScriptHost&)> onFrame;
  // Kept apart from objects: ColorOf looks here alone, so a path in objects without an entry here
  // has no colour to report.
  std::map<std::string, Color, std::less<>> colors;  // the objects that have a graphic
  std::map<std::string, Json, std::less<>> answers;  // facade operation -> its answer (default null)
  bool bannerOnScreen = false;

  // Lets a test add a log line as the game would, usually from onFrame, so that it carries the
  // current frame number.
  void Log(const std::string& msg) { Record("log", {{"level", "info"}, {"msg", msg}}); }

  // ---- set-up ----
  void SetSeed(uint64_t s) override { seed = s; }
  void SetFps(double f) override { fps = f; }
  void SetProfile(const Profile&) override { calls.push_back("profile"); }
  void PresetPref(std::string_view key, const SettingValue& value) override {
    prefs[std::string(key)] = value;
  }

  // ---- running ----
  Status Start() override { return StartScene(SceneRef{0, {}}); }
  Status StartScene(const SceneRef& s) override {
    // The lookup comes first so that an unknown scene leaves started, the active scene and the
    // records as they were.
    const SceneInfo* found = Scene(s);
    if (!found) return Status::Error("no such scene");
    started = true;
    scene = *found;
    // Recorded before the first Step, so on a new host the scene record carries frame 0 and
    // anything onFrame records next carries frame 1.
    Record("scene", {{"call", "loaded"}, {"index", scene.buildIndex}, {"name", scene.name}});
    Step();
    return {};
  }
  void Step() override {
    // After the quit frame the clocks stand still and onFrame is not called again, which also
    // keeps the quit record from being written twice.
    if (quit) return;
    ++times.frame;
    times.unscaledTime += 1 / fps;
    times.realTime += 1 / fps;
    // Game time alone follows timeScale: at 50 fps and a scale of 0.5 a frame adds 0.02 s to the
    // other two clocks and 0.01 s here; a scale of 0 freezes it.
    times.gameTime += timeScale / fps;
    // Runs after the clocks have moved and before the quit check, so a hook sees the new frame's
    // times and a quit it requests takes effect in this same frame.
    if (onFrame) onFrame(*this);
    if (quitRequested) {
      quit = true;
      // Null is not an object, so Record adds no fields and the record holds just f and k.
      Record("quit", nullptr);
    }
  }
  Status LoadScene(const SceneRef& s) override {
    const SceneInfo* found = Scene(s);
    if (!found) return Status::Error("no such scene");
    // The frame runs before the switch, so onFrame still sees the old scene as active. No scene
    // record is written here, unlike in StartScene.
    Step();
    scene = *found;
    return {};
  }
  HostTimes Times() const override { return times; }
  SceneInfo ActiveScene() const override { return scene; }
  float TimeScale() const override { return timeScale; }
  bool QuitRequested() const override { return quitRequested; }
  bool HasQuit() const override { return quit; }

  // ---- objects ----
  bool HasObject(std::string_view path) override { return objects.find(path) != objects.end(); }
  Result<bool> IsActiveInHierarchy(std::string_view path) override {
    auto it = objects.find(path);
    if (it == objects.end()) return Result<bool>::Error("no object '" + std::string(path) + "'");
    // The object's own flag is the whole answer; the paths above it are not looked at, so a test
    // sets the flag on each object it asks about.
    return it->second.active;
  }
  Result<std::string> TextOf(std::string_view path) override {
    auto it = objects.find(path);
    if (it == objects.end()) return Result<std::string>::Error("no object '" + std::string(path) + "'");
    return it->second.text;
  }
  Result<Color> ColorOf(std::string_view path) override {
    auto it = colors.find(path);
    if (it == colors.end()) return Result<Color>::Error("'" + std::string(path) + "' has no text or image");
    return it->second;
  }

  // ---- input ----
  Status Click(std::string_view path) override {
    if (Status r = Refusal("click"); !r.ok()) return r;
    auto it = objects.find(path);
    if (it == objects.end()) return Status::Error("no object '" + std::string(path) + "'");
    // A click on an inactive or disabled object is an error and leaves no line in calls.
    if (!it->second.active || !it->second.interactable) return Status::Error("the button is not clickable");
    // Noted before onClick runs, so whatever the handler adds to calls comes after the click that
    // caused it.
    calls.push_back("click " + std::string(path));
    if (it->second.onClick) it->second.onClick();
    return {};
  }
  Status Press(const InputTarget& t) override { return Did("press", t); }
  Status Hold(const InputTarget& t) override { return Did("hold", t); }
  Status Release(const InputTarget& t) override { return Did("release", t); }
  Status SetAxis(std::string_view name, float value, std::optional<double> s) override {
    if (Status r = Refusal("axis"); !r.ok()) return r;
    // A duration appends " for " and the seconds; without one the entry ends at the value.
    calls.push_back("axis " + std::string(name) + " " + ToString(value) + (s ? " for " + ToString(*s) : ""));
    return {};
  }
  Status Aim(std::string_view path) override {
    if (Status r = Refusal("aim"); !r.ok()) return r;
    if (!HasObject(path)) return Status::Error("no object '" + std::string(path) + "'");
    calls.push_back("aim " + std::string(path));
    return {};
  }

  // ---- device and outside world ----
  Status SetNetwork(NetworkState s) override {
    if (Status r = Refusal("network"); !r.ok()) return r;
    calls.push_back(std::string("network ") + NetworkStateName(s));
    return {};
  }
  Status SetFocus(bool hasFocus) override {
    if (Status r = Refusal("focus"); !r.ok()) return r;
    calls.push_back(hasFocus ? "focus gained" : "focus lost");
    return {};
  }
  Status Background(double seconds) override {
    if (Status r = Refusal("background"); !r.ok()) return r;
    calls.push_back("background " + ToString(seconds));
    // Frames, unscaled time and game time stay put: after 10 s in the background only realTime is
    // 10 s further on.
    times.realTime += seconds;
    return {};
  }
  Status SetOrientation(std::string_view o) override {
    if (Status r = Refusal("orientation"); !r.ok()) return r;
    calls.push_back("orientation " + std::string(o));
    return {};
  }
  Status Ad(AdAction action) override {
    if (!adOnScreen) return Status::Error("no full-screen ad is on screen");
    // The ad is used up by the action, so a second one fails until the test sets adOnScreen again.
    // Refusals are not consulted here.
    adOnScreen = false;
    calls.push_back(std::string("ad ") + AdActionName(action));
    return {};
  }

  Status ClickBanner(std::string_view format) override {
    // Unlike a full-screen ad, the banner stays up after a click and can be clicked again.
    if (!bannerOnScreen) return Status::Error("no banner is on screen");
    calls.push_back("banner click " + std::string(format));
    return {};
  }

  // ---- the facade ----
  Result<Json> Call(const FacadeOperation& operation, const std::vector<CallArg>& args) override {
    if (Status r = Refusal("call"); !r.ok()) return r;
    calls.push_back("call " + std::string(operation.name) + " " + DumpJson(ArgsJson(operation, args)));
    // The operation's callbacks are all recorded at once, in their listed order and in the calling
    // frame, before the answer is returned.
    for (std::string_view callback : operation.callbacks)
      Record("callback", {{"name", std::string(operation.name)}, {"callback", std::string(callback)}});
    auto it = answers.find(operation.name);
    return it == answers.end() ? Json(nullptr) : it->second;
  }

  // ---- state ----
  SettingValue ReadPref(std::string_view key) const override {
    auto it = prefs.find(key);
    // An unset key gives a default SettingValue, not an error.
    return it == prefs.end() ? SettingValue{} : it->second;
  }
  Status WriteState(std::string_view field, std::string_view text) override {
    return state.Write(field, text);
  }
  Result<GameValue> ReadState(std::string_view field) const override { return state.Read(field); }

  // ---- records ----
  const std::vector<Json>& Records() const override { return records; }
  void Record(std::string_view kind, Json fields) override {
    Json r = {{"f", times.frame}, {"k", std::string(kind)}};
    if (fields.is_object()) {
      // The caller's fields are laid over the stamp, so a field named f or k would replace the
      // frame or the kind.
      for (auto& [k, v] : fields.items()) r[k] = v;
    }
    records.push_back(std::move(r));
  }

 private:
  // The result points into buildScenes and holds until that vector changes, so onFrame must leave
  // the list alone while LoadScene is between its lookup and its copy. Null means no match.
  const SceneInfo* Scene(const SceneRef& s) const {
    for (const SceneInfo& i : buildScenes) {
      if (s.byName() ? i.name == s.name : i.buildIndex == s.buildIndex) return &i;
    }
    return nullptr;
  }
  // The key is the verb the caller passes, such as "click" or "axis". A verb without an entry
  // gives an ok Status, and the caller goes on.
  Status Refusal(const std::string& verb) const {
    auto it = refusals.find(verb);
    return it == refusals.end() ? Status{} : Status::Error(it->second);
  }
  Status Did(const char* verb, const InputTarget& t) {
    if (Status r = Refusal(verb); !r.ok()) return r;
    // A key target reads as "press key " and its name, another as "press " and its name, so a test
    // can tell the two apart.
    calls.push_back(std::string(verb) + (t.key ? " key " : " ") + t.name);
    return {};
  }
};

}  // namespace hunt::app::test
