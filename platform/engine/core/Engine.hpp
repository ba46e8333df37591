#pragma once
// Engine: one running application: its scenes, clocks, sequences, settings,
// random source, transcript, and the frame loop.
//
// Step() runs one frame, always in this order (within a phase, creation order):
//   1. clock        unscaled frame time (capped), scaled = unscaled x time scale;
//                   systems begin the frame (input edges, device changes)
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
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/MainThreadQueue.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/ObjectPool.hpp"
#include "platform/engine/core/PhaseList.hpp"
#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/core/ScreenState.hpp"
#include "platform/engine/core/Transcript.hpp"
#include "platform/engine/random/RandomSource.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/engine/text/Json.hpp"
#include "platform/engine/time/Clock.hpp"
#include "platform/engine/time/DateTime.hpp"
#include "platform/engine/time/Scheduler.hpp"
#include "platform/engine/time/Time.hpp"

namespace hunt {

class Behaviour;
class Component;
class GameObject;
class Transform;

// A part of the engine that works in the frame's phases: input, physics,
// animation, tweens, audio. Systems run in a fixed order, whenever they were
// made: each declares `static constexpr int kOrder` from SystemOrder.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}  // after the clock, before the hand-over queue
  virtual void FixedStep() {}   // before the behaviours' FixedUpdate
  virtual void Update() {}      // after the behaviours' Update
  virtual void LateUpdate() {}  // after the behaviours' LateUpdate
  virtual void EndOfFrame() {}  // before destroys and scene loads
};

