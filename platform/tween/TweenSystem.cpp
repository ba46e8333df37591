#include "platform/tween/TweenSystem.hpp"

#include <algorithm>

namespace hunt {

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Running() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->FindSystem<TweenSystem>() : nullptr;
}

Tween TweenSystem::Create(std::unique_ptr<TweenDriver> driver, float duration) {
  uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.push_back(std::make_unique<Record>());
    // Room for every record, so that retiring them never allocates.
    free_.reserve(records_.size());
  }
  Record& r = *records_[slot];
  const uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.live = true;
  r.duration = std::max(0.0f, duration);
  r.madeInFrame = Engine::current().time().frameCount;
  r.driver = std::move(driver);
  order_.push_back(slot);
  ++active_;
  return Tween(slot, generation);
}

TweenSystem::Record* TweenSystem::Resolve(const Tween& handle) {
  TweenSystem* system = Running();
  if (!system || handle.generation_ == 0 || handle.slot_ >= system->records_.size()) return nullptr;
  Record& r = *system->records_[handle.slot_];
  return Same(r, handle.generation_) ? &r : nullptr;
}

void TweenSystem::Update() {
  const TimeState& time = Engine::current().time();
  // By index: callbacks may append records while this runs.
  for (size_t i = 0; i < order_.size(); ++i) {
    Record& r = *records_[order_[i]];
    if (!r.live || r.paused || r.madeInFrame == time.frameCount) continue;
    Advance(r, r.unscaled ? time.unscaledDeltaTime : time.deltaTime);
  }
  Collect();
}

void TweenSystem::Advance(Record& r, double dt) {
  if (r.hasTarget && !r.target) {
    Retire(r);  // its object is gone: nothing more to write, nobody to tell
    return;
  }
  if (dt <= 0) return;  // a frame without time (scaled, at time scale 0) changes nothing
  if (!r.started) {
    r.waited += dt;
    if (r.waited < r.delay) return;
    dt = r.waited - r.delay;  // the time past the delay counts toward the first cycle
    const uint32_t generation = r.generation;
    Begin(r);
    if (!Same(r, generation) || r.paused) return;
  }
  r.position += dt;
  Step(r);
}

void TweenSystem::Begin(Record& r) {
  r.started = true;
  r.driver->Begin(r.relative);
  if (r.onStart) r.onStart();
}

void TweenSystem::Step(Record& r) {
  const bool endless = r.loops < 0;
  if (r.duration <= 0) {
    if (!endless) {
      Finish(r);
      return;
    }
    r.position = 0;  // an endless tween of no length rests at the end of its cycle
    ApplyAt(r, r.cycle, 1);
  } else {
    while (r.position >= r.duration) {
      if (!endless && r.cycle + 1 >= r.loops) {
        Finish(r);
        return;
      }
      r.position -= r.duration;
      ++r.cycle;
    }
    ApplyAt(r, r.cycle, r.position / r.duration);
  }
  if (r.onUpdate) r.onUpdate();
}

void TweenSystem::ApplyAt(Record& r, int cycle, double fraction) {
  if (r.loopType == LoopType::Yoyo && cycle % 2 == 1) fraction = 1 - fraction;
  const int increments = r.loopType == LoopType::Incremental ? cycle : 0;
  r.driver->Apply(increments, Eases::Evaluate(r.ease, static_cast<float>(fraction)));
}

void TweenSystem::Finish(Record& r) {
  const int last = std::max(r.loops, 1) - 1;
  ApplyAt(r, last, 1);
  r.cycle = last + 1;
  const uint32_t generation = r.generation;
  if (r.onUpdate) {
    r.onUpdate();
    if (!Same(r, generation)) return;
  }
  Retire(r);
  // Retired first, so that the callback sees its tween as finished; the
  // record keeps the callback alive until Collect.
  if (r.onComplete) r.onComplete();
}

void TweenSystem::Complete(Record& r) {
  if (r.hasTarget && !r.target) {
    Retire(r);
    return;
  }
  const uint32_t generation = r.generation;
  if (!r.started) {
    Begin(r);
    if (!Same(r, generation)) return;
  }
  if (r.loops < 0) {
    ApplyAt(r, r.cycle, 1);  // endless: to the end of this cycle, and no completion to report
    Retire(r);
    return;
  }
  Finish(r);
}

void TweenSystem::Retire(Record& r) {
  if (!r.live) return;
  r.live = false;
  ++r.generation;
  --active_;
}

void TweenSystem::Collect() {
  auto kept = order_.begin();
  for (const uint32_t slot : order_) {
    Record& r = *records_[slot];
    if (r.live) {
      *kept++ = slot;
      continue;
    }
    r.onStart = nullptr;
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.driver.reset();
    r.target.reset();
    free_.push_back(slot);
  }
  order_.erase(kept, order_.end());
}

int TweenSystem::Kill(const Object& target, bool complete) {
  int killed = 0;
  // Only the tweens there now: a completion may start new tweens on the target.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = *records_[order_[i]];
    if (!r.live || !r.hasTarget || r.target.get() != &target) continue;
    complete ? Complete(r) : Retire(r);
    ++killed;
  }
  return killed;
}

int TweenSystem::KillAll(bool complete) {
  int killed = 0;
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = *records_[order_[i]];
    if (!r.live) continue;
    complete ? Complete(r) : Retire(r);
    ++killed;
  }
  return killed;
}

bool TweenSystem::IsTweening(const Object& target) const {
  for (const uint32_t slot : order_) {
    const Record& r = *records_[slot];
    if (r.live && r.hasTarget && r.target.get() == &target) return true;
  }
  return false;
}

}  // namespace hunt
