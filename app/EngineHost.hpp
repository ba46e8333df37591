#pragma once
// EngineHost: the ScriptHost over the engine as this build has it. The engine
// is made at Start (or StartScene), with the set-up given so far, and lives
// until the host goes.
//
//   EngineHost(options)          nothing runs yet; set-up calls adjust the options
//   engine()                     the running engine (after Start), for tests
//
// Settings live in a new temporary folder (removed with the host) unless the
// options name a folder or ask for memory only. Set-up prefs are written into
// the store before the engine opens it, so they leave no records.
//
// Every verb acts through its engine feature: widgets, the scripted input
// source, the main camera, the device, and the outside world's full-screen
// ad on screen.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameState.hpp"
#include "app/ScriptHost.hpp"
#include "app/TempFolder.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/sim/Profile.hpp"

namespace hunt {
class GameObject;
}

namespace hunt::app {

struct EngineHostOptions {
  enum class Store { TempFolder, Folder, Memory };

  std::shared_ptr<const SceneRegistry> scenes = std::make_shared<SceneRegistry>();  // the build's scenes
  GameState gameState;  // the fields `set` and `expect state` reach
  uint64_t seed = 1;    // the game's random source
  double fps = 60;      // frames per second of the virtual clock
  Profile profile;      // the simulated world; its device's start moment starts the wall clock
  Store store = Store::TempFolder;
  std::filesystem::path folder;            // Store::Folder: where the settings file lives
  std::ostream* transcriptSink = nullptr;  // every record as it is written (null: none)
  // Called after every frame the host runs; false ends the run there: no
  // more frames, and the host reports the application as gone.
  std::function<bool(Engine&)> afterFrame;
};

class EngineHost final : public ScriptHost {
 public:
  explicit EngineHost(EngineHostOptions options);
  ~EngineHost() override;
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  Engine& engine() { return *engine_; }
  const Profile& profile() const { return options_.profile; }

  // ---- set-up ----
  void SetSeed(uint64_t seed) override { options_.seed = seed; }
  void SetFps(double fps) override { options_.fps = fps; }
  void SetProfile(const Profile& profile) override { options_.profile = profile; }
  void PresetPref(std::string_view key, const SettingValue& value) override;

  // ---- running ----
  Status Start() override;
  Status StartScene(const SceneRef& scene) override;
  void Step() override;
  Status LoadScene(const SceneRef& scene) override;
  HostTimes Times() const override;
  SceneInfo ActiveScene() const override;
  float TimeScale() const override;
  bool QuitRequested() const override;
  bool HasQuit() const override;

  // ---- objects ----
  bool HasObject(std::string_view path) override { return Find(path) != nullptr; }
  Result<bool> IsActiveInHierarchy(std::string_view path) override;
  Result<std::string> TextOf(std::string_view path) override;
  Result<Color> ColorOf(std::string_view path) override;

  // ---- input ----
  Status Click(std::string_view path) override;
  Status Press(const InputTarget& input) override;
  Status Hold(const InputTarget& input) override;
  Status Release(const InputTarget& input) override;
  Status SetAxis(std::string_view name, float value, std::optional<double> seconds) override;
  Status Aim(std::string_view path) override;
  // The view turned to a world point, as `aim` turns it to an object.
  Status AimAt(Vector3 point);

  // ---- device and outside world ----
  Status SetNetwork(NetworkState state) override;
  Status SetFocus(bool hasFocus) override;
  Status Background(double seconds) override;
  Status SetOrientation(std::string_view orientation) override;
  Status Ad(AdAction action) override;
  Status ClickBanner(std::string_view format) override;

  // ---- the facade ----
  Result<Json> Call(const FacadeOperation& operation, const std::vector<CallArg>& args) override;

  // ---- state ----
  SettingValue ReadPref(std::string_view key) const override;
  Status WriteState(std::string_view field, std::string_view text) override;
  Result<GameValue> ReadState(std::string_view field) const override;

  // ---- records ----
  const std::vector<Json>& Records() const override;
  void Record(std::string_view kind, Json fields) override;

  // The object a PATH names (see ScriptHost), or null.
  GameObject* Find(std::string_view path);

 private:
  enum class InputEdge { Press, Hold, Release };
  Status Input(const InputTarget& target, InputEdge edge);

  Status Launch(const SceneRef& scene);
  void RunFrame();  // one engine frame, then afterFrame
  SettingsStore OpenStore();

  EngineHostOptions options_;
  std::vector<std::pair<std::string, SettingValue>> presets_;
  std::optional<TempFolder> tempFolder_;
  std::unique_ptr<Engine> engine_;
  bool ended_ = false;  // afterFrame ended the run
};

}  // namespace hunt::app
