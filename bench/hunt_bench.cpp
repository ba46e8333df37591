// A career level played headless: the gameplay scene on a hunting ground,
// its animals walking, the player's rig raising the scope and shooting, as
// a script would play it.
//
//   build/release/bench/hunt_bench
//
// BM_CareerLevel          the whole level from the scene load to the win:
//                         game_seconds_per_cpu_second, frames
// BM_HuntFrame            one steady frame of the hunt (the animal walking,
//                         the rig aiming, the scope up or down): ns per frame
//                         and allocs_per_frame
// BM_IdleFrame            one frame of an idle scene beside it

#include <benchmark/benchmark.h>

#include "content/Build.hpp"
#include "game/hunt/AiController.hpp"
#include "game/hunt/GamePlay.hpp"
#include "game/shooting/FPSInputController.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/kits/ViewController.hpp"
#include "platform/sim/OutsideWorld.hpp"
#include "support/AllocationCounter.hpp"
#include "support/CpuSeconds.hpp"
#include "support/HuntSession.hpp"

namespace hunt {
namespace {

using bench::Animal;
using bench::LoadGameplay;
using bench::Screen;
using bench::ShootUntilWon;
using bench::StartHunt;
using bench::View;

using bench::CpuSeconds;

void BM_CareerLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const double start = CpuSeconds();
    auto engine = LoadGameplay(level, 4);
    StartHunt(*engine);
    const bool won = ShootUntilWon(*engine, 12);
    const double cpu = CpuSeconds() - start;
    state.SetIterationTime(cpu);
    state.counters["won"] = won ? 1 : 0;
    state.counters["frames"] = static_cast<double>(engine->time().frameCount);
    state.counters["game_seconds_per_cpu_second"] = engine->time().unscaledTime / cpu;
    engine.reset();
  }
}

// range(0): the ground; range(1): 1 the scope held up (the scope's mark
// casts its ray every frame), 0 down once the herd is alarmed.
void BM_HuntFrame(benchmark::State& state) {
  auto engine = LoadGameplay(3, static_cast<int>(state.range(0)));
  StartHunt(*engine);
  if (state.range(1) == 0) {
    // Down, and nothing armed: letting go of the shoot button fires nothing.
    View()->GetComponent<FPSInputController>()->zoomOut();
    engine->System<InputSystem>().scripted().Release("PressedForShoot");
  }
  engine->RunFrames(1320);  // warmed up: the animal walks, the scope is up, the ground's herd is out
  const size_t records = engine->transcript().records().size();
  const uint64_t frames = engine->time().frameCount;
  bench::TimedSteps(state, "allocs_per_frame", [&] { engine->Step(); });
  state.counters["records_per_frame"] = static_cast<double>(engine->transcript().records().size() - records) /
                                        static_cast<double>(engine->time().frameCount - frames);
}

class Idle : public Behaviour {
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

void BM_IdleFrame(benchmark::State& state) {
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add("Idle", [](Scene) {
    for (int i = 0; i < 20; ++i) GameObject::Create("idle")->AddComponent<Idle>();
  });
  EngineOptions options;
  options.scenes = scenes;
  Engine engine(options, SettingsStore::InMemory());
  engine.System<OutsideWorld>().Configure(Profile{});
  engine.LoadFirstScene(0);
  engine.RunFrames(10);
  bench::TimedSteps(state, "allocs_per_frame", [&] { engine.Step(); });
}

BENCHMARK(BM_CareerLevel)->Arg(1)->Arg(6)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
// 3000 frames after 22 s: 50 s more of the hunt, before the animal could reach the end of its route
// (no records: it has not escaped).
BENCHMARK(BM_HuntFrame)
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({5, 1})
    ->Args({4, 0})
    ->Iterations(3000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_IdleFrame);

}  // namespace
}  // namespace hunt
