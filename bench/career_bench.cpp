// A ten-level career played through the menus from the cold start, in the
// online world: start-up, the app-open hand-over, tap to play, and every
// level hunted, won and left through its reward screens (the weapon bar
// declined, the doubled reward declined, Next), the menu's claim screens
// that the career brings up after levels 3 and 4 declined, and the
// interstitials on the way played out by themselves.
//
//   build/release/bench/career_bench
//
// BM_CareerThroughMenus   CPU time of the whole career (the iteration time),
//                         and the counters levels_won, game_seconds (virtual
//                         seconds played), game_seconds_per_cpu_second, frames,
//                         restarts (failed levels played again)

#include <benchmark/benchmark.h>

#include <time.h>

#include <string_view>

#include "content/Build.hpp"
#include "game/hunt/AiController.hpp"
#include "game/hunt/GamePlay.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/kits/ViewController.hpp"
#include "platform/outside/OutsideBinding.hpp"
#include "platform/sim/OutsideWorld.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "support/CpuSeconds.hpp"

namespace hunt {
namespace {

constexpr int kLevels = 10;
constexpr double kMostSeconds = 3600;  // virtual seconds: a career that takes an hour has failed
constexpr int kMostWaitFrames = 600;   // 10 s for a press to take effect

using bench::CpuSeconds;

// Presses the active button of that name; false when there is none.
bool Press(const char* name) {
  GameObject* o = GameObject::Find(name);
  Button* b = o ? o->GetComponent<Button>() : nullptr;
  return b && b->Click();
}

bool Active(const char* name) { return GameObject::Find(name) != nullptr; }

GamePlay* Screen() {
  return GameManager::instance && GameManager::instance->gameplay ? GameManager::instance->gameplay.get()
                                                                  : nullptr;
}

void LookAtTheAnimal() {
  AiController* animal = GameManager::instance ? GameManager::instance->currentAiControls.get() : nullptr;
  Camera* camera = Camera::main();
  ViewController* view = camera ? camera->GetComponentInParent<ViewController>() : nullptr;
  if (!animal || !view) return;
  Transform* head = animal->transform().Find("head");
  view->LookAt(head ? head->position() : animal->transform().position());
}

// One shot at the current animal from the hip, as the career scripts
// play: the herd stays calm, so a still animal is hit where aimed.
void Shoot(Engine& engine) {
  LookAtTheAnimal();
  engine.System<InputSystem>().scripted().Press("Fire1");
  engine.RunSeconds(1.5);
}

// What the player does on whatever screen is up; false when nothing asks
// for input and time should pass.
bool Act(Engine& engine, int& restarts) {
  if (!Application::isFocused()) return false;  // an ad is on screen
  for (const char* declined :
       {"LoseItWeaponProgression", "NoThanksButton", "nextbtnpressed", "LoseIt", "Restartbtn", "TapToPlay"})
    if (Press(declined)) {
      if (std::string_view(declined) == "Restartbtn") ++restarts;
      // The loading panel covers the screen until the next scene is up:
      // the player waits for it instead of pressing again.
      for (int frame = 0; frame < kMostWaitFrames && Active(declined); ++frame) engine.RunFrames(1);
      return true;
    }
  if (Press("startBtn")) {
    engine.RunSeconds(0.5);
    return true;
  }
  GamePlay* g = Screen();
  if (g && !g->won() && constant::isGameStart && GameManager::instance->currentAiControls &&
      !Active("startBtn")) {
    Shoot(engine);
    return true;
  }
  return false;
}

void BM_CareerThroughMenus(benchmark::State& state) {
  for (auto _ : state) {
    constant::ResetToLaunchValues();
    FirebaseManager::ResetInstance();
    const double start = CpuSeconds();
    EngineOptions options;
    options.scenes = content::BuildScenes();
    options.seed = 2;
    Engine engine(options, SettingsStore::InMemory());
    OutsideWorld& world = engine.System<OutsideWorld>();
    world.Configure(Profile{}, 1);
    engine.System<OutsideBinding>().Bind(world);
    engine.LoadFirstScene(0);
    int won = 0, restarts = 0;
    bool counted = false;
    while (won < kLevels && engine.time().unscaledTime < kMostSeconds) {
      GamePlay* g = Screen();
      const bool winning = g && g->won();
      if (winning && !counted) ++won;
      counted = winning;
      if (!Act(engine, restarts)) engine.RunSeconds(0.25);
    }
    const double cpu = CpuSeconds() - start;
    if (won < kLevels) state.SkipWithError("the career did not reach its tenth win");
    state.SetIterationTime(cpu);
    state.counters["levels_won"] = won;
    state.counters["game_seconds"] = engine.time().unscaledTime;
    state.counters["game_seconds_per_cpu_second"] = engine.time().unscaledTime / cpu;
    state.counters["frames"] = static_cast<double>(engine.time().frameCount);
    state.counters["restarts"] = restarts;
  }
}
BENCHMARK(BM_CareerThroughMenus)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hunt
