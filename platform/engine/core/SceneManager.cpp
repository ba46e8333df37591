/*
 * Keeps the list of loaded scenes, queues load and unload requests until the end of the frame, and
 * answers Scene handles by looking them up in that list. The static calls resolve a scene and
 * queue it; EndOfFrame then drains the plain loads and steps the asynchronous queue, and both end
 * in LoadNow or Unload. Handles are integers counted upwards and not reused, so one kept past its
 * scene's unload finds nothing. Builders, hooks and callbacks can call back in here during that
 * work, so the queues and the callback list are detached or copied before they run.
 */
#include "platform/engine/core/SceneManager.hpp"

#include <algorithm>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectModel.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt {
namespace {

// Counts the roots one TearDown destroys with their hooks: the millionth still gets them, the next
// one ends the loop.
constexpr size_t kMaxTeardown = 1'000'000;

const char* ModeName(LoadSceneMode mode) { return mode == LoadSceneMode::Single ? "single" : "additive"; }

}  // namespace

// ------------------------------------------------------------ the handle

const SceneData* Scene::data() const {
  // A handle may outlive the engine, so a missing engine counts as an unloaded scene. Handle 0 is
  // the default one; real handles start at 1.
  Engine* engine = Engine::currentOrNull();
  return engine && handle_ ? engine->scenes().Find(handle_) : nullptr;
}

bool Scene::IsValid() const { return data() != nullptr; }

const std::string& Scene::name() const {
  // Static because the method returns a reference, which must outlive the call when there is no
  // scene to take the name from.
  static const std::string kNone;
  const SceneData* d = data();
  return d ? d->name : kNone;
}

int Scene::buildIndex() const {
  const SceneData* d = data();
  return d ? d->buildIndex : -1;
}

// Destroyed roots stay in the vector until the model frees them, so the vector's size can exceed
// this count.
int Scene::rootCount() const {
  const SceneData* d = data();
  if (!d) return 0;
  return static_cast<int>(
      std::count_if(d->roots.begin(), d->roots.end(), [](const auto& r) { return r->alive(); }));
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (const SceneData* d = data()) {
    for (const auto& r : d->roots)
      if (r->alive()) out.push_back(r.get());
  }
  return out;
}

// ------------------------------------------------------------ async ops

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (!state_ || !callback) return;
  // A finished operation runs the callback at once, before OnCompleted returns; otherwise it waits
  // for Complete.
  if (state_->done) {
    callback();
  } else {
    state_->completed.push_back(std::move(callback));
  }
}

// Sets done before running the callbacks, so one that registers another on the same operation has
// it called at once instead of added to a list nobody will run again. The operation must have a
// state.
void AsyncOperation::Complete() {
  state_->progress = 1;
  state_->done = true;
  auto callbacks = std::move(state_->completed);
  state_->completed.clear();
  for (auto& c : callbacks) c();
}

AsyncOperation Resources::UnloadUnusedAssets() {
  Engine::current().transcript().Begin("scene").Field("call", "unload_unused_assets");
  AsyncOperation op = AsyncOperation::Make();
  op.Complete();
  return op;
}

// ------------------------------------------------------------ the manager

SceneManager::SceneManager(Engine& engine, std::shared_ptr<const SceneRegistry> registry)
    : engine_(engine), registry_(std::move(registry)) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return Engine::current().scenes(); }

// The pointer is to a heap object held by unique_ptr, so it survives growth of loaded_ but not the
// scene's unload.
SceneData* SceneManager::Find(int handle) {
  for (auto& s : loaded_)
    if (s->handle == handle) return s.get();
  if (persistent_ && persistent_->handle == handle) return persistent_.get();
  return nullptr;
}

// Does not return the persistent scene. When the active handle finds nothing, the oldest loaded
// scene becomes active, and with none loaded an untitled one is made, so even GetActiveScene can
// add a scene.
SceneData& SceneManager::activeData() {
  if (SceneData* s = Find(activeHandle_); s && !s->persistent) return *s;
  if (loaded_.empty()) {
    // Objects made before any scene was loaded live in an untitled scene,
    // as in the engine's editor.
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextHandle_++;
    loaded_.push_back(std::move(scene));
  }
  activeHandle_ = loaded_.front()->handle;
  return *loaded_.front();
}

