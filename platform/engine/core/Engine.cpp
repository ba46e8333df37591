/*
 * Runs the game: Step moves the clocks on, then takes systems and behaviours through the phases of
 * one frame, and EndOfFrame does the destruction, scene changes and quitting asked for meanwhile.
 * Objects made during construction are collected and get their hooks when the outermost
 * construction ends. Behaviours pass from Awaken to Enable, wait for Start, and are then listed in
 * the phase lists; Disable unlists them. Destruction has two stages: marking runs the hooks,
 * flushing frees the memory, so objects stay readable in between.
 */
#include "platform/engine/core/Engine.hpp"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/time/DueLater.hpp"

namespace hunt {
namespace {

// The running engine. The engine's static API (the design's Time,
// SceneManager, Debug...) needs one; it is set for the engine's lifetime only.
Engine* g_current = nullptr;

}  // namespace

// The transcript's callbacks read the clocks each time they are called, so a record carries the
// times of its own moment.
Engine::Engine(EngineOptions options, SettingsStore store)
    : options_(std::move(options)),
      store_(std::move(store)),
      random_(options_.seed),
      transcript_(
          [this] {
            return TranscriptTimes{time_.frameCount, time_.time, realTime_};
          },
          [this] { return wallClock(); }) {
  // Thrown before g_current is touched, so the engine already running stays current.
  if (g_current) throw std::logic_error("only one engine can run at a time");
  g_current = this;
  Time::current_ = &time_;
  if (options_.realClock) {
    clock_ = std::make_unique<RealClock>();
  } else {
    clock_ = std::make_unique<VirtualClock>(options_.fps);
  }
  if (!options_.scenes) options_.scenes = std::make_shared<SceneRegistry>();
  scenes_ = std::make_unique<SceneManager>(*this, options_.scenes);
  store_.SetObserver([this](const SettingsEvent& e) {
    TranscriptRecord r = transcript_.Begin("prefs");
    if (!r) return;
    switch (e.kind) {
      case SettingsEvent::Kind::Set:
        r.Field("call", "set").Field("key", e.key);
        std::visit(
            [&r](const auto& v) {
              if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                // A value holding monostate is written as null.
                r.Field("value", nullptr);
              } else {
                r.Field("value", v);
              }
            },
            e.value);
        break;
      case SettingsEvent::Kind::Delete:
        r.Field("call", "delete").Field("key", e.key);
        break;
      case SettingsEvent::Kind::DeleteAll:
        r.Field("call", "delete_all");
        break;
      case SettingsEvent::Kind::Flush:
        r.Field("call", "flush");
        break;
    }
  });
  // A settings warning (a save that fails) is for the player too, not only the transcript.
  store_.SetWarningSink([this](const std::string& line) {
    Log(LogLevel::Warning, line);
    // Log has already written to stderr when logToStderr is set; this covers the other case, so
    // the line appears there once.
    if (!options_.logToStderr) std::cerr << "warning: " << line << '\n';
  });
}

