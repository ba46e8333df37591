// The settings store and the JSON layer: a write through PlayerPrefs in a
// running engine with a file-backed store, a whole frame that changed a
// setting (its end hands the durable flush over), and how saving, loading
// and parsing grow with the number of keys.
//
//   build/release/bench/store_bench
//
// Counters: allocs_per_write, allocs_per_frame (the frame's own thread),
// slowest_frame_us, frames_over_100us, frames_over_1ms, ns_per_key.

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "app/TempFolder.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"

namespace hunt {
namespace {

std::string Key(int i) { return "Level_" + std::to_string(i) + "_Stars"; }

// A store of the size a played game reaches: a hundred keys.
SettingsStore GameStore(const app::TempFolder& folder) {
  SettingsStore store = SettingsStore::Open(folder.path());
  for (int i = 0; i < 100; ++i) store.SetInt(Key(i), i);
  store.Flush();
  return store;
}

// One write of a value that changes, as the game writes its coins.
void BM_PrefsWrite(benchmark::State& state) {
  const app::TempFolder folder = app::TempFolder::Make("hunt-bench-");
  Engine engine({}, GameStore(folder));
  engine.RunFrames(2);
  int coins = 0;
  bench::TimedSteps(state, "allocs_per_write", [&] { PlayerPrefs::SetInt("Coins", ++coins); });
  engine.Step();
}

// The frames of a timed loop: the slowest, and how many took longer than a
// tenth of a millisecond and than a millisecond. A frame that waited for the
// disk or for the writer thread shows here; so does one the machine's
// scheduler set aside, which is why the frame without a write reports the
// same, for comparison. allocs_per_frame counts the frame's own thread only:
// the writer thread's allocations are not the frame's.
template <class Frame>
void TimedFrames(benchmark::State& state, Frame&& frame) {
  double slowest = 0, first = 0;
  long long over100us = 0, over1ms = 0, frames = 0;
  const long long before = bench::ThreadAllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (frames == 0) first = took;
    slowest = std::max(slowest, took);
    over100us += took > 100e-6;
    over1ms += took > 1e-3;
    ++frames;
  }
  const long long allocs = bench::ThreadAllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
  state.counters["first_frame_us"] = first * 1e6;
  state.counters["slowest_frame_us"] = slowest * 1e6;
  state.counters["frames_over_100us"] = static_cast<double>(over100us);
  state.counters["frames_over_1ms"] = static_cast<double>(over1ms);
}

// A frame in which the game wrote one value: the end of the frame commits it.
void BM_FrameWithPrefsWrite(benchmark::State& state) {
  const app::TempFolder folder = app::TempFolder::Make("hunt-bench-");
  Engine engine({}, GameStore(folder));
  engine.RunFrames(2);
  int coins = 0;
  TimedFrames(state, [&] {
    PlayerPrefs::SetInt("Coins", ++coins);
    engine.Step();
  });
}

// A frame that changed nothing, beside the one above.
void BM_FrameWithoutWrite(benchmark::State& state) {
  const app::TempFolder folder = app::TempFolder::Make("hunt-bench-");
  Engine engine({}, GameStore(folder));
  engine.RunFrames(2);
  TimedFrames(state, [&] { engine.Step(); });
}

// ---- growth with the number of keys ----

// A synchronous save of N keys after one of them changed.
void BM_SettingsSave(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const app::TempFolder folder = app::TempFolder::Make("hunt-bench-");
  SettingsStore store = SettingsStore::Open(folder.path());
  for (int i = 0; i < n; ++i) store.SetString(Key(i), "value " + std::to_string(i));
  store.Flush();
  int v = 0;
  for (auto _ : state) {
    store.SetInt("Coins", ++v);
    store.Flush();
  }
  state.counters["ns_per_key"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Opening a settings file of N keys.
void BM_SettingsLoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const app::TempFolder folder = app::TempFolder::Make("hunt-bench-");
  {
    SettingsStore store = SettingsStore::Open(folder.path());
    for (int i = 0; i < n; ++i) store.SetString(Key(i), "value " + std::to_string(i));
    store.Flush();
  }
  for (auto _ : state) {
    SettingsStore store = SettingsStore::Open(folder.path());
    benchmark::DoNotOptimize(store);
  }
  state.counters["ns_per_key"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Parsing a JSON object of N members, each a small object.
void BM_ParseJsonObject(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "{";
  for (int i = 0; i < n; ++i) {
    if (i) text += ",";
    text += "\"" + Key(i) + "\":{\"int\":" + std::to_string(i) + "}";
  }
  text += "}";
  for (auto _ : state) {
    Json json = ParseJson(text, "bench");
    benchmark::DoNotOptimize(json);
  }
  state.counters["ns_per_key"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PrefsWrite);
BENCHMARK(BM_FrameWithPrefsWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsSave)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsLoad)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseJsonObject)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hunt
