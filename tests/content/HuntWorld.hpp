#pragma once
// The build's scenes on an engine of their own, for tests that play the
// hunt: the gameplay scene for a level, a mode and a ground, and the handles
// a test reaches for (the screen, the rig in play, the animal in use).

#include <gtest/gtest.h>

#include <memory>

#include "content/Build.hpp"
#include "game/hunt/AiController.hpp"
#include "game/hunt/GamePlay.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/core/Camera.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/kits/ViewController.hpp"

namespace hunt::test {

class HuntWorld {
 public:
  struct Setup {
    int level = 1;
    int mode = 1;  // 1 career, 2 challenge
    int ground = 4;
    bool playersTurn = true;
    uint64_t seed = 1;
  };

  explicit HuntWorld(const Setup& setup) {
    constant::ResetToLaunchValues();
    constant::ModeNo = setup.mode;
    constant::currentEnvirnment = setup.ground;
    constant::isPlayerRound = setup.playersTurn;
    EngineOptions options;
    options.scenes = content::BuildScenes();
    options.seed = setup.seed;
    engine_ = std::make_unique<Engine>(options, SettingsStore::InMemory());
    engine_->store().SetInt("CurrentLevelNo", setup.level);
    engine_->LoadFirstScene(kGameplayScene);
    engine_->RunFrames(3);
  }
  ~HuntWorld() {
    engine_.reset();
    constant::ResetToLaunchValues();
  }

  Engine& engine() { return *engine_; }
  GamePlay& screen() { return *GameManager::instance->gameplay; }
  AiController* animal() { return GameManager::instance->currentAiControls.get(); }
  ViewController* view() {
    Camera* camera = Camera::main();
    return camera ? camera->GetComponentInParent<ViewController>() : nullptr;
  }
  void Frames(int n) { engine_->RunFrames(n); }
  void Seconds(double s) { engine_->RunSeconds(s); }
  // Runs frames until `done` or `seconds` of real time passed; whether it holds.
  template <class Done>
  bool Until(Done done, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames && !done(); ++i) engine_->Step();
    return done();
  }

  static constexpr int kGameplayScene = 2;

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace hunt::test
