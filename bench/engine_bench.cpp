// The frame loop's cost: component updates against a plain loop doing the
// same arithmetic, timed sequences against direct callbacks from an
// equivalent time-ordered queue, and heap allocations per steady frame.
//
// Two mover workloads: Mover (MoveTowards, whose own cost hides much of the
// engine's) and LeanMover, a step toward the current of four waypoints that
// snaps to it when it is within the step; the lean one shows what an update
// costs beside the work it does.
//
//   build/release/bench/engine_bench
//   valgrind --tool=callgrind build/release/bench/engine_bench
//       --benchmark_filter='Lean(PlainLoop|EngineUpdate).*10000'
//       --benchmark_min_time=0.01s   (one line)
//   then: callgrind_annotate --inclusive=yes on hunt::Engine::Step() and
//   hunt::LeanPlainFrame: instructions per update = Ir / (frames x movers)
//
// Counters: ns_per_update, allocs_per_frame, checksum (of the final
// positions, so that faster can never mean less work), resumes_per_frame;
// the side-by-side run: engine_ns_per_update, plain_ns_per_update, ratio.

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/engine/time/DueLater.hpp"

namespace hunt {
namespace {

constexpr int kWarmupFrames = 120;
// Both movers' benchmarks run this many frames before timing and report the
// checksum there: equal checksums show equal work.
constexpr int kCheckedFrames = 600;

// Moves toward the next of four waypoints at its own speed.
class Mover : public Behaviour {
 public:
  Vector3 waypoints[4];
  int next = 0;
  float speed = 1;

