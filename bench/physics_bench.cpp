// The physics world's cost: ray casts among 1,000 colliders scattered over a
// 500 m square (against testing every collider), a controller's Move, and
// whole frames with those colliders plus 100 moving bodies and 10 triggers,
// with heap allocations per steady frame.
//
//   build/release/bench/physics_bench
//
// Growth with N resting colliders: a collider, or a body with its collider,
// that comes and goes every frame, and the frames of resting colliders alone.
//
// Counters: tested_per_ray (colliders tested exactly per ray), hits (share
// of rays that hit), allocs_per_frame, steps_per_frame, entries (trigger
// entries sent while timing).

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.hpp"

#include <cmath>
#include <random>
#include <vector>

#include "platform/engine/Runtime.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/store/SettingsStore.hpp"

namespace hunt {
namespace {

constexpr int kColliders = 1000;
constexpr float kSquare = 500;  // metres, centred on the origin
constexpr int kRays = 1024;     // a fixed set, cycled

// Counts trigger entries without allocating.
class EntryCounter : public Behaviour {
 public:
  static inline long long entries = 0;
  void OnTriggerEnter(Collider&) override { ++entries; }
};

// Circles around its own centre at its own speed: bodies that never settle.
class Circler : public Behaviour {
 public:
  Vector3 centre;
  float radius = 10;
  float speed = 3;
  void FixedUpdate() override {
    Rigidbody* body = GetComponent<Rigidbody>();
    const Vector3 out = transform().position() - centre;
    const Vector3 along = Vector3::Cross(Vector3::up(), Vector3(out.x, 0, out.z)).normalized();
    // Steer back onto the circle while going round it.
    const float drift = (Vector3(out.x, 0, out.z).magnitude() - radius) * 0.5f;
    body->velocity = along * speed - Vector3(out.x, 0, out.z).normalized() * drift;
  }
};

float Uniform(std::mt19937& rng, float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(rng);
}

// Gentle hills under the square, and the colliders on them: boxes (turned),
// balls and upright capsules the size of trees, rocks and animals.
void BuildField(std::mt19937& rng) {
  auto data = std::make_shared<TerrainData>(257, Vector3(kSquare + 20, 40, kSquare + 20));
  data->SetHeightsFrom([](float x, float z) { return 10 + 5 * std::sin(x * 0.02f) * std::cos(z * 0.03f); });
  GameObject* ground = GameObject::Create("Terrain");
  ground->transform().setPosition({-kSquare / 2 - 10, -10, -kSquare / 2 - 10});
  ground->AddComponent<TerrainCollider>()->setTerrainData(std::move(data));
  for (int i = 0; i < kColliders; ++i) {
    GameObject* o = GameObject::Create("c");
    Vector3 at{Uniform(rng, -kSquare / 2, kSquare / 2), 0, Uniform(rng, -kSquare / 2, kSquare / 2)};
    at.y = ground->GetComponent<TerrainCollider>()->SampleHeight(at) + Uniform(rng, 0, 2);
    o->transform().setPosition(at);
    switch (i % 3) {
      case 0: {
        o->transform().setRotation(Quaternion::Euler(0, Uniform(rng, 0, 360), 0));
        o->AddComponent<BoxCollider>()->size = {Uniform(rng, 0.5f, 4), Uniform(rng, 0.5f, 3),
                                                Uniform(rng, 0.5f, 4)};
        break;
      }
      case 1:
        o->AddComponent<SphereCollider>()->radius = Uniform(rng, 0.3f, 2);
        break;
      default: {
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->radius = Uniform(rng, 0.2f, 0.8f);
        capsule->height = Uniform(rng, 2, 8);
        break;
      }
    }
  }
  Physics::SyncTransforms();
}

std::vector<Ray> AimRays(std::mt19937& rng) {
  // From shoulder height somewhere on the field, in any direction, slightly
  // up or down: most cross a good part of the square.
  std::vector<Ray> rays;
  const auto* ground = Object::FindObjectOfType<TerrainCollider>();
  for (int i = 0; i < kRays; ++i) {
    const float a = Uniform(rng, 0, 2 * Mathf::PI);
    Vector3 eye{Uniform(rng, -kSquare / 2, kSquare / 2), 0, Uniform(rng, -kSquare / 2, kSquare / 2)};
    eye.y = ground->SampleHeight(eye) + 1.6f;
    rays.emplace_back(eye, Vector3(std::cos(a), Uniform(rng, -0.05f, 0.02f), std::sin(a)));
  }
  return rays;
}

std::vector<Ray> GroundRays(std::mt19937& rng) {
  // Straight down from above the field (the spawner's and the animals' ground probes).
  std::vector<Ray> rays;
  rays.reserve(kRays);
  for (int i = 0; i < kRays; ++i)
    rays.emplace_back(
        Vector3(Uniform(rng, -kSquare / 2, kSquare / 2), 60, Uniform(rng, -kSquare / 2, kSquare / 2)),
        Vector3::down());
  return rays;
}

void RunRays(benchmark::State& state, bool ground, bool bruteForce) {
  Engine engine({}, SettingsStore::InMemory());
  std::mt19937 rng(7);
  BuildField(rng);
  const std::vector<Ray> rays = ground ? GroundRays(rng) : AimRays(rng);
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  std::vector<Collider*> all = Object::FindObjectsOfType<Collider>();
  engine.RunFrames(2);
  world.ResetCounters();
  long long hits = 0, tested = 0;
  size_t next = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const Ray& ray = rays[next++ % rays.size()];
    if (bruteForce) {
      // Every collider tested: the cost the broad phase saves.
      float best = Mathf::Infinity;
      for (Collider* c : all) {
        RaycastHit h;
        if (c->Raycast(ray, h, best)) best = h.distance;
      }
      tested += static_cast<long long>(all.size());
      hits += best < Mathf::Infinity;
    } else {
      hits += Physics::Raycast(ray, hit);
    }
  }
  if (!bruteForce) tested = static_cast<long long>(world.counters().shapeTests);
  const double n = static_cast<double>(state.iterations());
  state.counters["tested_per_ray"] = n > 0 ? static_cast<double>(tested) / n : 0;
  state.counters["hits"] = n > 0 ? static_cast<double>(hits) / n : 0;
}

void BM_RaycastAim(benchmark::State& state) { RunRays(state, false, false); }
void BM_RaycastAimAllColliders(benchmark::State& state) { RunRays(state, false, true); }
void BM_RaycastGround(benchmark::State& state) { RunRays(state, true, false); }
void BM_RaycastGroundAllColliders(benchmark::State& state) { RunRays(state, true, true); }

// One walker on the hills among the colliders: the game's animals.
void BM_ControllerMove(benchmark::State& state) {
  Engine engine({}, SettingsStore::InMemory());
  std::mt19937 rng(7);
  BuildField(rng);
  GameObject* deer = GameObject::Create("Deer");
  deer->transform().setPosition({0, 20, 0});
  auto* cc = deer->AddComponent<CharacterController>();
  cc->center = {0, 1, 0};
  engine.RunFrames(2);
  float heading = 0, fall = 0;
  const float dt = 1.0f / 60;
  bench::TimedSteps(state, "allocs_per_move", [&] {
    heading += 0.01f;
    fall = cc->isGrounded() ? -1.0f : fall - 9.81f * dt;
    cc->Move(Vector3(std::cos(heading) * 5, fall, std::sin(heading) * 5) * dt);
  });
}

// Whole frames: the field, 100 bodies circling through 10 trigger zones.
void BM_PhysicsFrame(benchmark::State& state) {
  Engine engine({}, SettingsStore::InMemory());
  std::mt19937 rng(7);
  BuildField(rng);
  for (int i = 0; i < 10; ++i) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().setPosition({-200.0f + 40 * static_cast<float>(i), 5, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = {8, 20, 8};
    box->isTrigger = true;
    zone->AddComponent<EntryCounter>();
  }
  for (int i = 0; i < 100; ++i) {
    GameObject* o = GameObject::Create("Body");
    const Vector3 centre{-200.0f + 40 * static_cast<float>(i % 10), 5, 10};
    o->transform().setPosition(centre + Vector3(10, Uniform(rng, -2, 2), 0));
    o->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* body = o->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto* circler = o->AddComponent<Circler>();
    circler->centre = centre;
    circler->radius = 10;
    circler->speed = Uniform(rng, 2, 6);
  }
  engine.RunFrames(600);  // warm: every list has grown to its size
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  const uint64_t stepsBefore = world.counters().steps;
  EntryCounter::entries = 0;
  bench::TimedSteps(state, "allocs_per_frame", [&] { engine.Step(); });
  const auto f = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["steps_per_frame"] = static_cast<double>(world.counters().steps - stepsBefore) / f;
  state.counters["entries"] = static_cast<double>(EntryCounter::entries);
}

// N resting boxes on a grid, no ground: the world the growth tables stand on.
std::vector<GameObject*> RestingBoxes(int n) {
  std::vector<GameObject*> boxes;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  for (int i = 0; i < n; ++i) {
    GameObject* o = GameObject::Create("rock");
    o->transform().setPosition(
        {4.0f * static_cast<float>(i % side), 0,
         4.0f * static_cast<float>(i / side)});  // NOLINT(bugprone-integer-division): whole rows of the grid
    o->AddComponent<BoxCollider>()->size = {1, 2, 1};
    boxes.push_back(o);
  }
  return boxes;
}

// A frame among N resting colliders in which one collider comes and an older
// one goes (a shot, a spawned animal), with a ray cast so the broad phase
// must be ready: the cost of keeping the collision tree current.
void BM_AddRemoveColliderPerFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  RestingBoxes(n);
  std::vector<GameObject*> comers;
  comers.reserve(8);
  for (int i = 0; i < 8; ++i) comers.push_back(RestingBoxes(1).front());
  engine.RunFrames(10);
  std::mt19937 rng(3);
  size_t oldest = 0;
  bench::TimedSteps(state, "allocs_per_frame", [&] {
    GameObject* o = GameObject::Create("shot");
    o->transform().setPosition({Uniform(rng, 0, 400), 1, Uniform(rng, 0, 400)});
    o->AddComponent<SphereCollider>()->radius = 0.1f;
    Object::Destroy(comers[oldest]);
    comers[oldest] = o;
    oldest = (oldest + 1) % comers.size();
    Physics::Raycast(Vector3(Uniform(rng, 0, 400), 10, Uniform(rng, 0, 400)), Vector3::down());
    engine.Step();
  });
}

// A frame among N resting colliders in which one body with a collider comes
// and an older one goes (a spawned animal, a projectile): the cost of
// working out again which colliders a body carries.
void BM_AddRemoveBodyPerFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  RestingBoxes(n);
  std::vector<GameObject*> comers;
  comers.reserve(8);
  std::mt19937 rng(3);
  auto spawn = [&rng] {
    GameObject* o = GameObject::Create("animal");
    o->transform().setPosition({Uniform(rng, 0, 400), 1, Uniform(rng, 0, 400)});
    o->AddComponent<SphereCollider>()->radius = 0.5f;
    o->AddComponent<Rigidbody>()->useGravity = false;
    return o;
  };
  for (int i = 0; i < 8; ++i) comers.push_back(spawn());
  engine.RunFrames(10);
  size_t oldest = 0;
  bench::TimedSteps(state, "allocs_per_frame", [&] {
    Object::Destroy(comers[oldest]);
    comers[oldest] = spawn();
    oldest = (oldest + 1) % comers.size();
    engine.Step();
  });
}

// Frames among N resting colliders and nothing else: what colliders that do
// not move cost per frame (every frame and physics step reads them).
void BM_RestingCollidersFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine({}, SettingsStore::InMemory());
  RestingBoxes(n);
  engine.RunFrames(10);
  bench::TimedSteps(state, "allocs_per_frame", [&] { engine.Step(); });
  state.counters["ns_per_collider"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same frames with no physics at all, for the frame's fixed cost.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine({}, SettingsStore::InMemory());
  engine.RunFrames(10);
  for (auto _ : state) engine.Step();
}

BENCHMARK(BM_RaycastAim);
BENCHMARK(BM_RaycastAimAllColliders);
BENCHMARK(BM_RaycastGround);
BENCHMARK(BM_RaycastGroundAllColliders);
BENCHMARK(BM_ControllerMove);
BENCHMARK(BM_PhysicsFrame);
BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_AddRemoveColliderPerFrame)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddRemoveBodyPerFrame)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestingCollidersFrame)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hunt
