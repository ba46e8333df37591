/*
 * Callbacks gather in one vector under the lock and run from another outside it, after a swap.
 */
#include "platform/engine/core/MainThreadQueue.hpp"

namespace hunt {

void MainThreadQueue::Post(std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(callback));
}

void MainThreadQueue::RunPending() {
  {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) return;
    std::swap(posted_, running_);
  }
  // The lock is released by now, so a callback can Post without deadlocking.
  for (auto& callback : running_) {
    if (callback) callback();
  }
  running_.clear();
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return posted_.empty();
}

}  // namespace hunt