  void Update() override {
    Transform& t = transform();
    const Vector3 target = waypoints[next];
    const Vector3 p = Vector3::MoveTowards(t.position(), target, speed * Time::deltaTime());
    if ((p - target).sqrMagnitude() < 1e-6f) next = (next + 1) & 3;
    t.setPosition(p);
  }
};

// The baseline: the same data and arithmetic in a plain array.
struct PlainMover {
  Vector3 position;
  Vector3 waypoints[4];
  int next = 0;
  float speed = 1;
};

// Not inlined, so that callgrind can count one frame of it.
__attribute__((noinline)) void PlainFrame(std::vector<PlainMover>& movers, float dt) {
  for (PlainMover& m : movers) {
    const Vector3 target = m.waypoints[m.next];
    const Vector3 p = Vector3::MoveTowards(m.position, target, m.speed * dt);
    if ((p - target).sqrMagnitude() < 1e-6f) m.next = (m.next + 1) & 3;
    m.position = p;
  }
}

void Waypoints(std::mt19937& rng, Vector3 (&out)[4], float& speed) {
  std::uniform_real_distribution<float> coord(-50, 50), pace(0.5f, 5);
  for (auto& w : out) w = {coord(rng), 0, coord(rng)};
  speed = pace(rng);
}

float Checksum(const std::vector<Vector3>& positions) {
  double sum = 0;
  for (const Vector3& p : positions) sum += p.x * 0.5 + p.z * 0.25;
  return static_cast<float>(sum);
}

void BM_PlainLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(7);
  std::vector<PlainMover> movers(static_cast<size_t>(n));
  for (auto& m : movers) Waypoints(rng, m.waypoints, m.speed);
  auto frame = [&] { PlainFrame(movers, 1.0f / 60.0f); };
  for (int i = 0; i < kCheckedFrames; ++i) frame();
  std::vector<Vector3> positions;
  positions.reserve(movers.size());
  for (auto& m : movers) positions.push_back(m.position);
  state.counters["checksum"] = Checksum(positions);
  for (auto _ : state) {
    frame();
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_update"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame of the engine with N movers. range(1): 1 scrambles memory order
// by making objects into the holes of a fragmented heap.
void BM_EngineUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool scrambled = state.range(1) != 0;
  Engine engine({}, SettingsStore::InMemory());
  std::mt19937 rng(7);

  std::vector<std::unique_ptr<char[]>> filler;
  if (scrambled) {
    std::mt19937 fragmenter(11);
    std::uniform_int_distribution<size_t> size(64, 512);
    for (int i = 0; i < 3 * n; ++i) filler.emplace_back(new char[size(fragmenter)]);
    std::shuffle(filler.begin(), filler.end(), fragmenter);
    filler.resize(filler.size() / 3);  // frees two thirds, in random order
  }
  std::vector<Transform*> transforms;
  for (int i = 0; i < n; ++i) {
    GameObject* o = GameObject::Create("m");
    Mover* m = o->AddComponent<Mover>();
    Waypoints(rng, m->waypoints, m->speed);
    transforms.push_back(&o->transform());
  }
  engine.RunFrames(kCheckedFrames);
  std::vector<Vector3> positions;
  positions.reserve(transforms.size());
  for (Transform* t : transforms) positions.push_back(t->position());
  state.counters["checksum"] = Checksum(positions);

  bench::TimedSteps(state, "allocs_per_frame", [&] { engine.Step(); });
  state.counters["ns_per_update"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---- the lean workload ----

// One step of a lean mover, shared by the behaviour and the plain loop so
// that both do exactly the same arithmetic.
inline void LeanStep(Vector3& p, const Vector3 (&waypoints)[4], int& next, float speed, float dt) {
  const Vector3 target = waypoints[next];
  const float dx = target.x - p.x, dy = target.y - p.y, dz = target.z - p.z;
  const float step = speed * dt;
  const float dist2 = dx * dx + dy * dy + dz * dz;
  if (dist2 <= step * step) {
    p = target;
    next = (next + 1) & 3;
  } else {
    const float k = step / std::sqrt(dist2);
    p = {p.x + dx * k, p.y + dy * k, p.z + dz * k};
  }
}

class LeanMover : public Behaviour {
 public:
  Vector3 waypoints[4];
  int next = 0;
  float speed = 1;

  void Update() override {
    Transform& t = transform();
    Vector3 p = t.position();
    LeanStep(p, waypoints, next, speed, Time::deltaTime());
    t.setPosition(p);
  }
};

}  // namespace

// Outside the anonymous namespace and not inlined: callgrind finds it by name.
__attribute__((noinline)) void LeanPlainFrame(std::vector<PlainMover>& movers, float dt) {
  for (PlainMover& m : movers) LeanStep(m.position, m.waypoints, m.next, m.speed, dt);
}

namespace {

std::vector<PlainMover> MakePlainMovers(int n) {
  std::mt19937 rng(7);
  std::vector<PlainMover> movers(static_cast<size_t>(n));
  for (auto& m : movers) Waypoints(rng, m.waypoints, m.speed);
  return movers;
}

void BM_LeanPlainLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<PlainMover> movers = MakePlainMovers(n);
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < kCheckedFrames; ++i) LeanPlainFrame(movers, dt);
  std::vector<Vector3> positions;
  positions.reserve(movers.size());
  for (auto& m : movers) positions.push_back(m.position);
  state.counters["checksum"] = Checksum(positions);
  for (auto _ : state) {
    LeanPlainFrame(movers, dt);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_update"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// N lean movers in the running engine; with `scrambled`, made into the holes
// of a fragmented heap (kept in `filler` while they run). Returns their
// transforms, in creation order.
std::vector<Transform*> MakeLeanMovers(int n, bool scrambled, std::vector<std::unique_ptr<char[]>>& filler) {
  std::mt19937 rng(7);
  if (scrambled) {
    std::mt19937 fragmenter(11);
    std::uniform_int_distribution<size_t> size(64, 512);
    for (int i = 0; i < 3 * n; ++i) filler.emplace_back(new char[size(fragmenter)]);
    std::shuffle(filler.begin(), filler.end(), fragmenter);
    filler.resize(filler.size() / 3);
  }
  std::vector<Transform*> transforms;
  for (int i = 0; i < n; ++i) {
    GameObject* o = GameObject::Create("m");
    LeanMover* m = o->AddComponent<LeanMover>();
    Waypoints(rng, m->waypoints, m->speed);
    transforms.push_back(&o->transform());
  }
  return transforms;
}

// range(1): 1 makes the objects into the holes of a fragmented heap.
void BM_LeanEngineUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  std::vector<std::unique_ptr<char[]>> filler;
  const std::vector<Transform*> transforms = MakeLeanMovers(n, state.range(1) != 0, filler);
  engine.RunFrames(kCheckedFrames);
  std::vector<Vector3> positions;
  positions.reserve(transforms.size());
  for (Transform* t : transforms) positions.push_back(t->position());
  state.counters["checksum"] = Checksum(positions);
  bench::TimedSteps(state, "allocs_per_frame", [&] { engine.Step(); });
  state.counters["ns_per_update"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The engine's frame and the plain loop's, one after the other in every
// iteration, each timed on its own: on a shared machine the load changes
// from one second to the next, and the ratio of two benchmarks run apart
// shows that more than it shows the engine. Reports both per-update costs
// and their ratio (the engine's frame, which includes the rest of the
// engine's per-frame work, over the plain loop). Where the two populations
// do not fit the caches together, each run finds some of its data evicted by
// the other: the plain loop is then slower than when run alone.
void BM_LeanSideBySide(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int n = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  std::vector<std::unique_ptr<char[]>> filler;
  MakeLeanMovers(n, state.range(1) != 0, filler);
  std::vector<PlainMover> plain = MakePlainMovers(n);
  const float dt = 1.0f / 60.0f;  // the engine's default frame
  engine.RunFrames(kWarmupFrames);
  for (int i = 0; i < kWarmupFrames; ++i) LeanPlainFrame(plain, dt);
  Clock::duration enginePart{}, plainPart{};
  for (auto _ : state) {
    const auto start = Clock::now();
    engine.Step();
    const auto middle = Clock::now();
    LeanPlainFrame(plain, dt);
    benchmark::ClobberMemory();
    enginePart += middle - start;
    plainPart += Clock::now() - middle;
  }
  const double updates = static_cast<double>(state.iterations()) * n;
  const double engineNs = std::chrono::duration<double, std::nano>(enginePart).count() / updates;
  const double plainNs = std::chrono::duration<double, std::nano>(plainPart).count() / updates;
  state.counters["engine_ns_per_update"] = engineNs;
  state.counters["plain_ns_per_update"] = plainNs;
  state.counters["ratio"] = plainNs > 0 ? engineNs / plainNs : 0;
}

// ---- timed sequences ----

class Ticker : public Behaviour {
 public:
  long long* resumes = nullptr;
  Sequence Tick(float firstWait, float period) {
    co_await WaitForSeconds(firstWait);
    for (;;) {
      ++*resumes;
      co_await WaitForSeconds(period);
    }
  }
};

// 1000 pending sequences; range(0) of them fall due per frame on average
// (0: none ever does, which shows what pending costs).
void BM_Sequences(benchmark::State& state) {
  const int duePerFrame = static_cast<int>(state.range(0));
  constexpr int kSequences = 1000;
  Engine engine({}, SettingsStore::InMemory());
  long long resumes = 0;
  Ticker* ticker = GameObject::Create("t")->AddComponent<Ticker>();
  ticker->resumes = &resumes;
  const float frame = 1.0f / 60.0f;
  // With P frames between resumes and a start spread over P frames, each
  // frame sees kSequences / P resumes.
  const int periodFrames = duePerFrame ? kSequences / duePerFrame : 0;
  for (int i = 0; i < kSequences; ++i) {
    if (duePerFrame) {
      ticker->StartCoroutine(ticker->Tick(frame * static_cast<float>(i % periodFrames) + frame / 2,
                                          frame * static_cast<float>(periodFrames)));
    } else {
      ticker->StartCoroutine(ticker->Tick(1e9f, 1e9f));
    }
  }
  engine.RunFrames(kWarmupFrames);
  const long long resumesBefore = resumes;
  bench::TimedSteps(state, "allocs_per_frame", [&] { engine.Step(); });
  const auto frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["resumes_per_frame"] = static_cast<double>(resumes - resumesBefore) / frames;
}

// The same schedule with no sequences at all: the empty frame.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine({}, SettingsStore::InMemory());
  GameObject::Create("t")->AddComponent<Ticker>();
  engine.RunFrames(kWarmupFrames);
  for (auto _ : state) engine.Step();
}

// The baseline for a resume: a plain callback popped from an equivalent
// time-ordered queue and called directly.
struct Callback {
  double due;
  uint64_t order;
  void (*fn)(long long&);
  double period;
};
__attribute__((noinline)) void Bump(long long& n) { ++n; }

void BM_DirectCallbacks(benchmark::State& state) {
  const int duePerFrame = static_cast<int>(state.range(0));
  constexpr int kCallbacks = 1000;
  const int periodFrames = kCallbacks / duePerFrame;
  const double frame = 1.0 / 60.0;
  const DueLater later{};
  std::vector<Callback> heap;
  uint64_t order = 0;
  for (int i = 0; i < kCallbacks; ++i) {
    heap.push_back({frame * (i % periodFrames) + frame / 2, order++, &Bump, frame * periodFrames});
    std::push_heap(heap.begin(), heap.end(), later);
  }
  long long calls = 0;
  double now = 0;
  long long frames = 0;
  for (auto _ : state) {
    now += frame;
    while (heap.front().due <= now) {
      std::pop_heap(heap.begin(), heap.end(), later);
      Callback c = heap.back();
      heap.pop_back();
      c.fn(calls);
      c.due = now + c.period;
      c.order = order++;
      heap.push_back(c);
      std::push_heap(heap.begin(), heap.end(), later);
    }
    ++frames;
    benchmark::DoNotOptimize(calls);
  }
  state.counters["calls_per_frame"] = frames ? static_cast<double>(calls) / static_cast<double>(frames) : 0;
}

BENCHMARK(BM_PlainLoop)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_EngineUpdate)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->ArgNames({"n", "scrambled"});
BENCHMARK(BM_LeanPlainLoop)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(16000)->Arg(64000);
BENCHMARK(BM_LeanEngineUpdate)
    ->ArgsProduct({{1000, 4000, 10000, 16000, 64000}, {0, 1}})
    ->ArgNames({"n", "scrambled"});
BENCHMARK(BM_LeanSideBySide)
    ->ArgsProduct({{1000, 4000, 10000, 16000, 64000}, {0, 1}})
    ->ArgNames({"n", "scrambled"});
BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_Sequences)->Arg(0)->Arg(10);
BENCHMARK(BM_DirectCallbacks)->Arg(10);

}  // namespace
}  // namespace hunt