// Made on first use and kept outside loaded_, so Single loads leave it alone and sceneCount leaves
// it out.
SceneData& SceneManager::persistent() {
  if (!persistent_) {
    persistent_ = std::make_unique<SceneData>();
    persistent_->handle = nextHandle_++;
    persistent_->name = "DontDestroyOnLoad";
    persistent_->persistent = true;
  }
  return *persistent_;
}

std::vector<SceneData*> SceneManager::AllScenes() {
  std::vector<SceneData*> out;
  AllScenes(out);
  return out;
}

void SceneManager::AllScenes(std::vector<SceneData*>& out) {
  out.clear();
  for (auto& s : loaded_) out.push_back(s.get());
  if (persistent_) out.push_back(persistent_.get());
}

// The line is written when r goes out of scope, after the optional mode; unloads pass null and
// have no mode field.
void SceneManager::Record(std::string_view call, const SceneData& scene, const LoadSceneMode* mode) {
  TranscriptRecord r = engine_.transcript().Begin("scene");
  r.Field("call", call).Field("index", scene.buildIndex).Field("name", scene.name);
  if (mode) r.Field("mode", ModeName(*mode));
}

void SceneManager::LoadNow(const SceneDefinition& definition, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // Old scenes first: their objects are deactivated and destroyed.
    while (!loaded_.empty()) Unload(*loaded_.back());
  }
  auto owned = std::make_unique<SceneData>();
  SceneData& scene = *owned;
  scene.handle = nextHandle_++;
  scene.buildIndex = definition.buildIndex;
  scene.name = definition.name;
  loaded_.push_back(std::move(owned));
  ObjectModel(engine_).HierarchyChanged();
  // An additive load takes over as active only when the current active handle no longer finds a
  // scene.
  if (mode == LoadSceneMode::Single || !Find(activeHandle_)) activeHandle_ = scene.handle;

  ObjectModel model(engine_);
  // From here until EndConstruction, objects the builder creates land in this scene.
  model.BeginConstruction(&scene);
  try {
    if (definition.build) definition.build(Scene(scene.handle));
  } catch (...) {
    // Construction must also end when the builder throws, or the model would still be building
    // this scene for whatever is created next.
    model.EndConstruction();
    throw;
  }
  model.EndConstruction();
  Record("loaded", scene, &mode);

  const Scene handle(scene.handle);
  // Callbacks may add or remove callbacks: run over a copy.
  auto callbacks = loadedCallbacks_;
  // Because of the copy, a callback removed by an earlier one still runs for this load, and one
  // added now first runs for the next load.
  for (auto& [id, callback] : callbacks) callback(handle, mode);
}

void SceneManager::Unload(SceneData& scene) {
  Record("unload", scene, nullptr);
  // One root at a time, in order, with whatever its hooks destroy; hooks
  // may create objects (new roots join the end) or move roots away. The
  // memory of all of them goes in one pass at the end.
  ObjectModel model(engine_);
  TearDown(scene, model);
  model.FreeDestroyed();
  // Copied out because the erase below destroys the SceneData that scene refers to.
  const int handle = scene.handle;
  std::erase_if(loaded_, [handle](const auto& s) { return s->handle == handle; });
  model.HierarchyChanged();
  if (activeHandle_ == handle) activeHandle_ = loaded_.empty() ? 0 : loaded_.front()->handle;
}

// Scans for the first root not yet dying, destroys it, and scans again, since its hooks may have
// changed the list. Roots stay in place while dying, so at only moves forward unless the list
// shrinks.
void SceneManager::TearDown(SceneData& scene, ObjectModel& model) {
  size_t destroyed = 0;
  size_t at = 0;  // every root before it is dying
  size_t seen = scene.roots.size();
  for (;;) {
    // If a hook takes the list from 5 roots to 4, the others have shifted and at may have passed a
    // living one. Starting over costs little, as dying roots are just skipped.
    if (scene.roots.size() < seen) at = 0;  // a hook moved roots away: look again
    seen = scene.roots.size();
    while (at < scene.roots.size() && scene.roots[at]->dying_) ++at;
    if (at == scene.roots.size()) break;
    if (++destroyed > kMaxTeardown) {
      // Hooks that keep making objects as others go would never let the
      // scene empty; what is left goes without its hooks.
      engine_.Log(LogLevel::Error, "Objects were still being created while the scene '" + scene.name +
                                       "' was unloaded; the rest are removed without their hooks.");
      model.FreeDestroyed();
      scene.roots.clear();
      break;
    }
    model.MarkDestroyed(*scene.roots[at]);
  }
}