// A hook that throws while the engine shuts down is that hook's fault: the
// process ends with its message rather than run on half torn down.
Engine::~Engine() {  // NOLINT(bugprone-exception-escape)
  // Scenes go first, with their hooks, while the engine is still current.
  scenes_->UnloadAll();
  // After the unload, so that settings changed by the last hooks are saved, and before the
  // observer and warning sink go, so that this flush can still report.
  store_.Flush();
  store_.SetObserver(nullptr);
  store_.SetWarningSink(nullptr);
  // Systems go while the engine is still current, so their destructors can still reach
  // Engine::current().
  systems_.clear();
  g_current = nullptr;
  Time::current_ = nullptr;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

// ---------------------------------------------------------------- the frame

void Engine::Step() {
  if (hasQuit_) return;

  // 1. Clock. The time scale read here is the one set before this frame.
  const double real = clock_->NextFrame();
  // Real time takes the whole step, game time a capped one. With a real step of 0.5 s, a maximum
  // of 0.1 and a time scale of 0.5, realTime_ gains 0.5, unscaledTime 0.1 and time 0.05.
  realTime_ += real;
  const float unscaled = static_cast<float>(std::min<double>(real, time_.maximumDeltaTime));
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.unscaledTime += unscaled;
  time_.time += time_.deltaTime;
  time_.realtimeSinceStartup = realTime_;
  ++time_.frameCount;
  scheduler_.SetNow(time_.frameCount, time_.time, time_.realtimeSinceStartup);
  // By index with the size read again each turn, so the loop stays valid if a call makes systems_
  // grow.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->BeginFrame();

  // 2. Hand-over from other threads.
  mainThread_.RunPending();

  // 3. Fixed steps.
  RunFixedSteps();

  // 4. Update.
  RunStarts();
  // Merged after the starts, because RunStarts lists the behaviours whose first Update belongs to
  // this frame.
  updateList_.Merge();
  updateList_.Run();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->Update();

  // 5. Sequences.
  scheduler_.ResumeDue();

  // 6. Late update and the interface pass.
  lateList_.Merge();
  lateList_.Run();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->LateUpdate();
  guiList_.Merge();
  inInterfacePass_ = true;
  guiList_.Run();
  inInterfacePass_ = false;

  // 7. End of frame.
  EndOfFrame();
}

// Runs as many fixed steps as game time has room for and leaves the rest for later frames. With
// steps of 0.02, fixedTime 0.04 and time 0.07, one step runs (to 0.06) and 0.01 s waits. At time
// scale 0 time stands still, so no steps build up.
void Engine::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  // A tiny tolerance keeps 0.02 s steps in step with frame times that sum
  // to a multiple of 0.02 s up to rounding.
  if (time_.fixedTime + step > time_.time + 1e-9) return;
  // Hooks in a fixed step read the fixed step as deltaTime; the frame's own value is put back
  // after the loop for Update.
  const float frameDelta = time_.deltaTime;
  fixedList_.Merge();
  time_.inFixedStep = true;
  while (time_.fixedTime + step <= time_.time + 1e-9) {
    time_.fixedTime += step;
    time_.deltaTime = time_.fixedDeltaTime;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->FixedStep();
    fixedList_.Run();
    // Takes in behaviours listed or unlisted during this step before the next one of the same
    // frame.
    fixedList_.Merge();
  }
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  // The swap leaves pendingStart_ free for behaviours that Start hooks enable; those wait for the
  // next frame's starts.
  std::swap(pendingStart_, startScratch_);
  // Creation order, not the order in which they were enabled.
  std::sort(startScratch_.begin(), startScratch_.end(),
            [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; });
  for (Behaviour* b : startScratch_) {
    b->startQueued_ = false;
    // One disabled before its Start is dropped with startQueued_ cleared, so enabling it later
    // queues it again.
    if (b->dying_ || b->started_ || !b->enableCalled_) continue;
    b->started_ = true;
    b->Start();
    // Start itself may have disabled or destroyed it, so both are checked again before it joins
    // the phases.
    if (b->enableCalled_ && !b->dying_) List(*b);
  }
  startScratch_.clear();
}

void Engine::EndOfFrame() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->EndOfFrame();

  // The heap keeps the earliest due time in front, so the loop can stop at the first entry still
  // in the future.
  while (!delayedDestroys_.empty() && delayedDestroys_.front().due <= time_.time) {
    std::pop_heap(delayedDestroys_.begin(), delayedDestroys_.end(), DueLater{});
    destroyQueue_.push_back(std::move(delayedDestroys_.back().target));
    delayedDestroys_.pop_back();
  }
  // Delayed and immediate requests go through one flush, ahead of the scene changes; quitting
  // comes after both.
  FlushDestroys();
  scenes_->EndOfFrame();
  if (quitRequested_) ProcessQuit();
  // The durable write goes to the store's writer thread: no frame waits for
  // the disk, nor for the thread (a hand-over it could not make now is made
  // by the next frame).
  store_.FlushInBackground();
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames && !hasQuit_; ++i) Step();
}

void Engine::RunSeconds(double seconds) {
  // The tolerance keeps rounding from costing an extra frame: for 1 second, a sum of 0.9999999999
  // already counts as done. Unscaled time is used, so a time scale of 0 does not stall the loop.
  const double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end && !hasQuit_) Step();
}

void Engine::LoadFirstScene(int buildIndex) {
  const SceneDefinition* d = scenes_->registry().Find(buildIndex);
  if (!d) throw std::invalid_argument("no scene with build index " + ToString(buildIndex));
  scenes_->LoadNow(*d, LoadSceneMode::Single);
}

