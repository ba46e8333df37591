#pragma once
// Scheduler: runs the timed sequences of one engine.
//
// Waiting sequences sit in time-ordered queues (one for game time, one for
// real time), so a sequence costs nothing until it falls due; next-frame waits
// sit in a list, and condition waits are polled once per frame. Sequences are
// resumed only from here, never from inside another sequence, so stopping a
// sequence while it runs is safe: it ends at its next suspension.
//
// Steady state allocates nothing: frames are allocated when sequences start,
// the queues keep their capacity.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/time/Sequence.hpp"

namespace hunt {

class Behaviour;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The moment waits are measured from; the engine sets it every frame.
  void SetNow(uint64_t frame, double gameTime, double realTime);

  // Starts a sequence owned by `owner` and runs it to its first wait.
  CoroutineHandle Start(Sequence sequence, Behaviour* owner);
  void Stop(CoroutineHandle handle);
  void StopAll(const Behaviour* owner);
  bool IsRunning(CoroutineHandle handle) const;
  size_t runningCount() const { return live_; }

  // The resume phase: every sequence whose wait is over, in a fixed order:
  // next-frame waits, game-time waits by due time, real-time waits by due
  // time, conditions, then sequences whose awaited sequence ended.
  void ResumeDue();

  // Used by the awaitables.
  void WaitGameTime(uint32_t slot, double seconds);
  void WaitRealTime(uint32_t slot, double seconds);
  void WaitNextFrame(uint32_t slot);
  void WaitCondition(uint32_t slot, std::function<bool()> predicate);
  void WaitFor(uint32_t slot, CoroutineHandle target);
  void StartChild(Sequence child, uint32_t parentSlot);

 private:
  using Handle = Sequence::Handle;
  static constexpr uint32_t kNone = ~0u;

  struct Waiter {
    uint32_t slot;
    uint32_t generation;
  };
  struct Record {
    Handle handle;
    Behaviour* owner = nullptr;
    uint32_t generation = 1;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    std::vector<Waiter> waiters;   // sequences waiting for this one's end
    uint32_t nextOfOwner = kNone;  // the owner's sequences, linked
    uint32_t prevOfOwner = kNone;
  };
  struct Timer {
    double due;
    uint64_t order;  // registration order: ties resume first-come first-served
    uint64_t frame;  // frame of registration: never resumes within it
    uint32_t slot;
    uint32_t generation;
  };
  struct Condition {
    std::function<bool()> predicate;
    uint64_t frame;
    uint32_t slot;
    uint32_t generation;
  };

  uint32_t Allocate(Handle handle, Behaviour* owner);
  void Run(uint32_t slot);
  void Resume(Waiter waiter);
  void Finish(uint32_t slot, bool completed);
  Waiter Current(uint32_t slot) const { return {slot, records_[slot].generation}; }
  void PushTimer(std::vector<Timer>& heap, uint32_t slot, double due);
  void ResumeTimers(std::vector<Timer>& heap, double now);

  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;

  uint64_t frame_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
  uint64_t order_ = 0;

  std::vector<Timer> gameTimers_;  // min-heaps by (due, order)
  std::vector<Timer> realTimers_;
  struct NextFrameWait {
    Waiter waiter;
    uint64_t frame;
  };
  std::vector<NextFrameWait> nextFrame_;
  std::vector<NextFrameWait> nextFrameScratch_;
  std::vector<Condition> conditions_;
  std::vector<Waiter> ended_;  // waiters of sequences that ended, to resume
  std::vector<Waiter> endedScratch_;
};

}  // namespace hunt
