// Headless runs: how much faster than real time a 10-minute virtual run of
// an idle scene goes, and what one transcript record costs.
//
//   build/release/bench/run_bench
//
// Counters: times_faster_than_real_time, frames; allocations per record
// (written as a line, also kept in memory, or wanted by nothing).

#include <benchmark/benchmark.h>

#include <chrono>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "support/AllocationCounter.hpp"

#include <unistd.h>

#include "app/ScriptProcess.hpp"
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

// range(0): 0 writes lines only, 1 also keeps records in memory (as scripts
// do), 2 has neither a sink nor a check that wants records.
void BM_TranscriptRecordJson(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  NullBuffer buffer;
  std::ostream sink(&buffer);
  if (mode != 2) engine.transcript().SetSink(&sink);
  engine.transcript().SetKeepInMemory(mode == 1);
  engine.RunFrames(10);
  bench::TimedSteps(state, "allocs_per_record", [&] {
    engine.Record(
        "analytics",
        {{"event", "Level_No_3_Started"},
         {"params", Json::array({Json::array({"LevelType", "Classic"}), Json::array({"LevelNo", 3})})}});
  });
}

// A script's process sending its transcript to the parent: records as lines
// through the channel's stream buffer into a pipe that a thread drains. The
// write calls per record show with: strace -f -c -e trace=write
//   build/release/bench/run_bench --benchmark_filter=ChildTranscript
void BM_ChildTranscriptLines(benchmark::State& state) {
  int fds[2];
  if (::pipe(fds) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  std::thread drain([fd = fds[0]] {
    char chunk[1 << 16];
    while (::read(fd, chunk, sizeof chunk) > 0) {
    }
  });
  {
    app::Channel channel(fds[1]);
    app::ChannelLineBuf buffer(channel, 'T');
    std::ostream sink(&buffer);
    const std::string line =
        R"({"f":120,"t":2.0,"rt":2.0,"utc":"2026-01-01T09:00:02.000Z","k":"analytics","event":"x"})";
    for (auto _ : state) sink << line << '\n';
    sink.flush();
  }
  ::close(fds[1]);
  drain.join();
  ::close(fds[0]);
  state.counters["ns_per_record"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TenMinuteIdleRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
// The same record written field by field. range(0) as above.
void BM_TranscriptRecordDirect(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  NullBuffer buffer;
  std::ostream sink(&buffer);
  if (mode != 2) engine.transcript().SetSink(&sink);
  engine.transcript().SetKeepInMemory(mode == 1);
  engine.RunFrames(10);
  bench::TimedSteps(state, "allocs_per_record", [&] {
    engine.transcript()
        .Begin("analytics")
        .Field("event", "Level_No_3_Started")
        .OpenArray("params")
        .OpenArray()
        .Item("LevelType")
        .Item("Classic")
        .Close()
        .OpenArray()
        .Item("LevelNo")
        .Item(3)
        .Close();
  });
}

BENCHMARK(BM_TranscriptRecordJson)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_TranscriptRecordDirect)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_ChildTranscriptLines);

}  // namespace
}  // namespace hunt
