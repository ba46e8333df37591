#pragma once
// StoreOperation<Result>: an asynchronous operation of the store's services
// (update information, review flow...). The store completes it once, from
// whatever thread it answers on; the program polls it or waits for it:
//
//   co_await WaitUntil([op] { return op.isDone(); });
//   if (op.result().error != StoreErrorCode::NoError) ...
//
//   isDone()              true once the store has answered
//   result()              the answer (a default Result until then)
//   OnCompleted(cb)       cb(result) when done; at once if already done.
//                         It runs on the thread that completes the operation.
//
// A default-constructed operation is "none": never done. Copies share one
// state. The provider side makes operations with Make() and completes them
// through the Completer it gets back; a second completion is ignored.
//
// StoreErrorCode is the closed set of error codes both store services answer
// with; StoreErrorName gives the name the program writes to its log.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace hunt {

enum class StoreErrorCode {
  NoError,
  NetworkError,        // the store could not be reached
  InvalidRequest,      // the request does not fit the service's state (a used review request)
  InternalError,       // the store failed on its side
  ApiNotAvailable,     // the service does not exist on this device
  UpdateUnavailable,   // no update to start
  DownloadNotPresent,  // no downloaded update to complete
};
const char* StoreErrorName(StoreErrorCode code);  // "NoError", "NetworkError", ...

template <class Result>
class StoreOperation {
  struct State {
    std::mutex mutex;
    bool done = false;
    Result result{};
    std::vector<std::function<void(const Result&)>> completed;
  };

 public:
  class Completer {
   public:
    void operator()(Result result) const {
      std::vector<std::function<void(const Result&)>> callbacks;
      {
        std::lock_guard lock(state_->mutex);
        if (state_->done) return;
        state_->result = std::move(result);
        state_->done = true;
        callbacks.swap(state_->completed);
      }
      for (auto& callback : callbacks)
        if (callback) callback(state_->result);  // the result no longer changes
    }

   private:
    friend class StoreOperation;
    explicit Completer(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  StoreOperation() = default;
  static std::pair<StoreOperation, Completer> Make() {
    auto state = std::make_shared<State>();
    return {StoreOperation(state), Completer(state)};
  }

  bool isDone() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return state_->done;
  }
  Result result() const {
    if (!state_) return Result{};
    std::lock_guard lock(state_->mutex);
    return state_->result;
  }
  void OnCompleted(std::function<void(const Result&)> callback) const {
    if (!state_ || !callback) return;
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->done) {
        state_->completed.push_back(std::move(callback));
        return;
      }
    }
    callback(state_->result);
  }

 private:
  explicit StoreOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace hunt
