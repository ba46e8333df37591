// The cost of the controls on a frame: N player-input readers doing what the
// first-person input controller reads every frame (five axes, four buttons,
// seven keys, the link and the orientation), while the script presses,
// holds and moves something every frame; and heap allocations per steady
// frame, which must be none.
//
//   build/release/bench/input_bench
//
// Counters: ns_per_frame, allocs_per_frame, reads_per_frame.

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.hpp"

#include <vector>

#include "platform/device/Device.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/input/Input.hpp"

namespace hunt {
namespace {

constexpr int kWarmupFrames = 120;
constexpr int kReadsPerUpdate = 18;

class ControlsReader : public Behaviour {
 public:
  double sum = 0;

  void Update() override {
    const float axes = TouchInput::GetAxis("Mouse X") + TouchInput::GetAxis("Mouse Y") +
                       TouchInput::GetAxis("Horizontal") + TouchInput::GetAxis("Vertical") +
                       TouchInput::GetAxis("Mouse ScrollWheel");
    int hits = int{TouchInput::GetButton("Jump")} + int{TouchInput::GetButton("Fire1")} +
               int{TouchInput::GetButtonDown("Zoom")} + int{TouchInput::GetButton("PressedForShoot")};
    hits += int{Input::GetKey(KeyCode::LeftShift)};
    for (KeyCode k : {KeyCode::R, KeyCode::Q, KeyCode::Z, KeyCode::X, KeyCode::C, KeyCode::V})
      hits += int{Input::GetKeyDown(k)};
    hits += int{Device::internetReachability() == NetworkReachability::NotReachable};
    hits += int{Screen::orientation() == ScreenOrientation::LandscapeLeft};
    sum += static_cast<double>(axes) + hits;
  }
};

void BM_ControlsFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  TouchInput::RegisterVirtualButton("Zoom");
  TouchInput::RegisterVirtualButton("PressedForShoot");
  std::vector<ControlsReader*> readers;
  readers.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) readers.push_back(GameObject::Create("p")->AddComponent<ControlsReader>());
  ScriptedInput& script = engine.System<InputSystem>().scripted();
  script.Hold("PressedForShoot");
  script.SetAxis("Vertical", 1);
  long long frame = 0;
  // What a scenario does between frames: something new every frame.
  auto commands = [&] {
    ++frame;
    script.PressKey(frame % 2 ? KeyCode::R : KeyCode::V);
    if (frame % 3 == 0) script.Press("Zoom");
    script.SetAxis("Mouse X", frame % 5 ? 0.5f : 0.0f);
    script.SetAxis("Horizontal", frame % 60 < 30 ? 1.0f : -1.0f);
  };
  for (int i = 0; i < kWarmupFrames; ++i) {
    commands();
    engine.Step();
  }

  bench::TimedSteps(state, "allocs_per_frame", [&] {
    commands();
    engine.Step();
  });
  for (ControlsReader* r : readers) benchmark::DoNotOptimize(r->sum);
  state.counters["reads_per_frame"] = static_cast<double>(n) * kReadsPerUpdate;
  state.counters["ns_per_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ControlsFrame)->Arg(1)->Arg(100);

}  // namespace
}  // namespace hunt
