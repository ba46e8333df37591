#pragma once
// TweenSystem: runs the tweens of one engine. Made by the first tween
// (Engine::System<TweenSystem>()); game code reaches it through Tween and
// Tweens.
//
//   Kill(target, complete)   every tween whose target is that object; how many
//   KillAll(complete)        every tween; how many
//   IsTweening(target)       a tween of that object is active
//   activeCount()            tweens not yet killed or finished
//   shakeRandom()            the stream shakes draw their offsets from
//
// Each frame, after the behaviours' Update, every tween made before this
// frame advances in creation order: scaled ones by the scaled frame time,
// unscaled ones by the unscaled frame time (so they run at time scale 0).
//
// Invariants:
//  - No allocation while advancing: records are pooled and reused, and a
//    record that dies keeps its callbacks until the end of the frame's pass,
//    so a callback may kill its own tween while it runs.
//  - Shakes draw from their own stream with a fixed seed, never from the
//    game's random source, so a shake does not shift the game's draws.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/random/RandomSource.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenDriver.hpp"

namespace hunt {

class TweenSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kTween;
  static constexpr uint64_t kShakeSeed = 0x7eeb5eed;

  TweenSystem() = default;
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void Update() override;

  int Kill(const Object& target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object& target) const;
  int activeCount() const { return active_; }
  RandomSource& shakeRandom() { return shakeRandom_; }

  // The running engine's system, or null when no tween was ever made.
  static TweenSystem* Running();

  // A new tween around its driver (Tween's factories; game code uses those).
  Tween Create(std::unique_ptr<TweenDriver> driver, float duration);

 private:
  friend class Tween;

  struct Record {
    uint32_t generation = 1;  // bumped when it dies, so older handles go stale
    bool live = false;
    bool started = false;  // the delay is over and the start values are read
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool hasTarget = false;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // cycles in all; negative: forever
    int cycle = 0;  // cycles completed
    float duration = 0;
    float delay = 0;
    double waited = 0;    // seconds of the delay gone by
    double position = 0;  // seconds into the current cycle
    uint64_t madeInFrame = 0;
    Ref<Object> target;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::unique_ptr<TweenDriver> driver;
  };

  // The live record a handle names, or null.
  static Record* Resolve(const Tween& handle);

  void Advance(Record& r, double dt);
  void Begin(Record& r);
  void Step(Record& r);
  void ApplyAt(Record& r, int cycle, double fraction);
  void Finish(Record& r);
  void Complete(Record& r);
  void Retire(Record& r);
  void Collect();
  static bool Same(const Record& r, uint32_t generation) { return r.live && r.generation == generation; }

  std::vector<std::unique_ptr<Record>> records_;  // stable addresses: callbacks may add records
  std::vector<uint32_t> free_;                    // records ready for reuse
  std::vector<uint32_t> order_;                   // records in use, in creation order
  int active_ = 0;
  RandomSource shakeRandom_{kShakeSeed};
};

}  // namespace hunt
