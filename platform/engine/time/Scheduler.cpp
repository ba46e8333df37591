#include "platform/engine/time/Scheduler.hpp"

#include <algorithm>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/time/DueLater.hpp"

namespace hunt {

Scheduler::~Scheduler() {
  for (auto& r : records_) {
    if (r.live && r.handle) {
      Handle h = std::exchange(r.handle, {});
      r.live = false;
      h.destroy();
    }
  }
}

void Scheduler::SetNow(uint64_t frame, double gameTime, double realTime) {
  frame_ = frame;
  gameTime_ = gameTime;
  realTime_ = realTime;
}

uint32_t Scheduler::Allocate(Handle handle, Behaviour* owner) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[slot];
  r.handle = handle;
  r.owner = owner;
  r.live = true;
  r.running = false;
  r.stopRequested = false;
  r.waiters.clear();
  handle.promise().scheduler = this;
  handle.promise().slot = slot;
  r.prevOfOwner = kNone;
  r.nextOfOwner = kNone;
  if (owner) {
    ++owner->sequences_;
    r.nextOfOwner = owner->firstSequence_;
    if (r.nextOfOwner != kNone) records_[r.nextOfOwner].prevOfOwner = slot;
    owner->firstSequence_ = slot;
  }
  ++live_;
  return slot;
}

CoroutineHandle Scheduler::Start(Sequence sequence, Behaviour* owner) {
  Handle h = sequence.release();
  if (!h) return {};
  const uint32_t slot = Allocate(h, owner);
  const CoroutineHandle id{slot, records_[slot].generation};
  Run(slot);
  return id;
}

void Scheduler::Run(uint32_t slot) {
  records_[slot].running = true;
  const Handle h = records_[slot].handle;
  h.resume();
  // The body may have started sequences: records_ may have moved.
  Record& r = records_[slot];
  r.running = false;
  if (h.done()) {
    Finish(slot, true);
  } else if (r.stopRequested) {
    Finish(slot, false);
  }
}

void Scheduler::Finish(uint32_t slot, bool completed) {
  Record& r = records_[slot];
  const Handle h = std::exchange(r.handle, {});
  Behaviour* owner = std::exchange(r.owner, nullptr);
  r.live = false;
  if (++r.generation == 0) r.generation = 1;  // 0 means "no sequence"
  if (completed) {
    for (const Waiter& w : r.waiters) ended_.push_back(w);
  }
  r.waiters.clear();
  free_.push_back(slot);
  --live_;
  if (owner) {
    --owner->sequences_;
    if (r.prevOfOwner != kNone) {
      records_[r.prevOfOwner].nextOfOwner = r.nextOfOwner;
    } else {
      owner->firstSequence_ = r.nextOfOwner;
    }
    if (r.nextOfOwner != kNone) records_[r.nextOfOwner].prevOfOwner = r.prevOfOwner;
    r.prevOfOwner = r.nextOfOwner = kNone;
  }
  // Last: destroying the frame runs the destructors of its locals, which may
  // call back into the scheduler.
  h.destroy();
}

void Scheduler::Stop(CoroutineHandle handle) {
  if (!IsRunning(handle)) return;
  Record& r = records_[handle.slot];
  if (r.running) {
    r.stopRequested = true;  // it ends at its next suspension
  } else {
    Finish(handle.slot, false);
  }
}

void Scheduler::StopAll(const Behaviour* owner) {
  if (!owner || owner->sequences_ == 0) return;
  // In slot order, as a scan of every slot would stop them, but visiting only
  // the owner's own: an object's end must not cost every running sequence.
  uint32_t last = 0;
  bool any = false;
  for (;;) {
    uint32_t next = kNone;
    for (uint32_t s = owner->firstSequence_; s != kNone; s = records_[s].nextOfOwner) {
      if ((!any || s > last) && s < next) next = s;
    }
    if (next == kNone) return;
    any = true;
    last = next;
    Stop({next, records_[next].generation});
  }
}

