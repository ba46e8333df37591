// The cost of animation and audio in a frame: a herd of roaming animals,
// each with a clip player that cross-fades between its run and idle poses,
// a state-machine animator whose parameter its behaviour sets every frame,
// and a looping sound; against the same herd whose behaviour does the same
// bookkeeping with no animation or audio at all. Also counts heap
// allocations per steady frame.
//
//   build/release/bench/media_bench
//
// Counters: ns_per_animal (a whole frame divided by the herd), allocs_per_frame,
// checksum (of the animators' normalised times, so that faster can never mean
// less work).

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.hpp"

#include <memory>
#include <vector>

#include "platform/engine/Runtime.hpp"
#include "platform/engine/animation/Animations.hpp"
#include "platform/engine/audio/Audio.hpp"
#include "platform/engine/store/SettingsStore.hpp"

namespace hunt {
namespace {

constexpr int kWarmupFrames = 240;

std::shared_ptr<const RuntimeAnimatorController> DeerController() {
  auto c = std::make_shared<RuntimeAnimatorController>("Deer");
  c->AddIntParameter("Value");
  c->AddTriggerParameter("Shot");
  c->AddState({"Idle", 1.5f, true});
  c->AddState({"Walk", 1.0f, true});
  c->AddState({"Flinch", 0.4f, false});
  c->AddTransition({"Idle", "Walk", {AnimatorCondition::Equals("Value", 1)}});
  c->AddTransition({"Walk", "Idle", {AnimatorCondition::NotEqual("Value", 1)}});
  c->AddTransition(
      {std::string(RuntimeAnimatorController::kAnyState), "Flinch", {AnimatorCondition::If("Shot")}});
  c->AddTransition({"Flinch", "Idle", {}, true, 1});
  return c;
}

// Alternates running and standing every `period` frames, like a roaming
// animal; with media it drives its poses and animator, without it only
// counts.
class Roamer : public Behaviour {
 public:
  Animation* animation = nullptr;
  Animator* animator = nullptr;
  int period = 90;
  int frame = 0;
  int state = 0;

  void Update() override {
    if (++frame % period == 0) state ^= 1;
    if (!animation) return;
    animation->CrossFade(state == 0 ? "Run" : "Idle", 0.3f);
    animator->SetInteger("Value", state == 0 ? 1 : 0);
    if (frame % (period * 3) == 0) animator->SetTrigger("Shot");
  }
};

void BuildHerd(int n, bool media) {
  const auto controller = DeerController();
  const AudioClip steps("Steps", 2.0f);
  GameObject::Create("Main Camera")->AddComponent<AudioListener>();
  for (int i = 0; i < n; ++i) {
    GameObject* deer = GameObject::Create("Deer");
    Roamer* roamer = deer->AddComponent<Roamer>();
    roamer->period = 60 + i % 61;
    roamer->frame = i;
    if (!media) continue;
    roamer->animation = deer->AddComponent<Animation>();
    roamer->animation->AddClip({"Run", 0.8f, WrapMode::Loop});
    roamer->animation->AddClip({"Idle", 2.0f, WrapMode::Loop});
    roamer->animator = deer->AddComponent<Animator>();
    roamer->animator->setRuntimeAnimatorController(controller);
    auto* source = deer->AddComponent<AudioSource>();
    source->setClip(steps);
    source->setLoop(true);
    source->setSpatialBlend(1);
    source->Play();
  }
}

double Checksum() {
  double sum = 0;
  for (Animator* a : Object::FindObjectsOfType<Animator>()) sum += a->GetCurrentStateNormalizedTime();
  return sum;
}

void BM_Herd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool media = state.range(1) != 0;
  Engine engine({}, SettingsStore::InMemory());
  engine.transcript().SetKeepInMemory(false);
  BuildHerd(n, media);
  engine.RunFrames(kWarmupFrames);
  state.counters["checksum"] = Checksum();

  bench::TimedSteps(state, "allocs_per_frame", [&] { engine.Step(); });
  state.counters["ns_per_animal"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Herd)->ArgsProduct({{100, 1000}, {0, 1}})->ArgNames({"n", "media"});

}  // namespace
}  // namespace hunt