// The persistent scene goes last, after the scenes whose hooks may still use its objects. The
// queues are cleared at the end so that requests made by those hooks are dropped too; dropped
// operations are not completed.
void SceneManager::UnloadAll() {
  while (!loaded_.empty()) Unload(*loaded_.back());
  if (persistent_) {
    SceneData& p = *persistent_;
    ObjectModel model(engine_);
    TearDown(p, model);
    model.FreeDestroyed();
    persistent_.reset();
  }
  pendingLoads_.clear();
  asyncJobs_.clear();
}

// Logs the failure and returns null, which Request and RequestAsync accept and ignore, so callers
// need no check of their own.
const SceneDefinition* SceneManager::Resolve(int buildIndex) const {
  const SceneDefinition* d = registry_->Find(buildIndex);
  if (!d) {
    engine_.Log(LogLevel::Error, "Scene with build index " + ToString(buildIndex) +
                                     " couldn't be loaded because it is not in the build list.");
  }
  return d;
}

const SceneDefinition* SceneManager::Resolve(std::string_view name) const {
  const SceneDefinition* d = registry_->Find(name);
  if (!d) {
    engine_.Log(LogLevel::Error, "Scene '" + std::string(name) +
                                     "' couldn't be loaded because it has not been added to the build list.");
  }
  return d;
}

// Records the request now; the scene changes only in EndOfFrame, which writes its own "loaded"
// record.
void SceneManager::Request(const SceneDefinition* definition, LoadSceneMode mode) {
  if (!definition) return;
  engine_.transcript()
      .Begin("scene")
      .Field("call", "load")
      .Field("index", definition->buildIndex)
      .Field("name", definition->name)
      .Field("mode", ModeName(mode));
  pendingLoads_.push_back({definition, mode});
}

AsyncOperation SceneManager::RequestAsync(const SceneDefinition* definition, LoadSceneMode mode) {
  if (!definition) return {};
  engine_.transcript()
      .Begin("scene")
      .Field("call", "load")
      .Field("index", definition->buildIndex)
      .Field("name", definition->name)
      .Field("mode", ModeName(mode))
      .Field("async", true);
  AsyncOperation op = AsyncOperation::Make();
  // The job and the caller each hold a copy of op; the job's copy is the one RunAsyncHead advances
  // and completes.
  asyncJobs_.push_back({AsyncJob::Kind::Load, definition, 0, mode, op});
  return op;
}

AsyncOperation SceneManager::RequestUnload(SceneData* scene) {
  if (!scene || scene->persistent) {
    engine_.Log(LogLevel::Error, "Scene to unload is invalid");
    return {};
  }
  if (loaded_.size() <= 1) {
    engine_.Log(LogLevel::Error, "Unloading the last loaded scene " + scene->name +
                                     ", is not supported. Please use LoadScene instead.");
    return {};
  }
  AsyncOperation op = AsyncOperation::Make();
  // Stores the handle, not the pointer, because the scene may be gone by the time the job is
  // reached.
  asyncJobs_.push_back({AsyncJob::Kind::Unload, nullptr, scene->handle, LoadSceneMode::Single, op});
  return op;
}

