#pragma once
// AsyncOperation: the progress of an asynchronous scene load or unload.
// A default-constructed operation is "none". A load whose activation is held
// (setAllowSceneActivation(false)) stops at progress 0.9 and is not done until
// released; releasing it completes the load at the end of that frame.
// A sequence can wait for it: `co_await operation;`.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/time/Sequence.hpp"

namespace hunt {

class AsyncOperation {
 public:
  AsyncOperation() = default;

  explicit operator bool() const { return state_ != nullptr; }
  float progress() const { return state_ ? state_->progress : 0.0f; }
  bool isDone() const { return state_ && state_->done; }
  bool allowSceneActivation() const { return state_ && state_->allowActivation; }
  void setAllowSceneActivation(bool allow) {
    if (state_) state_->allowActivation = allow;
  }
  // Runs when the operation completes (at once if it already has).
  void OnCompleted(std::function<void()> callback);

 private:
  friend class SceneManager;
  friend class Resources;
  struct State {
    float progress = 0;
    bool done = false;
    bool allowActivation = true;
    std::vector<std::function<void()>> completed;
  };
  static AsyncOperation Make() {
    AsyncOperation op;
    op.state_ = std::make_shared<State>();
    return op;
  }
  void Complete();

  std::shared_ptr<State> state_;
};

inline auto Sequence::promise_type::await_transform(const AsyncOperation& operation) {
  return WaitUntil([operation] { return !operation || operation.isDone(); });
}

}  // namespace hunt