bool Scheduler::IsRunning(CoroutineHandle handle) const {
  return handle.generation != 0 && handle.slot < records_.size() && records_[handle.slot].live &&
         records_[handle.slot].generation == handle.generation;
}

void Scheduler::Resume(Waiter w) {
  if (w.slot >= records_.size()) return;
  const Record& r = records_[w.slot];
  if (!r.live || r.generation != w.generation || r.stopRequested) return;
  Run(w.slot);
}

void Scheduler::PushTimer(std::vector<Timer>& heap, uint32_t slot, double due) {
  heap.push_back({due, order_++, frame_, slot, records_[slot].generation});
  std::push_heap(heap.begin(), heap.end(), DueLater{});
}

void Scheduler::ResumeTimers(std::vector<Timer>& heap, double now) {
  // Waits registered in this frame have due >= now, and with equal due times
  // the older registrations come first, so the first one from this frame
  // ends the pass.
  while (!heap.empty()) {
    const Timer top = heap.front();
    if (top.due > now || top.frame >= frame_) break;
    std::pop_heap(heap.begin(), heap.end(), DueLater{});
    heap.pop_back();
    Resume({top.slot, top.generation});
  }
}

void Scheduler::ResumeDue() {
  std::swap(nextFrame_, nextFrameScratch_);
  for (const NextFrameWait& w : nextFrameScratch_) {
    if (w.frame < frame_) {
      Resume(w.waiter);
    } else {
      nextFrame_.push_back(w);
    }
  }
  nextFrameScratch_.clear();

  ResumeTimers(gameTimers_, gameTime_);
  ResumeTimers(realTimers_, realTime_);

  // Conditions: appended ones (frame == now) wait for a later frame. The
  // predicate is moved out while it runs, since it may start sequences that
  // grow the list.
  bool anyDone = false;
  for (size_t i = 0; i < conditions_.size(); ++i) {
    Condition& c = conditions_[i];
    if (c.slot == kNone || c.frame >= frame_) continue;
    const Record& r = records_[c.slot];
    if (!r.live || r.generation != c.generation) {
      c.slot = kNone;  // its sequence is gone: never evaluate it again
      anyDone = true;
      continue;
    }
    std::function<bool()> predicate = std::move(c.predicate);
    const bool holds = predicate();
    Condition& again = conditions_[i];
    if (holds) {
      const Waiter w{again.slot, again.generation};
      again.slot = kNone;
      anyDone = true;
      Resume(w);
    } else {
      again.predicate = std::move(predicate);
    }
  }
  if (anyDone) std::erase_if(conditions_, [](const Condition& c) { return c.slot == kNone; });

  while (!ended_.empty()) {
    std::swap(ended_, endedScratch_);
    for (const Waiter& w : endedScratch_) Resume(w);
    endedScratch_.clear();
  }
}

void Scheduler::WaitGameTime(uint32_t slot, double seconds) {
  PushTimer(gameTimers_, slot, gameTime_ + std::max(0.0, seconds));
}

void Scheduler::WaitRealTime(uint32_t slot, double seconds) {
  PushTimer(realTimers_, slot, realTime_ + std::max(0.0, seconds));
}

void Scheduler::WaitNextFrame(uint32_t slot) { nextFrame_.push_back({Current(slot), frame_}); }

void Scheduler::WaitCondition(uint32_t slot, std::function<bool()> predicate) {
  conditions_.push_back({std::move(predicate), frame_, slot, records_[slot].generation});
}

void Scheduler::WaitFor(uint32_t slot, CoroutineHandle target) {
  if (IsRunning(target) && target.slot != slot) {
    records_[target.slot].waiters.push_back(Current(slot));
  } else {
    WaitNextFrame(slot);
  }
}

void Scheduler::StartChild(Sequence child, uint32_t parentSlot) {
  const CoroutineHandle id = Start(std::move(child), records_[parentSlot].owner);
  // A child that ended at once resumes its parent on the next frame, so a
  // loop over quick children cannot spin within one frame.
  WaitFor(parentSlot, id);
}

}  // namespace hunt
