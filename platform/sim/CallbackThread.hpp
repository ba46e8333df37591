#pragma once
// CallbackThread: a worker thread that plays the part of an outside SDK's own
// thread. Simulated services that call back "from another thread" hand it a
// batch of callbacks; it runs them in order on the worker and the caller
// waits for the batch to finish. Waiting keeps runs deterministic (the
// callbacks' effects, typically posts to the main-thread queue, are complete
// before the frame goes on) while the callbacks really run off the main
// thread, as a real SDK's would.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hunt {

class CallbackThread {
 public:
  CallbackThread();
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Runs the callbacks on the worker thread, in order; returns when all ran.
  void RunBatch(std::vector<std::function<void()>> callbacks);
  // True when called on the worker thread.
  bool onWorker() const { return std::this_thread::get_id() == worker_.get_id(); }

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::function<void()>> batch_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace hunt
