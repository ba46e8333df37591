// The cold start: the application from its start-up scene to the main
// menu's first interactive frame (the menu shown and the start-up app-open
// ad closed, so that the player's taps reach it), in the online world.
//
//   build/release/bench/menu_bench
//
// BM_StartToMainMenu   CPU time per start (the iteration time), and the
//                      counters menu_shown_game_s and interactive_game_s
//                      (virtual seconds of the start), frames, and
//                      peak_rss_mib (the process's peak resident memory)

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "content/Build.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/outside/OutsideBinding.hpp"
#include "platform/sim/OutsideWorld.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // reported in KiB
}

// The start-up app-open ad covers the menu while it plays.
bool Covered() {
  const Zentavo* z = Zentavo::Instance();
  return !Application::isFocused() || (z && z->OpenAdBG && z->OpenAdBG->activeInHierarchy());
}

bool MenuShown() {
  const MainMenu* menu = MainMenu::instance.get();
  return menu && menu->MainMenuPanel && menu->MainMenuPanel->activeInHierarchy();
}

void BM_StartToMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    constant::ResetToLaunchValues();
    FirebaseManager::ResetInstance();
    const auto start = std::chrono::steady_clock::now();
    EngineOptions options;
    options.scenes = content::BuildScenes();
    Engine engine(options, SettingsStore::InMemory());
    OutsideWorld& world = engine.System<OutsideWorld>();
    world.Configure(Profile{}, 1);
    engine.System<OutsideBinding>().Bind(world);
    engine.LoadFirstScene(0);
    // Interactive: shown, and the app-open ad that comes up over it (within
    // a second, when one fills) gone again.
    double shown = -1;
    bool covered = false;
    constexpr int kMostFrames = 60 * 60;  // a start that takes a minute has failed
    while (engine.time().frameCount < static_cast<uint64_t>(kMostFrames)) {
      engine.RunFrames(1);
      if (shown < 0 && MenuShown()) shown = engine.time().time;
      if (shown < 0) continue;
      covered = covered || Covered();
      if (covered ? !Covered() : engine.time().time > shown + 1) break;
    }
    const double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (shown < 0 || Covered()) state.SkipWithError("the main menu never became interactive");
    state.SetIterationTime(cpu);
    state.counters["menu_shown_game_s"] = shown;
    state.counters["interactive_game_s"] = engine.time().time;
    state.counters["frames"] = static_cast<double>(engine.time().frameCount);
  }
  state.counters["peak_rss_mib"] = PeakResidentMiB();
}
BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hunt