void Engine::LoadFirstScene(std::string_view name) {
  const SceneDefinition* d = scenes_->registry().Find(name);
  if (!d) throw std::invalid_argument("no scene named '" + std::string(name) + "'");
  scenes_->LoadNow(*d, LoadSceneMode::Single);
}

void Engine::ProcessQuit() {
  quitRequested_ = false;
  // The list of roots is a copy, so a hook that creates root objects does not disturb the loop.
  // Disabled behaviours are told too, as long as their object is active and Awake ran.
  for (GameObject* root : AllRootObjects()) {
    ForEachBehaviour(*root, true, [](Behaviour& b) {
      if (b.awoken_) b.OnApplicationQuit();
    });
  }
  Record("quit");
  // Waits for the write, unlike the background flush of a normal frame, so what the quit hooks
  // saved is handed over before hasQuit_ stops further frames.
  store_.Flush();
  hasQuit_ = true;
}

// ------------------------------------------------------- device, records

DateTime Engine::wallClock() const {
  // clock_ is still null early in the constructor; the computed time below serves then too. With a
  // virtual clock the date follows real time passed: a start at 12:00:00 and realTime_ 90 give
  // 12:01:30.
  if (clock_ && clock_->isReal()) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixMicros(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
  }
  return options_.startUtc.AddSeconds(realTime_);
}

// Moves only real time on; game time, the frame count and the scheduler's clock stay as they are,
// and zero or negative amounts are ignored.
void Engine::PassTimeWithoutFrames(double seconds) {
  if (seconds <= 0) return;
  realTime_ += seconds;
  time_.realtimeSinceStartup = realTime_;
}

void Engine::SetFocus(bool hasFocus) {
  if (focused_ == hasFocus) return;
  focused_ = hasFocus;
  transcript_.Begin("focus").Field("value", hasFocus);
  for (GameObject* root : AllRootObjects()) {
    ForEachBehaviour(*root, true, [hasFocus](Behaviour& b) {
      if (b.awoken_) b.OnApplicationFocus(hasFocus);
    });
  }
  // Saved at once on losing focus, since the application may end without getting it back.
  if (!hasFocus) store_.Flush();
}

void Engine::SetTargetFrameRate(int fps) {
  targetFrameRate_ = fps;
  // Any vertical sync count above 0 fixes the clock at 60; otherwise a negative rate, such as -1
  // for the default, reaches it as 0.
  clock_->SetTargetFrameRate(vSyncCount_ == 0 ? std::max(fps, 0) : 60);
}

void Engine::SetVSyncCount(int count) {
  vSyncCount_ = std::max(count, 0);
  // Applies the stored rate again: with a target of 30, a count of 1 gives 60 and going back to 0
  // gives 30.
  SetTargetFrameRate(targetFrameRate_);
}

void Engine::SetTimeScale(float scale) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused as well.
  if (!(scale >= 0) || std::isinf(scale)) {
    Log(LogLevel::Error, "Time scale must be a finite value of 0 or more, not " + ToString(scale));
    return;
  }
  if (scale == time_.timeScale) return;
  // Step reads it when it works out deltaTime, so a change made during a frame shows from the next
  // one.
  time_.timeScale = scale;
  transcript_.Begin("timescale").Field("value", scale);
}

void Engine::Log(LogLevel level, std::string_view message) {
  transcript_.Begin("log").Field("level", LogLevelName(level)).Field("msg", message);
  if (options_.logToStderr) std::cerr << LogLevelName(level) << ": " << message << '\n';
}

// ------------------------------------------------------- moved transforms

void Engine::NoteMoved(Transform& t) {
  // The transform remembers its index in the list, so ForgetMoved finds it without a search.
  t.movedSlot_ = static_cast<uint32_t>(moved_.size());
  moved_.push_back(&t);
}

void Engine::ForgetMoved(Transform& t) {
  // The slot may belong to either list, so the address must match before it is cleared. Entries
  // become null rather than being erased, which would shift the slots of the others; readers must
  // expect nulls.
  if (t.movedSlot_ < moved_.size() && moved_[t.movedSlot_] == &t) moved_[t.movedSlot_] = nullptr;
  if (t.movedSlot_ < movedScratch_.size() && movedScratch_[t.movedSlot_] == &t)
    movedScratch_[t.movedSlot_] = nullptr;
  t.movedSlot_ = ~0u;
}