// The order systems run in within each phase.
namespace SystemOrder {
inline constexpr int kDevice = 10;
inline constexpr int kInput = 20;
inline constexpr int kPhysics = 30;
inline constexpr int kAnimation = 40;
inline constexpr int kTween = 50;
inline constexpr int kAudio = 60;
inline constexpr int kInterface = 70;
}  // namespace SystemOrder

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
  ~Engine();  // NOLINT(bugprone-exception-escape): see the definition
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
  // True while the interface pass (every OnGUI) runs.
  bool inInterfacePass() const { return inInterfacePass_; }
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
  // The thread the engine runs on (the one that made it).
  bool IsMainThread() const { return std::this_thread::get_id() == mainThreadId_; }
  const EngineOptions& options() const { return options_; }

  // The engine's system of type T, made on first use.
  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  // ---- device and application ----
  // The screen's size: the device writes it, cameras and the interface read it.
  ScreenState& screen() { return screen_; }
  const ScreenState& screen() const { return screen_; }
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

  // ---- moved transforms (for the physics world) ----
  // A transform the physics world watches changed its world pose; listed
  // once until taken. Taking empties the list.
  void NoteMoved(Transform& transform);
  void ForgetMoved(Transform& transform);
  template <class F>
  void TakeMoved(F&& visit) {
    std::swap(moved_, movedScratch_);
    for (Transform* t : movedScratch_) {
      if (!t) continue;
      ClearMoved(*t);
      visit(*t);
    }
    movedScratch_.clear();
  }

  // ---- records ----
  void Log(LogLevel level, std::string_view message);
  // A record from a Json object; transcript().Begin(kind) writes one field
  // by field without building the object.
  void Record(std::string_view kind, const Json& fields = nullptr) { transcript_.Add(kind, fields); }

 private:
  // The object model's side, for the engine's own object types only: they
  // reach it through ObjectModel (ObjectModel.hpp), game code never does.
  friend class ObjectModel;

  GameObject& CreateObject(std::string name, GameObject* parent);
  void ComponentAttached(Component& component);
  ObjectPool& ComponentPool(const detail::ComponentType& type);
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
  // Destroys now: hooks run, memory goes.
  void DestroyNow(GameObject& object);
  // Runs the object's end (and that of whatever its hooks destroy) now; its
  // memory goes at the next FlushDestroys. Many objects ended this way go
  // in one pass (a scene's unload).
  void MarkDestroyed(GameObject& object);
  void FlushDestroys();
  // Visits every game object of every loaded scene depth first.
  std::vector<GameObject*> AllRootObjects();
  // The same roots in the same order, with no list made.
  void ForEachRoot(const std::function<void(GameObject&)>& visit);
  // Any change to what a search of the loaded hierarchy can see (an object
  // made, destroyed, moved, reordered, activated or deactivated, retagged; a
  // scene loaded or unloaded) moves this on, so a search can keep its result
  // while it stays.
  void HierarchyChanged() { ++hierarchyVersion_; }
  // The objects tagged `tag`, active in the hierarchy, depth first over
  // every loaded scene's roots; searched again only after a change.
  const std::vector<GameObject*>& TaggedObjects(std::string_view tag);
  void StartSequence(Behaviour& owner, Sequence sequence, CoroutineHandle& out);

  struct DelayedDestroy {
    double due;
    uint64_t order;
    Ref<Object> target;
  };

  void RunFixedSteps();
  void RunStarts();
  void EndOfFrame();
  void MarkQueued();
  static void ClearMoved(Transform& transform);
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
  // A component's end: its behaviour disabled, its sequences stopped,
  // OnDestroy if it awoke; its references test false from now on.
  void EndComponent(Component& component);
  void ForEachBehaviour(GameObject& root, bool activeOnly, const std::function<void(Behaviour&)>& f);

  EngineOptions options_;
  // Components of one type share a pool; declared first, so that it goes
  // after every object.
  std::unordered_map<const detail::ComponentType*, std::unique_ptr<ObjectPool>> pools_;
  const detail::ComponentType* lastType_ = nullptr;  // the pool asked for last, for runs of one type
  ObjectPool* lastPool_ = nullptr;
  std::thread::id mainThreadId_ = std::this_thread::get_id();
  std::unique_ptr<Clock> clock_;
  TimeState time_;
  ScreenState screen_;
  double realTime_ = 0;  // real time including time without frames
  SettingsStore store_;
  RandomSource random_;
  Transcript transcript_;
  MainThreadQueue mainThread_;
  Scheduler scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  struct SystemEntry {
    std::type_index type;
    const std::type_info* info;
    int order;
    std::unique_ptr<EngineSystem> system;
  };
  std::vector<SystemEntry> systems_;

  PhaseList fixedList_{detail::kHookFixedUpdate};
  PhaseList updateList_{detail::kHookUpdate};
  PhaseList lateList_{detail::kHookLateUpdate};
  PhaseList guiList_{detail::kHookOnGUI};
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> startScratch_;

  std::vector<Transform*> moved_;  // null where a listed transform went
  std::vector<Transform*> movedScratch_;

  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Object>> destroyBatch_;
  std::vector<DelayedDestroy> delayedDestroys_;  // min-heap by (due, order)
  uint64_t destroyOrder_ = 0;
  std::vector<GameObject*> dyingObjects_;
  std::vector<Component*> dyingComponents_;

  // The last few tag searches, each valid for the hierarchy version it saw.
  struct TagSearch {
    std::string tag;
    uint64_t version = 0;
    std::vector<GameObject*> found;
  };
  static constexpr size_t kTagSearches = 4;
  uint64_t hierarchyVersion_ = 1;  // never 0, the version of an unused search
  TagSearch tagSearches_[kTagSearches];
  size_t nextTagSearch_ = 0;

  int constructionDepth_ = 0;
  std::vector<SceneData*> constructionTargets_;
  std::vector<GameObject*> constructed_;

  uint64_t nextOrder_ = 1;
  int nextInstanceId_ = 1;
  bool focused_ = true;
  bool inInterfacePass_ = false;
  bool quitRequested_ = false;
  bool hasQuit_ = false;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
};

template <class T>
T& Engine::System() {
  if (T* existing = FindSystem<T>()) return *existing;
  auto owned = std::make_unique<T>();
  T& system = *owned;
  auto at = systems_.begin();
  while (at != systems_.end() && at->order <= T::kOrder) ++at;
  systems_.insert(at, SystemEntry{std::type_index(typeid(T)), &typeid(T), T::kOrder, std::move(owned)});
  return system;
}

template <class T>
T* Engine::FindSystem() const {
  // Asked for many times a frame: within one binary a type has one type_info,
  // so comparing addresses finds it without comparing names; the comparison
  // by name still finds a type whose type_info came from elsewhere.
  const std::type_info& wanted = typeid(T);
  for (const SystemEntry& e : systems_) {
    if (e.info == &wanted) return static_cast<T*>(e.system.get());
  }
  for (const SystemEntry& e : systems_) {
    if (e.type == std::type_index(wanted)) return static_cast<T*>(e.system.get());
  }
  return nullptr;
}

}  // namespace hunt