// One step of the head of the asynchronous queue; true when it finished and
// the next job may go on in the same frame end.
bool SceneManager::RunAsyncHead() {
  // A reference into the deque, dead after pop_front, so both branches copy what they need first.
  // The pop comes before Unload or LoadNow, whose hooks may queue more jobs.
  AsyncJob& job = asyncJobs_.front();
  if (job.kind == AsyncJob::Kind::Unload) {
    AsyncOperation op = job.operation;
    SceneData* scene = Find(job.handle);
    asyncJobs_.pop_front();
    // Checked again because the count may have dropped since the request. With scenes A and B
    // loaded, unloading both passes RequestUnload twice; A goes, then B is the last one and stays.
    // Its operation completes all the same.
    if (scene && loaded_.size() > 1) Unload(*scene);
    op.Complete();
    return true;
  }
  if (!job.ready) {
    // Loading takes the frame it was asked in; activation comes at the end
    // of a later frame, once allowed.
    job.ready = true;
    // A load that reaches the head at the end of frame 10 stops here at 0.9 and activates at the
    // end of frame 11 at the earliest.
    job.operation.state_->progress = 0.9f;
    return false;
  }
  // A held load stays at the head, so everything queued behind it waits as well.
  if (!job.operation.allowSceneActivation()) return false;
  AsyncOperation op = job.operation;
  const SceneDefinition* definition = job.definition;
  const LoadSceneMode mode = job.mode;
  asyncJobs_.pop_front();
  engine_.transcript()
      .Begin("scene")
      .Field("call", "activate")
      .Field("index", definition->buildIndex)
      .Field("name", definition->name)
      .Field("mode", ModeName(mode));
  LoadNow(*definition, mode);
  // Completed after LoadNow, so the operation's callbacks find the scene loaded and built.
  op.Complete();
  return true;
}

// Plain loads go first, then asynchronous jobs until one has to wait.
void SceneManager::EndOfFrame() {
  while (!pendingLoads_.empty()) {
    std::vector<PendingLoad> loads;
    // Swapped out because LoadNow can lead to new LoadScene calls, which would change the vector
    // being iterated. The outer loop picks those up in this same frame end.
    loads.swap(pendingLoads_);
    for (const PendingLoad& l : loads) LoadNow(*l.definition, l.mode);
  }
  while (!asyncJobs_.empty() && RunAsyncHead()) {
  }
}

// ------------------------------------------------------------ static API

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  SceneManager& m = Current();
  m.Request(m.Resolve(buildIndex), mode);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  SceneManager& m = Current();
  m.Request(m.Resolve(name), mode);
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  SceneManager& m = Current();
  return m.RequestAsync(m.Resolve(buildIndex), mode);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  SceneManager& m = Current();
  return m.RequestAsync(m.Resolve(name), mode);
}

AsyncOperation SceneManager::UnloadSceneAsync(int buildIndex) {
  SceneManager& m = Current();
  for (auto& s : m.loaded_)
    if (s->buildIndex == buildIndex) return m.RequestUnload(s.get());
  // Passing null lets RequestUnload log the error and return the empty operation.
  return m.RequestUnload(nullptr);
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) {
  SceneManager& m = Current();
  for (auto& s : m.loaded_)
    if (s->name == name) return m.RequestUnload(s.get());
  return m.RequestUnload(nullptr);
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene scene) {
  SceneManager& m = Current();
  return m.RequestUnload(m.Find(scene.handle()));
}

Scene SceneManager::GetActiveScene() { return Scene(Current().activeData().handle); }

// Returns false for an unloaded scene and for the persistent one, which cannot be active.
bool SceneManager::SetActiveScene(Scene scene) {
  SceneManager& m = Current();
  SceneData* d = m.Find(scene.handle());
  if (!d || d->persistent) return false;
  m.activeHandle_ = d->handle;
  return true;
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : Current().loaded_)
    if (s->buildIndex == buildIndex) return Scene(s->handle);
  return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Current().loaded_)
    if (s->name == name) return Scene(s->handle);
  return {};
}

Scene SceneManager::GetSceneAt(int index) {
  SceneManager& m = Current();
  if (index < 0 || index >= static_cast<int>(m.loaded_.size())) return {};
  return Scene(m.loaded_[static_cast<size_t>(index)]->handle);
}

int SceneManager::sceneCount() { return static_cast<int>(Current().loaded_.size()); }

int SceneManager::sceneCountInBuildSettings() { return Current().registry_->buildCount(); }

int SceneManager::AddSceneLoaded(LoadedCallback callback) {
  SceneManager& m = Current();
  const int id = m.nextCallbackId_++;
  m.loadedCallbacks_.emplace_back(id, std::move(callback));
  return id;
}

// An unknown or already removed id changes nothing.
void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(Current().loadedCallbacks_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace hunt