void Engine::ClearMoved(Transform& t) { t.movedSlot_ = ~0u; }

// ------------------------------------------------------------ object model

ObjectPool& Engine::ComponentPool(const detail::ComponentType& type) {
  // Repeated requests for one type, as when many alike objects are made, skip the map lookup.
  if (&type == lastType_) return *lastPool_;
  // Pools are keyed by the address of the type constant, so there must be one constant per type.
  std::unique_ptr<ObjectPool>& pool = pools_[&type];
  if (!pool) pool = std::make_unique<ObjectPool>(type.size, type.align);
  lastType_ = &type;
  lastPool_ = pool.get();
  return *pool;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject& object = *owned;
  object.id_ = nextInstanceId_++;
  // Every object has its transform first.
  const detail::ComponentType& type = detail::kComponentType<Transform>;
  ObjectPool& pool = ComponentPool(type);
  object.Attach(*new (pool.Allocate()) Transform(), type, pool);
  // A child takes its scene and activity from its parent; the parent's children_ owns it. A root
  // is owned by its scene's roots instead.
  if (parent) {
    object.parent_ = parent;
    object.transform_->parent_ = parent->transform_;
    object.transform_->reach_ |= Transform::kHasParent;
    parent->transform_->reach_ |= Transform::kHasChildren;
    object.scene_ = parent->scene_;
    object.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(owned));
  } else {
    // Roots go to the innermost construction's scene; with no construction, or a null target, to
    // the active scene.
    SceneData& scene = constructionTargets_.empty() || !constructionTargets_.back()
                           ? scenes_->activeData()
                           : *constructionTargets_.back();
    object.scene_ = &scene;
    scene.roots.push_back(std::move(owned));
  }
  // Remembered so that EndConstruction can run its hooks once everything around it exists.
  if (constructing()) constructed_.push_back(&object);
  HierarchyChanged();
  return object;
}

// Copies a tree depth first; only the top object gets "(Clone)" added to its name. Throws on if a
// component's copy constructor throws.
GameObject* Engine::Clone(const GameObject& original, GameObject* parent, bool root) {
  GameObject& copy = CreateObject(root ? original.name() + "(Clone)" : original.name(), parent);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.RefreshActive(!parent || parent->activeInHierarchy_);
  HierarchyChanged();
  const Transform& from = *original.transform_;
  copy.transform_->setLocalPosition(from.localPosition());
  copy.transform_->setLocalRotation(from.localRotation());
  copy.transform_->setLocalScale(from.localScale());
  // Starts at 1 because component 0 is the Transform, which CreateObject has already made.
  for (size_t i = 1; i < original.components_.size(); ++i) {
    const Component& c = *original.components_[i];
    const detail::ComponentType& type = *c.type_;
    if (!type.copy) {
      Log(LogLevel::Warning,
          "A component of '" + original.name() + "' cannot be copied; the copy goes without it.");
      continue;
    }
    ObjectPool& pool = ComponentPool(type);
    void* memory = pool.Allocate();
    try {
      type.copy(c, memory);
    } catch (...) {
      // No object owns the memory until Attach, so it must go back to the pool here.
      pool.Free(memory);
      throw;
    }
    copy.Attach(*static_cast<Component*>(memory), type, pool);
  }
  for (const auto& child : original.children_) Clone(*child, &copy, false);
  return &copy;
}

void Engine::ComponentAttached(Component& c) {
  c.order_ = nextOrder_++;
  c.id_ = nextInstanceId_++;
  // During construction the hooks wait for EndConstruction; on an inactive object they wait until
  // it is activated.
  if (constructing() || &c == c.gameObject_->transform_) return;
  if (c.gameObject_->activeInHierarchy_) Awaken(c);
}

void Engine::ActiveChanged(GameObject& object, bool nowActive) {
  // Comes before the early return, so that cached tag searches go stale during construction as
  // well.
  HierarchyChanged();
  if (constructing()) return;
  if (nowActive) {
    Awaken(object);
  } else {
    Sleep(object);
  }
}

void Engine::EnabledChanged(Behaviour& b) {
  // Before Awake nothing is needed here: Awaken reads enabled_ itself when the time comes.
  if (constructing() || !b.awoken_ || b.dying_) return;
  if (b.enabled_) {
    if (b.gameObject_->activeInHierarchy_ && !b.enableCalled_) Enable(b);
  } else {
    Disable(b);
  }
}

