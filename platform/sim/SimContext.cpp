/*
 * Masks identifiers and passes callbacks to the program, at once or batched for a worker.
 */
#include "platform/sim/SimContext.hpp"

#include <algorithm>

namespace hunt {

std::string MaskedId(std::string_view id) {
  // Half the length caps the prefix: 20 characters show 6, 4 show 2, 1 shows none.
  const size_t shown = std::min<size_t>(6, id.size() / 2);
  return std::string(id.substr(0, shown)) + "\u2026";
}

CallbackDispatcher::CallbackDispatcher(bool otherThread)
    : worker_(otherThread ? std::make_unique<CallbackThread>() : nullptr) {}

void CallbackDispatcher::Call(std::function<void()> callback) {
  if (!callback) return;
  if (!worker_) {
    callback();
    return;
  }
  pending_.push_back(std::move(callback));
}

void CallbackDispatcher::Flush() {
  if (!worker_ || pending_.empty()) return;
  std::vector<std::function<void()>> batch;
  // Leaves pending_ empty before the worker gets the batch.
  batch.swap(pending_);
  worker_->RunBatch(std::move(batch));
}

}  // namespace hunt
