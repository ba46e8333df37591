#include "platform/sim/SimTimeline.hpp"

#include <algorithm>

namespace hunt {
namespace {

struct EventLater {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a.due > b.due || (a.due == b.due && a.order > b.order);
  }
};

}  // namespace

void SimTimeline::After(double seconds, std::function<void()> event) {
  queue_.push_back({now_ + std::max(0.0, seconds), order_++, pass_, std::move(event)});
  std::push_heap(queue_.begin(), queue_.end(), EventLater{});
}

void SimTimeline::RunDue() {
  const uint64_t pass = ++pass_;
  // Events scheduled during this pass wait for a later frame even when they
  // are due now; they are set aside and put back after the pass.
  while (!queue_.empty() && queue_.front().due <= now_ + 1e-9) {
    std::pop_heap(queue_.begin(), queue_.end(), EventLater{});
    Entry entry = std::move(queue_.back());
    queue_.pop_back();
    if (entry.batch == pass) {
      deferred_.push_back(std::move(entry));
      continue;
    }
    if (entry.event) entry.event();
  }
  for (Entry& e : deferred_) {
    queue_.push_back(std::move(e));
    std::push_heap(queue_.begin(), queue_.end(), EventLater{});
  }
  deferred_.clear();
}

}  // namespace hunt
