#pragma once
// SimTimeline: the timed events of the simulated outside world. Services
// answer after a latency of real time (they do not follow the game's time
// scale); the world runs what is due once per frame, in due-time order, then
// registration order. An event scheduled while the due events run waits for
// a later frame, so zero-latency chains cannot spin within one frame.

#include <cstdint>
#include <functional>
#include <vector>

namespace hunt {

class SimTimeline {
 public:
  // Runs `event` at the first frame whose real time reaches now + seconds.
  void After(double seconds, std::function<void()> event);
  // The frame's real time; events are measured from it.
  void SetNow(double realTime) { now_ = realTime; }
  double now() const { return now_; }
  // Runs every event due at the current time (see SetNow).
  void RunDue();
  bool empty() const { return queue_.empty(); }
  size_t pending() const { return queue_.size(); }

 private:
  struct Entry {
    double due;
    uint64_t order;
    uint64_t batch;  // the RunDue pass during which it was scheduled
    std::function<void()> event;
  };
  std::vector<Entry> queue_;  // min-heap by (due, order)
  std::vector<Entry> deferred_;
  uint64_t order_ = 0;
  uint64_t pass_ = 0;
  double now_ = 0;
};

}  // namespace hunt
