/*
 * Hands batches of callbacks to one long-lived thread through a mutex and two condition variables:
 * RunBatch sets busy_ and sleeps until Loop clears it.
 */
#include "platform/sim/CallbackThread.hpp"

namespace hunt {

// worker_ is declared last, so the state Loop uses exists first.
CallbackThread::CallbackThread() : worker_([this] { Loop(); }) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void CallbackThread::RunBatch(std::vector<std::function<void()>> callbacks) {
  if (callbacks.empty()) return;
  std::unique_lock lock(mutex_);
  batch_ = std::move(callbacks);
  busy_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return !busy_; });
}

void CallbackThread::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || busy_; });
    // busy_ is tested before stop_, so a batch already handed over still runs before the thread
    // ends.
    if (busy_) {
      std::vector<std::function<void()>> batch = std::move(batch_);
      batch_.clear();
      lock.unlock();
      for (auto& callback : batch) {
        if (callback) callback();
      }
      lock.lock();
      busy_ = false;
      done_.notify_all();
    } else if (stop_) {
      return;
    }
  }
}

}  // namespace hunt
