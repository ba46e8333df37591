/*
 * Wraps one Engine for callers that drive it from outside. Presets are gathered first; Launch then
 * opens the store, writes them into it, builds the engine and runs the first frame, and later
 * frames come from Step and LoadScene. Between frames callers find objects by path, read widgets,
 * click, send input, aim and change the simulated device and ads. Before a launch `engine_` is
 * null: Find gives nothing, and input, ad and device calls answer with an error. Once the
 * afterFrame hook returns false no further frame runs, but the engine can still be read.
 */
#include "app/EngineHost.hpp"

#include <cmath>
#include <exception>

#include "platform/device/DeviceSystem.hpp"
#include "platform/engine/core/Camera.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/kits/ViewController.hpp"
#include "platform/outside/OutsideBinding.hpp"
#include "platform/sim/OutsideWorld.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt::app {
namespace {

std::string Describe(const SceneRef& scene) {
  return scene.byName() ? "no scene named '" + scene.name + "' in the build"
                        : "no scene with build index " + ToString(scene.buildIndex) + " in the build";
}

// The path's names, root side first. A leading "/" anchors the first name at
// a root object.
struct PathNames {
  // Views into the caller's path, valid only as long as that text is.
  std::vector<std::string_view> names;
  bool anchored = false;
};

// "/Canvas/Menu/Play" gives three names and the anchor, "Menu/Play" two names without it. Even an
// empty path gives one empty name, so `names.back()` in Search has something to return.
PathNames SplitPath(std::string_view path) {
  PathNames p;
  if (!path.empty() && path.front() == '/') {
    p.anchored = true;
    path.remove_prefix(1);
  }
  size_t from = 0;
  while (true) {
    const size_t slash = path.find('/', from);
    p.names.push_back(
        path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }
  return p;
}

// Whether `o` and its ancestors carry the path's names, last name on `o`.
bool EndsWith(const GameObject& o, const PathNames& p) {
  const GameObject* at = &o;
  // The test comes before the decrement because an unsigned index cannot drop below zero: three
  // names are visited as 2, 1, 0.
  for (size_t i = p.names.size(); i-- > 0;) {
    if (!at || at->name() != p.names[i]) return false;
    // The climb stops at the first name, which leaves `at` on the object that carries it. The
    // anchor test below asks whether that one is a root; a further step up would ask about its
    // parent.
    if (i > 0) at = at->parent();
  }
  return !p.anchored || at->parent() == nullptr;
}

// Goes depth first, an object before its children, and the first match wins. When several objects
// fit a short path, a longer one is needed to reach a later one.
GameObject* Search(GameObject& o, const PathNames& p) {
  if (o.name() == p.names.back() && EndsWith(o, p)) return &o;
  for (size_t i = 0; i < o.childCount(); ++i) {
    if (GameObject* found = Search(*o.child(i), p)) return found;
  }
  return nullptr;
}

}  // namespace

EngineHost::EngineHost(EngineHostOptions options) : options_(std::move(options)) {
  // With an empty registry in place of null, Launch answers that there is no such scene instead of
  // following a null pointer.
  if (!options_.scenes) options_.scenes = std::make_shared<SceneRegistry>();
}

EngineHost::~EngineHost() {
  // The engine flushes its settings on the way out: before their folder goes.
  engine_.reset();
  tempFolder_.reset();
}

// A key set twice keeps its place and takes the newer value. Presets reach the store in Launch, so
// one added after that does not change the running game's settings.
void EngineHost::PresetPref(std::string_view key, const SettingValue& value) {
  for (auto& [k, v] : presets_) {
    if (k == key) {
      v = value;
      return;
    }
  }
  presets_.emplace_back(std::string(key), value);
}

// ---------------------------------------------------------------- running

SettingsStore EngineHost::OpenStore() {
  switch (options_.store) {
    case EngineHostOptions::Store::Memory:
      return SettingsStore::InMemory();
    case EngineHostOptions::Store::Folder:
      return SettingsStore::Open(options_.folder);
    case EngineHostOptions::Store::TempFolder:
      // Held by the host and not by this call, because the folder must last as long as the store
      // inside it.
      tempFolder_ = TempFolder::Make("hunt-run-");
      return SettingsStore::Open(tempFolder_->path());
  }
  // Reached only by a value outside the enumeration.
  return SettingsStore::InMemory();
}

Status EngineHost::Launch(const SceneRef& scene) {
  // The engine stays in place after the application quits, so a quit does not free the host for a
  // second launch.
  if (engine_) return Status::Error("the application is already running");
  const SceneDefinition* definition =
      scene.byName() ? options_.scenes->Find(scene.name) : options_.scenes->Find(scene.buildIndex);
  // Refused before the store is opened, so a wrong scene name creates no temporary folder.
  if (!definition) return Status::Error(Describe(scene));
  try {
    SettingsStore store = OpenStore();
    // Written before the engine exists, so code that runs at start-up already reads them. A
    // variant holds one type at a time, so at most one of the three lines writes; an empty value
    // writes nothing.
    for (const auto& [key, value] : presets_) {
      if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
      if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
      if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
    }
    EngineOptions options;
    options.fps = options_.fps;
    options.seed = options_.seed;
    options.startUtc = options_.profile.device.startUtc;
    options.scenes = options_.scenes;
    engine_ = std::make_unique<Engine>(std::move(options), std::move(store));
    engine_->transcript().SetSink(options_.transcriptSink);
    engine_->transcript().SetKeepInMemory(true);  // the script's checks read them
    // The device and the outside services, from the profile; the services
    // are handed the simulated world as their SDKs.
    OutsideWorld& world = engine_->System<OutsideWorld>();
    // The order matters: the world takes its profile first, then the services are bound to it, and
    // only then is the scene loaded whose code may call them.
    world.Configure(options_.profile, options_.seed);
    engine_->System<OutsideBinding>().Bind(world);
    if (scene.byName()) {
      engine_->LoadFirstScene(scene.name);
    } else {
      engine_->LoadFirstScene(scene.buildIndex);
    }
  } catch (const std::exception& e) {
    return Status::Error(e.what());
  }
  RunFrame();
  // The start-up's settings are on disk before the script goes on (later
  // frames hand theirs to the store's writer thread and do not wait).
  engine_->store().Flush();
  return {};
}

Status EngineHost::Start() { return Launch(SceneRef{0, {}}); }

Status EngineHost::StartScene(const SceneRef& scene) {
  // Start-up services join Start only; a single scene runs without them.
  return Launch(scene);
}

void EngineHost::Step() {
  if (engine_) RunFrame();
}

void EngineHost::RunFrame() {
  // `ended_` is never reset, so after the hook's first false each later Step does nothing. The
  // callers make sure that there is an engine.
  if (ended_) return;
  engine_->Step();
  if (options_.afterFrame && !options_.afterFrame(*engine_)) ended_ = true;
}

Status EngineHost::LoadScene(const SceneRef& scene) {
  if (!engine_) return Status::Error("the application is not running");
  if (engine_->hasQuit()) return Status::Error("the application has quit");
  // Looked up first, so an unknown scene gives an error without a frame being run.
  const SceneDefinition* definition =
      scene.byName() ? options_.scenes->Find(scene.name) : options_.scenes->Find(scene.buildIndex);
  if (!definition) return Status::Error(Describe(scene));
  // As the game asks for it: the load takes effect at the end of this frame.
  if (scene.byName()) {
    SceneManager::LoadScene(scene.name);
  } else {
    SceneManager::LoadScene(scene.buildIndex);
  }
  // Running that frame here means the caller finds the new scene on return, unless the hook has
  // already ended the run and no frame happens.
  RunFrame();
  return {};
}

HostTimes EngineHost::Times() const {
  if (!engine_) return {};
  const TimeState& t = engine_->time();
  // Filled by position, so the order here has to match the members of HostTimes.
  return {t.frameCount, t.time, t.unscaledTime, t.realtimeSinceStartup};
}

SceneInfo EngineHost::ActiveScene() const {
  if (!engine_) return {};
  const SceneData& s = engine_->scenes().activeData();
  return {s.buildIndex, s.name};
}

float EngineHost::TimeScale() const { return engine_ ? engine_->time().timeScale : 1.0f; }

// True from the request on, while HasQuit waits until the engine has really quit. HasQuit also
// counts a stop by the afterFrame hook, which this one leaves out, so a loop that watches HasQuit
// ends in both cases.
bool EngineHost::QuitRequested() const { return engine_ && (engine_->quitRequested() || engine_->hasQuit()); }

bool EngineHost::HasQuit() const { return engine_ && (engine_->hasQuit() || ended_); }

// ---------------------------------------------------------------- objects

GameObject* EngineHost::Find(std::string_view path) {
  // Without this check an empty path would become one empty name and match an object that has no
  // name.
  if (!engine_ || path.empty()) return nullptr;
  const PathNames p = SplitPath(path);
  // Loaded scenes in load order, the persistent scene last.
  for (GameObject* root : GameObject::AllRootObjects()) {
    // Each call walks the trees anew and keeps nothing, so an object created or destroyed since
    // the last call is taken into account.
    if (GameObject* found = Search(*root, p)) return found;
  }
  return nullptr;
}

Result<bool> EngineHost::IsActiveInHierarchy(std::string_view path) {
  const GameObject* o = Find(path);
  // A missing object is an error and an inactive one a plain false, so a caller can tell a wrong
  // path from a hidden screen.
  if (!o) return Result<bool>::Error("no object '" + std::string(path) + "' in the loaded scenes");
  return o->activeInHierarchy();
}

// ------------------------------------------------------- input, widgets, device, ads

Result<std::string> EngineHost::TextOf(std::string_view path) {
  const GameObject* o = Find(path);
  if (!o) return Result<std::string>::Error("no object '" + std::string(path) + "' in the loaded scenes");
  // There is no check for activity, unlike in Click: the text of a hidden object can be read too.
  const Text* text = o->GetComponent<Text>();
  if (!text) return Result<std::string>::Error("'" + std::string(path) + "' has no text");
  return text->text();
}

Result<Color> EngineHost::ColorOf(std::string_view path) {
  const GameObject* o = Find(path);
  if (!o) return Result<Color>::Error("no object '" + std::string(path) + "' in the loaded scenes");
  const Graphic* graphic = o->GetComponent<Graphic>();
  if (!graphic) return Result<Color>::Error("'" + std::string(path) + "' has no text or image");
  return graphic->color();
}

Status EngineHost::Click(std::string_view path) {
  GameObject* o = Find(path);
  if (!o) return Status::Error("no object '" + std::string(path) + "' in the loaded scenes");
  // The checks go from the object to its state so that each refusal gets its own message; a false
  // from the button itself is reported as disabled. None of them asks whether something covers the
  // button, so Autoplayer::Act holds its own taps back while an ad is up.
  Button* button = o->GetComponent<Button>();
  if (!button) return Status::Error("'" + std::string(path) + "' has no button");
  if (!o->activeInHierarchy())
    return Status::Error("'" + std::string(path) + "' is not active in the hierarchy");
  if (!button->interactable())
    return Status::Error("the button '" + std::string(path) + "' is not interactable");
  if (!button->Click()) return Status::Error("the button '" + std::string(path) + "' is disabled");
  return {};
}

Status EngineHost::Input(const InputTarget& target, InputEdge edge) {
  if (!engine_) return Status::Error("the application is not running");
  ScriptedInput& input = engine_->System<InputSystem>().scripted();
  // A key's name is parsed and may be refused. A button's name is passed on unchecked, so success
  // does not tell that anything in the game listens to it.
  if (target.key) {
    const std::optional<KeyCode> key = ParseKeyCode(target.name);
    if (!key) return Status::Error("no key named '" + target.name + "'");
    switch (edge) {
      case InputEdge::Press:
        input.PressKey(*key);
        break;
      case InputEdge::Hold:
        input.HoldKey(*key);
        break;
      case InputEdge::Release:
        input.ReleaseKey(*key);
        break;
    }
  } else {
    switch (edge) {
      case InputEdge::Press:
        input.Press(target.name);
        break;
      case InputEdge::Hold:
        input.Hold(target.name);
        break;
      case InputEdge::Release:
        input.Release(target.name);
        break;
    }
  }
  return {};
}

Status EngineHost::Press(const InputTarget& input) { return Input(input, InputEdge::Press); }
Status EngineHost::Hold(const InputTarget& input) { return Input(input, InputEdge::Hold); }
Status EngineHost::Release(const InputTarget& input) { return Input(input, InputEdge::Release); }

Status EngineHost::SetAxis(std::string_view name, float value, std::optional<double> seconds) {
  if (!engine_) return Status::Error("the application is not running");
  ScriptedInput& input = engine_->System<InputSystem>().scripted();
  // Zero seconds still counts as a given duration; only a missing one selects the form without it.
  if (seconds) {
    input.SetAxis(name, value, *seconds);
  } else {
    input.SetAxis(name, value);
  }
  return {};
}

Status EngineHost::Aim(std::string_view path) {
  if (!engine_) return Status::Error("the application is not running");
  const GameObject* target = Find(path);
  if (!target) return Status::Error("no object '" + std::string(path) + "' in the loaded scenes");
  // The position is read once, so a moving target has to be aimed at again to be followed.
  return AimAt(target->transform().position());
}

Status EngineHost::AimAt(Vector3 point) {
  if (!engine_) return Status::Error("the application is not running");
  Camera* camera = Camera::main();
  if (!camera) return Status::Error("there is no main camera to aim with");
  // Through the rig's view controller when the camera has one, so the aim
  // holds on later frames instead of being turned back by the controller.
  if (ViewController* view = camera->GetComponentInParent<ViewController>()) {
    view->LookAt(point);
  } else {
    camera->transform().LookAt(point);
  }
  // Hands the turned transforms to physics at once, so a ray cast before the next physics step
  // does not work with the old direction.
  Physics::SyncTransforms();
  return {};
}

Status EngineHost::SetNetwork(NetworkState state) {
  if (!engine_) return Status::Error("the application is not running");
  // Indexed by the enumeration's value, so the entries must stand in the order of NetworkState,
  // and a new state needs its own entry or the lookup runs past the end.
  static constexpr NetworkReachability kReach[] = {NetworkReachability::NotReachable,
                                                   NetworkReachability::ReachableViaCarrierDataNetwork,
                                                   NetworkReachability::ReachableViaLocalAreaNetwork};
  engine_->System<DeviceSystem>().SetReachability(kReach[static_cast<int>(state)]);
  return {};
}

Status EngineHost::SetOrientation(std::string_view orientation) {
  if (!engine_) return Status::Error("the application is not running");
  const std::optional<ScreenOrientation> o = ParseScreenOrientation(orientation);
  // An unknown name is refused before the device is touched, so the present orientation stays.
  if (!o) return Status::Error("no orientation named '" + std::string(orientation) + "'");
  engine_->System<DeviceSystem>().SetOrientation(*o);
  return {};
}

Status EngineHost::Ad(AdAction action) {
  if (!engine_) return Status::Error("the application is not running");
  FullScreenAdControl* ad = engine_->System<OutsideWorld>().fullScreenAdOnScreen();
  if (!ad) return Status::Error("no full-screen ad is on screen");
  // The ad itself decides whether it takes an action, and a false from it becomes an error that
  // names the action.
  bool done = false;
  switch (action) {
    case AdAction::Watch:
      done = ad->Watch();
      break;
    case AdAction::Close:
      done = ad->Close();
      break;
    case AdAction::Click:
      done = ad->Click();
      break;
    case AdAction::Fail:
      done = ad->Fail();
      break;
  }
  if (!done) return Status::Error(std::string("the ad on screen refused '") + AdActionName(action) + "'");
  return {};
}

Status EngineHost::ClickBanner(std::string_view format) {
  if (!engine_) return Status::Error("the application is not running");
  if (!engine_->System<OutsideWorld>().ClickBanner(std::string(format)))
    return Status::Error(format == "mrec" ? "no medium rectangle is on screen" : "no banner is on screen");
  return {};
}

// ------------------------------------------------------- the facade

Result<Json> EngineHost::Call(const FacadeOperation& operation, const std::vector<CallArg>& args) {
  if (!engine_) return Result<Json>::Error("the application is not running");
  Zentavo* facade = Zentavo::Instance();
  if (!facade) return Result<Json>::Error("no facade in the loaded scenes");
  // Each callback tells that it ran, as the game's own would act.
  const FacadeOperation::CallbackFor callbackFor =
      [this, name = std::string(operation.name)](std::string_view callback) -> FacadeOperation::Callback {
    // Both names are copied into the closure because a callback may run long after this call, when
    // the views it came from are gone. The host is held by pointer and must outlive the callbacks.
    return [this, name, callback = std::string(callback)] {
      Record("callback", {{"name", name}, {"callback", callback}});
    };
  };
  // An operation that throws, for instance over its arguments, becomes an error result and does
  // not end the caller's script.
  try {
    return operation.invoke(*facade, args, callbackFor);
  } catch (const std::exception& e) {
    return Result<Json>::Error(e.what());
  }
}

// ------------------------------------------------------- focus

Status EngineHost::SetFocus(bool hasFocus) {
  if (!engine_) return Status::Error("the application is not running");
  engine_->System<DeviceSystem>().SetFocus(hasFocus);
  return {};
}

Status EngineHost::Background(double seconds) {
  if (!engine_) return Status::Error("the application is not running");
  engine_->System<DeviceSystem>().Background(seconds);
  return {};
}

// ---------------------------------------------------------------- state

SettingValue EngineHost::ReadPref(std::string_view key) const {
  // Before a launch there is no store yet, so the answer comes from the presets that Launch would
  // write.
  if (!engine_) {
    for (const auto& [k, v] : presets_) {
      if (k == key) return v;
    }
    return {};
  }
  const SettingsStore& store = engine_->store();
  if (!store.HasKey(key)) return {};
  // The store answers a getter of another type with its fallback: two
  // different fallbacks tell the type.
  if (store.GetInt(key, 0) == store.GetInt(key, 1)) return store.GetInt(key);
  const float f = store.GetFloat(key, 0);
  // NaN is not equal even to itself, so a stored NaN would fail the comparison and be taken for
  // text without its own test.
  if (f == store.GetFloat(key, 1) || std::isnan(f)) return f;
  return store.GetString(key);
}

Status EngineHost::WriteState(std::string_view field, std::string_view text) {
  // Goes straight to the hooks from the options, with no check for a running engine here.
  return options_.gameState.Write(field, text);
}

Result<GameValue> EngineHost::ReadState(std::string_view field) const {
  return options_.gameState.Read(field);
}

// ---------------------------------------------------------------- records

const std::vector<Json>& EngineHost::Records() const {
  // Static, so that the returned reference stays valid when there is no engine. With one, the list
  // grows as frames run, and a caller should keep an index into it, as Autoplayer::Observe does,
  // and not an iterator.
  static const std::vector<Json> kNone;
  return engine_ ? engine_->transcript().records() : kNone;
}

void EngineHost::Record(std::string_view kind, Json fields) {
  // Without an engine there is no transcript, and the record is dropped silently.
  if (engine_) engine_->Record(kind, fields);
}

}  // namespace hunt::app