// Constructions nest: each call needs its EndConstruction, and the latest target decides where new
// roots go. Null means the active scene.
void Engine::BeginConstruction(SceneData* target) {
  ++constructionDepth_;
  constructionTargets_.push_back(target);
}

void Engine::EndConstruction() {
  assert(constructionDepth_ > 0);
  constructionTargets_.pop_back();
  // Only the outermost end runs hooks, so no Awake sees a half-built tree.
  if (--constructionDepth_ > 0) return;
  // Creation and activation, root by root in hierarchy order.
  std::vector<GameObject*> made;
  // Emptied before any hook runs, because a hook may start a construction of its own.
  made.swap(constructed_);
  std::vector<GameObject*> roots;
  for (GameObject* o : made) {
    GameObject* root = o;
    while (root->parent_) root = root->parent_;
    // Counts each tree once: a parent and its two children all lead to the same root, which is
    // queued a single time. Parts that were already awake are passed over by Awaken.
    if (root->awakenQueued_) continue;
    root->awakenQueued_ = true;
    roots.push_back(root);
  }
  // All flags are cleared before the first hook, since a construction inside a hook uses them
  // again.
  for (GameObject* root : roots) root->awakenQueued_ = false;
  for (GameObject* root : roots) Awaken(*root);
}

void Engine::Awaken(GameObject& o) {
  if (!o.activeInHierarchy_ || o.dying_) return;
  // Indexed because hooks may add components or children while the loops run.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy_) return;  // a hook deactivated it
    Awaken(*o.components_[i]);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) Awaken(*o.children_[i]);
}

void Engine::Awaken(Component& c) {
  if (c.dying_) return;
  Behaviour* b = c.behaviour();
  if (!c.awoken_) {
    // Set before the call, so that Awake is not run twice if it leads back here. Awake runs even
    // when the behaviour is disabled; only Enable depends on the switch.
    c.awoken_ = true;
    if (b) b->Awake();
  }
  if (b && b->enabled_ && !b->enableCalled_ && !b->dying_ && b->gameObject_->activeInHierarchy_) Enable(*b);
}

void Engine::Sleep(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (Behaviour* b = o.components_[i]->behaviour()) {
      Disable(*b);
      // Deactivating an object ends its sequences, while switching off just the behaviour leaves
      // them running. Stopping comes after OnDisable, so a sequence started there ends too.
      scheduler_.StopAll(b);
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i) Sleep(*o.children_[i]);
}

void Engine::Enable(Behaviour& b) {
  b.enableCalled_ = true;
  b.OnEnable();
  if (!b.enableCalled_ || b.dying_) return;  // OnEnable switched it off again
  // A behaviour that has had its Start rejoins the phases at once; a new one waits in
  // pendingStart_ for RunStarts.
  if (b.started_) {
    List(b);
  } else if (!b.startQueued_) {
    b.startQueued_ = true;
    pendingStart_.push_back(&b);
  }
}

void Engine::Disable(Behaviour& b) {
  // Pairs the hooks: OnDisable runs only after an OnEnable, and once for each.
  if (!b.enableCalled_) return;
  b.enableCalled_ = false;
  Unlist(b);
  b.OnDisable();
}

void Engine::List(Behaviour& b) {
  b.listed_ = true;
  if (b.hooks_ & detail::kHookUpdate) updateList_.Add(b);
  if (b.hooks_ & detail::kHookFixedUpdate) fixedList_.Add(b);
  if (b.hooks_ & detail::kHookLateUpdate) lateList_.Add(b);
  if (b.hooks_ & detail::kHookOnGUI) guiList_.Add(b);
}

void Engine::Unlist(Behaviour& b) {
  if (!b.listed_) return;
  // Takes effect at once, as the phase runs skip members that are not listed; the lists drop the
  // entry at a later merge. inLists_ is used because it tells which lists still hold it.
  b.listed_ = false;
  if (b.inLists_ & detail::kHookUpdate) updateList_.MarkDirty();
  if (b.inLists_ & detail::kHookFixedUpdate) fixedList_.MarkDirty();
  if (b.inLists_ & detail::kHookLateUpdate) lateList_.MarkDirty();
  if (b.inLists_ & detail::kHookOnGUI) guiList_.MarkDirty();
}

