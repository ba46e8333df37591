#include "platform/sim/SimTimeline.hpp"

#include <algorithm>

namespace hunt {
namespace {

struct Later {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a.due > b.due || (a.due == b.due && a.order > b.order);
  }
};

}  // namespace

void SimTimeline::After(double seconds, std::function<void()> event) {
  queue_.push_back({now_ + std::max(0.0, seconds), order_++, pass_, std::move(event)});
  std::push_heap(queue_.begin(), queue_.end(), Later{});
}

void SimTimeline::RunDue() {
  const uint64_t pass = ++pass_;
  // Events scheduled during this pass carry `pass` and wait; since they are
  // due no earlier than now and come after older ones with the same due
  // time, the first of them ends the pass.
  while (!queue_.empty() && queue_.front().due <= now_ + 1e-9 && queue_.front().batch < pass) {
    std::pop_heap(queue_.begin(), queue_.end(), Later{});
    std::function<void()> event = std::move(queue_.back().event);
    queue_.pop_back();
    if (event) event();
  }
}

}  // namespace hunt
