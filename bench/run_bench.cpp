// Headless runs: how much faster than real time a 10-minute virtual run of
// an idle scene goes, and what one transcript record costs.
//
//   build/release/bench/run_bench
//
// Counters: times_faster_than_real_time, frames; ns per record (kept in
// memory and written as a line, or written only).

#include <benchmark/benchmark.h>

#include <chrono>
#include <ostream>
#include <streambuf>
#include <vector>

#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/sim/OutsideWorld.hpp"

namespace hunt {
namespace {

// A scene at rest: a few behaviours with nothing to do, the device and the
// outside services up, nothing asking them for anything.
class Idle : public Behaviour {
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

std::shared_ptr<SceneRegistry> IdleScene() {
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add("Idle", [](Scene) {
    for (int i = 0; i < 20; ++i) GameObject::Create("idle")->AddComponent<Idle>();
  });
  return scenes;
}

void BM_TenMinuteIdleRun(benchmark::State& state) {
  for (auto _ : state) {
    EngineOptions options;
    options.scenes = IdleScene();
    Engine engine(options, SettingsStore::InMemory());
    engine.System<OutsideWorld>().Configure(Profile{});
    engine.LoadFirstScene(0);
    const auto start = std::chrono::steady_clock::now();
    engine.RunSeconds(600);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(wall);
    state.counters["frames"] = static_cast<double>(engine.time().frameCount);
    state.counters["times_faster_than_real_time"] = 600.0 / wall;
  }
}

// Swallows what it is given, like a file that costs nothing to write.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// range(0): 1 keeps records in memory (as scripts do), 0 writes lines only.
void BM_TranscriptRecord(benchmark::State& state) {
  const bool keep = state.range(0) != 0;
  Engine engine({}, SettingsStore::InMemory());
  NullBuffer buffer;
  std::ostream sink(&buffer);
  engine.transcript().SetSink(&sink);
  engine.transcript().SetKeepInMemory(keep);
  engine.RunFrames(10);
  for (auto _ : state) {
    engine.Record(
        "analytics",
        {{"event", "Level_No_3_Started"},
         {"params", Json::array({Json::array({"LevelType", "Classic"}), Json::array({"LevelNo", 3})})}});
  }
  state.counters["ns_per_record"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TenMinuteIdleRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranscriptRecord)->Arg(1)->Arg(0);

}  // namespace
}  // namespace hunt