void Engine::ForEachBehaviour(GameObject& o, bool activeOnly, const std::function<void(Behaviour&)>& f) {
  // With activeOnly, an inactive object hides its whole subtree.
  if (activeOnly && !o.activeInHierarchy_) return;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (Behaviour* b = o.components_[i]->behaviour()) f(*b);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) ForEachBehaviour(*o.children_[i], activeOnly, f);
}

std::vector<GameObject*> Engine::AllRootObjects() {
  std::vector<GameObject*> roots;
  for (SceneData* scene : scenes_->AllScenes()) {
    // Roots that are going (a scene being unloaded) are gone for searches.
    for (auto& r : scene->roots)
      if (!r->dying_) roots.push_back(r.get());
  }
  return roots;
}

// Walks the scenes' own lists without copying, so the visitor must not add or remove roots;
// AllRootObjects gives a copy for that.
void Engine::ForEachRoot(const std::function<void(GameObject&)>& visit) {
  scenes_->ForEachScene([&visit](SceneData& scene) {
    for (auto& r : scene.roots)
      if (!r->dying_) visit(*r);
  });
}

namespace {

void CollectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (o.CompareTag(tag)) out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) CollectTagged(*o.child(i), tag, out);
}

}  // namespace

// Searches are cached by tag and hierarchy version. A current entry is returned as it is, an
// outdated one for the same tag is refilled in place, and otherwise the slots are reused in turn.
// The reference holds its results only until its slot is refilled, so callers should not keep it.
const std::vector<GameObject*>& Engine::TaggedObjects(std::string_view tag) {
  TagSearch* entry = nullptr;
  for (TagSearch& s : tagSearches_) {
    if (s.version == 0 || s.tag != tag) continue;
    if (s.version == hierarchyVersion_) return s.found;
    entry = &s;
  }
  if (!entry) {
    entry = &tagSearches_[nextTagSearch_];
    nextTagSearch_ = (nextTagSearch_ + 1) % kTagSearches;
    entry->tag.assign(tag);
  }
  entry->found.clear();
  scenes_->ForEachScene([&](SceneData& scene) {
    for (auto& r : scene.roots)
      if (!r->dying_) CollectTagged(*r, tag, entry->found);
  });
  entry->version = hierarchyVersion_;
  return entry->found;
}

void Engine::StartSequence(Behaviour& owner, Sequence sequence, CoroutineHandle& out) {
  out = {};
  // Only the object's activity counts: a disabled behaviour on an active object may start
  // sequences.
  if (!owner.gameObject_->activeInHierarchy_ || owner.dying_) {
    Log(LogLevel::Error, "Coroutine couldn't be started because the game object '" +
                             owner.gameObject_->name() + "' is inactive!");
    return;  // the unstarted sequence is dropped with its argument
  }
  out = scheduler_.Start(std::move(sequence), &owner);
}

// ------------------------------------------------------------- destruction

void Engine::Destroy(Object& object, float delay) {
  if (delay > 0) {
    // Due in game time: a delay of 2.5 asked for at time 10 is met at the end of the first frame
    // that reaches 12.5, and a time scale of 0 holds it back.
    delayedDestroys_.push_back({time_.time + delay, destroyOrder_++, Ref<Object>(&object)});
    std::push_heap(delayedDestroys_.begin(), delayedDestroys_.end(), DueLater{});
  } else {
    destroyQueue_.push_back(Ref<Object>(&object));
  }
}

void Engine::MarkDying(GameObject& o) {
  if (o.dying_) return;
  // Puts the whole tree to sleep first, so that the children's OnDisable comes before the parent's
  // OnDestroy.
  if (o.activeInHierarchy_) Sleep(o);
  o.dying_ = true;
  HierarchyChanged();
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.dying_) EndComponent(c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) MarkDying(*o.children_[i]);
  o.Kill();
  // Children are added before their parent; FlushDestroys later sorts out which of them are tops.
  dyingObjects_.push_back(&o);
}

void Engine::MarkDying(Component& c) {
  if (c.dying_) return;
  if (&c == c.gameObject_->transform_) {
    Log(LogLevel::Error, "Can't destroy Transform component of '" + c.gameObject_->name() +
                             "'. If you want to destroy the game object, destroy the game object instead.");
    return;
  }
  EndComponent(c);
  dyingComponents_.push_back(&c);
}

