#pragma once
// Engine: one running application: its scenes, clocks, sequences, settings,
// random source, transcript, and the frame loop.
//
// Step() runs one frame, always in this order (within a phase, creation order):
//   1. clock        unscaled frame time (capped), scaled = unscaled x time scale
//   2. hand-over    callbacks posted from other threads run on this thread
//   3. fixed steps  each 0.02 s of game time: systems, then every FixedUpdate
//   4. update       pending Starts, then every Update, then systems
//   5. sequences    waits that are over resume
//   6. late update  every LateUpdate, systems, then the interface pass (OnGUI)
//   7. end of frame destroys, scene loads and unloads, released async loads,
//                   a durable flush of the settings store if it changed, quit
//
// The engine's static API (Time, SceneManager, Debug, PlayerPrefs, Random,
// Application, Object::Destroy...) reaches the one running engine through
// Engine::current(); only one engine runs at a time, on one thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/MainThreadQueue.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/PhaseList.hpp"
#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/random/RandomSource.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/engine/text/Json.hpp"
#include "platform/engine/time/Clock.hpp"
#include "platform/engine/time/DateTime.hpp"
#include "platform/engine/time/Scheduler.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/sim/Transcript.hpp"

namespace hunt {

class Behaviour;
class Component;
class GameObject;

// A part of the engine that works in the frame's phases: physics, tweens,
// animation. Systems run in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep() {}   // before the behaviours' FixedUpdate
  virtual void Update() {}      // after the behaviours' Update
  virtual void LateUpdate() {}  // after the behaviours' LateUpdate
  virtual void EndOfFrame() {}  // before destroys and scene loads
};

struct EngineOptions {
  bool realClock = false;  // false: the virtual clock, fixed frames
  double fps = 60;         // frames per second of the virtual clock
  uint64_t seed = 1;       // the game's random source
  // Where the virtual wall clock starts.
  DateTime startUtc = DateTime::FromIso8601("2026-01-01T09:00:00Z").value();
  std::shared_ptr<const SceneRegistry> scenes = std::make_shared<SceneRegistry>();
  bool logToStderr = false;  // echo log lines on stderr
};

class Engine {
 public:
  Engine(EngineOptions options, SettingsStore store);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();

  // ---- running ----
  void Step();
  void RunFrames(int frames);
  // Runs frames until `seconds` of real (unscaled) time have passed.
  void RunSeconds(double seconds);
  // Loads a scene in place at once (the application's first scene).
  void LoadFirstScene(int buildIndex);
  void LoadFirstScene(std::string_view name);
  bool quitRequested() const { return quitRequested_; }
  bool hasQuit() const { return hasQuit_; }
  void RequestQuit() { quitRequested_ = true; }

  // ---- subsystems ----
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  SceneManager& scenes() { return *scenes_; }
  Scheduler& scheduler() { return scheduler_; }
  SettingsStore& store() { return store_; }
  RandomSource& random() { return random_; }
  Transcript& transcript() { return transcript_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  const EngineOptions& options() const { return options_; }

  template <class T, class... Args>
  T& AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;

  // ---- device and application ----
  DateTime wallClock() const;
  // Wall-clock and real time pass without frames (the application in the
  // background).
  void PassTimeWithoutFrames(double seconds);
  bool focused() const { return focused_; }
  // Tells every active behaviour; losing focus flushes the settings store.
  void SetFocus(bool hasFocus);
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps);
  int vSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count);
  void SetTimeScale(float scale);

  // ---- records ----
  void Log(LogLevel level, std::string_view message);
  void Record(std::string_view kind, Json fields = nullptr) { transcript_.Add(kind, std::move(fields)); }

  // ---- the object model's side (not for game code) ----
  GameObject& CreateObject(std::string name, GameObject* parent);
  void ComponentAttached(Component& component);
  void ActiveChanged(GameObject& object, bool nowActive);
  void EnabledChanged(Behaviour& behaviour);
  void Destroy(Object& object, float delay);
  void DontDestroyOnLoad(GameObject& object);
  // Objects made between Begin and End get creation and activation at End
  // (scene builders, prefabs, clones): fields are set before any hook runs.
  void BeginConstruction(SceneData* target);
  void EndConstruction();
  bool constructing() const { return constructionDepth_ > 0; }
  // Copies `original` and its subtree under `parent` (must be constructing).
  GameObject* Clone(const GameObject& original, GameObject* parent, bool root = true);
  // Destroys now (scene unload): hooks run, memory goes.
  void DestroyNow(GameObject& object);
  // Visits every game object of every loaded scene depth first.
  std::vector<GameObject*> AllRootObjects();
  void StartSequence(Behaviour& owner, Sequence sequence, CoroutineHandle& out);

 private:
  struct DelayedDestroy {
    double due;
    uint64_t order;
    Ref<Object> target;
  };

  void RunFixedSteps();
  void RunStarts();
  void EndOfFrame();
  void FlushDestroys();
  void ProcessQuit();

  void Awaken(GameObject& root);
  void Awaken(Component& component);
  void Sleep(GameObject& root);
  void Enable(Behaviour& behaviour);
  void Disable(Behaviour& behaviour);
  void List(Behaviour& behaviour);
  void Unlist(Behaviour& behaviour);
  void MarkDying(GameObject& object);
  void MarkDying(Component& component);
  void ForEachBehaviour(GameObject& root, bool activeOnly, const std::function<void(Behaviour&)>& f);

  EngineOptions options_;
  std::unique_ptr<Clock> clock_;
  TimeState time_;
  double realTime_ = 0;   // real time including time without frames
  SettingsStore store_;
  RandomSource random_;
  Transcript transcript_;
  MainThreadQueue mainThread_;
  Scheduler scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::type_index> systemTypes_;

  PhaseList fixedList_{detail::kHookFixedUpdate};
  PhaseList updateList_{detail::kHookUpdate};
  PhaseList lateList_{detail::kHookLateUpdate};
  PhaseList guiList_{detail::kHookOnGUI};
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> startScratch_;

  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Object>> destroyBatch_;
  std::vector<DelayedDestroy> delayedDestroys_;  // min-heap by (due, order)
  uint64_t destroyOrder_ = 0;
  std::vector<GameObject*> dyingObjects_;
  std::vector<Component*> dyingComponents_;

  int constructionDepth_ = 0;
  std::vector<SceneData*> constructionTargets_;
  std::vector<GameObject*> constructed_;

  uint64_t nextOrder_ = 1;
  int nextInstanceId_ = 1;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool hasQuit_ = false;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
};

template <class T, class... Args>
T& Engine::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *system;
  systems_.push_back(std::move(system));
  systemTypes_.emplace_back(typeid(T));
  return ref;
}

template <class T>
T* Engine::GetSystem() const {
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systemTypes_[i] == std::type_index(typeid(T))) return static_cast<T*>(systems_[i].get());
  }
  return nullptr;
}

}  // namespace hunt
