// The tween system's cost per frame: N running tweens of mixed kinds (floats,
// local positions, colours, local rotations) over every ease, against a plain
// loop doing the same ease and interpolation arithmetic, and heap allocations
// per steady frame (expected: none).
//
//   build/release/bench/tween_bench
//
// Counters: ns_per_tween (a whole engine frame divided by N, so the frame's
// fixed cost is included), allocs_per_frame, checksum (of the animated values,
// so that faster can never mean less work).

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.hpp"

#include <vector>

#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/tween/TweenSystem.hpp"
#include "platform/tween/Tweens.hpp"

namespace hunt {
namespace {

constexpr int kWarmupFrames = 120;
constexpr float kFrame = 1.0f / 60.0f;

// Tween i: its kind (i % 4), ease (i % kEaseCount) and duration; all loop
// back and forth forever, so the set stays the same size.
Ease EaseOf(int i) { return static_cast<Ease>(i % kEaseCount); }
float DurationOf(int i) { return 0.5f + 0.01f * static_cast<float>(i % 97); }

struct Animated {
  std::vector<float> floats;
  std::vector<Color> colors;
  std::vector<Transform*> movers;
  std::vector<Transform*> spinners;

  double Checksum() const {
    double sum = 0;
    for (float f : floats) sum += f;
    for (const Color& c : colors) sum += c.r + c.a;
    for (const Transform* t : movers) sum += t->localPosition().x + t->localPosition().z;
    for (const Transform* t : spinners) sum += t->localRotation().y;
    return sum;
  }
};

void MakeTweens(int n, Animated& a) {
  a.floats.reserve(static_cast<size_t>(n));
  a.colors.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Tween t;
    switch (i % 4) {
      case 0: {
        float* v = &a.floats.emplace_back(0.0f);
        t = Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, DurationOf(i));
        break;
      }
      case 1: {
        Color* c = &a.colors.emplace_back(Color::white());
        t = Tween::To([c] { return *c; }, [c](Color x) { *c = x; }, Color(1, 0, 0, 0), DurationOf(i));
        break;
      }
      case 2: {
        Transform& tr = GameObject::Create("mover")->transform();
        a.movers.push_back(&tr);
        t = Tweens::LocalMove(tr, {5, 0, -5}, DurationOf(i));
        break;
      }
      default: {
        Transform& tr = GameObject::Create("spinner")->transform();
        a.spinners.push_back(&tr);
        t = Tweens::LocalRotate(tr, Vector3(0, 120, 0), DurationOf(i));
        break;
      }
    }
    t.SetEase(EaseOf(i)).SetLoops(-1, LoopType::Yoyo);
  }
}

void BM_TweenFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  Animated animated;
  MakeTweens(n, animated);
  engine.RunFrames(kWarmupFrames);
  state.counters["checksum"] = animated.Checksum();

  bench::TimedSteps(state, "allocs_per_frame", [&] { engine.Step(); });
  state.counters["active"] = engine.System<TweenSystem>().activeCount();
  state.counters["ns_per_tween"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The baseline: the same curves and interpolation on plain arrays, with the
// loop bookkeeping inlined and no callables.
struct PlainTween {
  int kind;
  Ease ease;
  float duration;
  double position = 0;
  int cycle = 0;
};

__attribute__((noinline)) void PlainFrame(std::vector<PlainTween>& tweens, Animated& a, float dt) {
  size_t f = 0, c = 0, m = 0, s = 0;
  const Quaternion spinEnd = Quaternion::Euler(0, 120, 0);
  for (PlainTween& t : tweens) {
    t.position += dt;
    while (t.position >= t.duration) {
      t.position -= t.duration;
      ++t.cycle;
    }
    double fraction = t.position / t.duration;
    if (t.cycle % 2 == 1) fraction = 1 - fraction;
    const float e = Eases::Evaluate(t.ease, static_cast<float>(fraction));
    switch (t.kind) {
      case 0:
        a.floats[f++] = 10.0f * e;
        break;
      case 1:
        a.colors[c++] = Color::LerpUnclamped(Color::white(), Color(1, 0, 0, 0), e);
        break;
      case 2:
        a.movers[m++]->setLocalPosition(Vector3::LerpUnclamped({}, {5, 0, -5}, e));
        break;
      default:
        a.spinners[s++]->setLocalRotation(Quaternion::SlerpUnclamped({}, spinEnd, e));
        break;
    }
  }
}

void BM_PlainLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  Animated animated;
  std::vector<PlainTween> tweens;
  for (int i = 0; i < n; ++i) {
    switch (i % 4) {
      case 0:
        animated.floats.push_back(0);
        break;
      case 1:
        animated.colors.push_back(Color::white());
        break;
      case 2:
        animated.movers.push_back(&GameObject::Create("mover")->transform());
        break;
      default:
        animated.spinners.push_back(&GameObject::Create("spinner")->transform());
        break;
    }
    tweens.push_back({i % 4, EaseOf(i), DurationOf(i)});
  }
  for (int i = 0; i < kWarmupFrames; ++i) PlainFrame(tweens, animated, kFrame);
  state.counters["checksum"] = animated.Checksum();
  for (auto _ : state) {
    PlainFrame(tweens, animated, kFrame);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_tween"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainLoop)->Arg(1000);

}  // namespace
}  // namespace hunt
