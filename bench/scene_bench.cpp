// Object teardown and the transform hierarchy: unloading a scene of N
// objects, destroying a tenth of N objects in one frame, and reading a world
// position deep in a hierarchy (with and without a change above it).
//
//   build/release/bench/scene_bench
//
// Counters: ns_per_object (teardown divided by the objects that went),
// allocs_per_read.

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.hpp"

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"

namespace hunt {
namespace {

// A behaviour with the hooks a torn-down object runs.
class Prop : public Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
  void OnDisable() override { ++updates; }
  void OnDestroy() override { ++updates; }
};

// N objects: a quarter of them roots, each root with three children; every
// other object carries a Prop.
void BuildProps(int n) {
  for (int i = 0; i < n / 4; ++i) {
    GameObject* root = GameObject::Create("prop");
    root->AddComponent<Prop>();
    for (int c = 0; c < 3; ++c) {
      GameObject* child = GameObject::Create("part", &root->transform());
      if (c == 1) child->AddComponent<Prop>();
    }
  }
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_UnloadScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  EngineOptions options;
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add("Props", [n](Scene) { BuildProps(n); });
  scenes->Add("Empty", [](Scene) {});
  options.scenes = scenes;
  Engine engine(options, SettingsStore::InMemory());
  for (auto _ : state) {
    engine.LoadFirstScene("Props");
    engine.RunFrames(2);
    const auto start = std::chrono::steady_clock::now();
    engine.LoadFirstScene("Empty");  // unloads the props' scene
    state.SetIterationTime(Seconds(start));
  }
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A tenth of the roots (with their children) destroyed in one frame.
void BM_DestroyTenthInOneFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  for (auto _ : state) {
    BuildProps(n);
    engine.RunFrames(2);
    const std::vector<GameObject*> roots = GameObject::AllRootObjects();
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < roots.size(); i += 10) Object::Destroy(roots[i]);
    engine.Step();
    state.SetIterationTime(Seconds(start));
    for (GameObject* root : GameObject::AllRootObjects()) Object::Destroy(root);
    engine.Step();
  }
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n / 10,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A chain of nine transforms: the leaf is at depth 8. range(0): 1 moves the
// root before every read, so the read has to compose the chain again.
void BM_WorldPositionAtDepth8(benchmark::State& state) {
  const bool moved = state.range(0) != 0;
  Engine engine({}, SettingsStore::InMemory());
  Transform* parent = nullptr;
  Transform* root = nullptr;
  for (int depth = 0; depth <= 8; ++depth) {
    GameObject* o = GameObject::Create("level", parent);
    o->transform().setLocalPosition({1, 0.5f, 0});
    o->transform().setLocalRotation(Quaternion::Euler(0, 10, 5));
    if (!root) root = &o->transform();
    parent = &o->transform();
  }
  Transform* leaf = parent;
  float x = 0;
  Vector3 sum;
  bench::TimedSteps(state, "allocs_per_read", [&] {
    if (moved) root->setPosition({x += 0.001f, 0, 0});
    sum += leaf->position();
  });
  benchmark::DoNotOptimize(sum);
}

BENCHMARK(BM_UnloadScene)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DestroyTenthInOneFrame)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WorldPositionAtDepth8)->Arg(0)->Arg(1)->ArgNames({"moved"});

}  // namespace
}  // namespace hunt
