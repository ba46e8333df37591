#pragma once
// SceneManager: loads and unloads the scenes of the build list.
//
// The engine's static API (forwarding to the running engine):
//   LoadScene(index | name, mode)          in place (Single) or Additive; takes
//                                          effect at the end of this frame
//   LoadSceneAsync(index | name, mode)     an AsyncOperation; activation can be
//                                          held at progress 0.9
//   UnloadSceneAsync(index | name | scene) the last loaded scene cannot go
//   GetActiveScene(), SetActiveScene(), GetSceneByBuildIndex(), GetSceneByName(),
//   GetSceneAt(), sceneCount(), sceneCountInBuildSettings()
//   AddSceneLoaded(callback) -> id, RemoveSceneLoaded(id)
//
// Asynchronous operations run one at a time in request order: while a load is
// held, later asynchronous loads and unloads wait behind it.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/AsyncOperation.hpp"
#include "platform/engine/core/Scene.hpp"
#include "platform/engine/core/SceneRegistry.hpp"

namespace hunt {

class ObjectModel;

class Engine;
class GameObject;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  using LoadedCallback = std::function<void(Scene, LoadSceneMode)>;

  // ---- the engine's static API ----
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation UnloadSceneAsync(int buildIndex);
  static AsyncOperation UnloadSceneAsync(std::string_view name);
  static AsyncOperation UnloadSceneAsync(Scene scene);
  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneByBuildIndex(int buildIndex);
  static Scene GetSceneByName(std::string_view name);
  static Scene GetSceneAt(int index);
  static int sceneCount();
  static int sceneCountInBuildSettings();
  static int AddSceneLoaded(LoadedCallback callback);
  static void RemoveSceneLoaded(int id);

  // ---- the engine's side ----
  SceneManager(Engine& engine, std::shared_ptr<const SceneRegistry> registry);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Loads a scene at once (the application's first scene, tests).
  void LoadNow(const SceneDefinition& definition, LoadSceneMode mode);
  // Applies the loads and unloads requested during the frame.
  void EndOfFrame();
  // Destroys every scene (engine shutdown).
  void UnloadAll();

  const SceneRegistry& registry() const { return *registry_; }
  SceneData* Find(int handle);
  SceneData& activeData();
  SceneData& persistent();
  // Loaded scenes in load order, then the persistent scene when it exists.
  std::vector<SceneData*> AllScenes();
  // The same order, with no list made (searches that run every frame).
  template <class F>
  void ForEachScene(F&& visit) {
    for (auto& s : loaded_) visit(*s);
    if (persistent_) visit(*persistent_);
  }
  // The same into `out`, cleared first: no allocation once it has room.
  void AllScenes(std::vector<SceneData*>& out);
  bool HasPendingWork() const { return !pendingLoads_.empty() || !asyncJobs_.empty(); }

 private:
  struct PendingLoad {
    const SceneDefinition* definition;
    LoadSceneMode mode;
  };
  struct AsyncJob {
    enum class Kind { Load, Unload } kind;
    const SceneDefinition* definition;  // Load
    int handle;                         // Unload
    LoadSceneMode mode;
    AsyncOperation operation;
    bool ready = false;  // a load reached 0.9
  };

  static SceneManager& Current();
  const SceneDefinition* Resolve(int buildIndex) const;
  const SceneDefinition* Resolve(std::string_view name) const;
  void Request(const SceneDefinition* definition, LoadSceneMode mode);
  AsyncOperation RequestAsync(const SceneDefinition* definition, LoadSceneMode mode);
  AsyncOperation RequestUnload(SceneData* scene);
  void Unload(SceneData& scene);
  void Record(std::string_view call, const SceneData& scene, const LoadSceneMode* mode);
  // Ends every root of the scene, with their hooks; their memory goes at the
  // model's next FreeDestroyed.
  void TearDown(SceneData& scene, ObjectModel& model);
  bool RunAsyncHead();

  Engine& engine_;
  std::shared_ptr<const SceneRegistry> registry_;
  std::vector<std::unique_ptr<SceneData>> loaded_;
  std::unique_ptr<SceneData> persistent_;
  int activeHandle_ = 0;
  int nextHandle_ = 1;
  std::vector<PendingLoad> pendingLoads_;
  std::deque<AsyncJob> asyncJobs_;
  std::vector<std::pair<int, LoadedCallback>> loadedCallbacks_;
  int nextCallbackId_ = 1;
};

// The engine's asset housekeeping. Assets are plain values here, so unloading
// unused ones changes nothing; the call is recorded for the transcript.
class Resources {
 public:
  static AsyncOperation UnloadUnusedAssets();
};

}  // namespace hunt
