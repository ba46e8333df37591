#pragma once
// MainThreadQueue: the hand-over from other threads to the main thread.
// Outside services call back from their own threads; they Post here, and the
// engine runs the callbacks early in the next frame, on the main thread, in
// the order they were posted. Post is safe from any thread.

#include <functional>
#include <mutex>
#include <vector>

namespace hunt {

class MainThreadQueue {
 public:
  void Post(std::function<void()> callback);
  // Runs what was posted before this call; posts made meanwhile wait for the
  // next call.
  void RunPending();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;
};

}  // namespace hunt