void Engine::EndComponent(Component& c) {
  // Set first, so that the hooks below can neither enable the behaviour again nor start a sequence
  // on it.
  c.dying_ = true;
  if (Behaviour* b = c.behaviour()) {
    Disable(*b);
    scheduler_.StopAll(b);
    if (c.awoken_) b->OnDestroy();
  }
  c.Kill();
}

void Engine::MarkQueued() {
  // Hooks may destroy more: keep going until nothing new was asked for.
  while (!destroyQueue_.empty()) {
    // Hooks add to destroyQueue_ while the batch is walked; the swap keeps the two apart.
    std::swap(destroyQueue_, destroyBatch_);
    for (Ref<Object>& target : destroyBatch_) {
      Object* o = target.get();
      // The target went earlier, for example when it was asked for twice.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        MarkDying(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        MarkDying(*c);
      }
    }
    destroyBatch_.clear();
  }
}

void Engine::FlushDestroys() {
  MarkQueued();
  if (dyingObjects_.empty() && dyingComponents_.empty()) return;
  HierarchyChanged();

  // Nothing may point at the memory that goes: compact the phase lists and
  // the start queue first.
  fixedList_.Merge();
  updateList_.Merge();
  lateList_.Merge();
  guiList_.Merge();
  std::erase_if(pendingStart_, [](const Behaviour* b) { return b->dying_; });

  for (Component* c : dyingComponents_) {
    GameObject& owner = *c->gameObject_;
    if (owner.dying_) continue;  // goes with its object
    std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
  }
  dyingComponents_.clear();

  // Free top-most dying objects; their children go with them. A sibling list
  // that loses a few members has them found by address, without reading
  // the other members; one that loses many is compacted once.
  std::vector<GameObject*> dying;
  dying.swap(dyingObjects_);
  using Siblings = std::vector<std::unique_ptr<GameObject>>;
  std::vector<std::pair<Siblings*, GameObject*>> tops;
  for (GameObject* o : dying) {
    // Its parent's children_ owns it, so erasing the top-most object frees it too.
    if (o->parent_ && o->parent_->dying_) continue;
    tops.emplace_back(o->parent_ ? &o->parent_->children_ : &o->scene_->roots, o);
  }
  // Brings entries of one sibling list together. Each list belongs to a scene or to a parent that
  // is not dying, so freeing one group leaves the other lists in place.
  std::sort(tops.begin(), tops.end());
  constexpr size_t kFew = 8;
  for (size_t first = 0, last = 0; first < tops.size(); first = last) {
    Siblings& siblings = *tops[first].first;
    while (last < tops.size() && tops[last].first == &siblings) ++last;
    // With 2 entries in one list and 12 in another, the first has its two searched for and erased,
    // the second is compacted in a single pass.
    if (last - first > kFew) {
      std::erase_if(siblings, [](const auto& p) { return p->dying_; });
      continue;
    }
    for (size_t i = first; i < last; ++i) {
      GameObject* o = tops[i].second;
      siblings.erase(
          std::find_if(siblings.begin(), siblings.end(), [o](const auto& p) { return p.get() == o; }));
    }
  }
}

// Frees the object before returning, along with whatever else was waiting, so callers must hold no
// pointers to either.
void Engine::DestroyNow(GameObject& object) {
  MarkDying(object);
  FlushDestroys();
}

// Runs the destruction hooks now, including those of objects they destroy in turn, but leaves the
// memory for a later FlushDestroys.
void Engine::MarkDestroyed(GameObject& object) {
  MarkDying(object);
  MarkQueued();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (object.parent_) {
    Log(LogLevel::Warning,
        "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  SceneData& target = scenes_->persistent();
  SceneData* from = object.scene_;
  if (from == &target) return;
  auto it =
      std::find_if(from->roots.begin(), from->roots.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == from->roots.end()) return;
  // Ownership moves before the emptied slot is erased, so the object itself stays at the same
  // address and pointers to it remain good.
  target.roots.push_back(std::move(*it));
  from->roots.erase(it);
  HierarchyChanged();
  // The whole tree now belongs to the persistent scene.
  std::function<void(GameObject&)> move = [&](GameObject& o) {
    o.scene_ = &target;
    for (auto& child : o.children_) move(*child);
  };
  move(object);
}

}  // namespace hunt
