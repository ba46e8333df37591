#include "platform/engine/core/PhaseList.hpp"

#include <algorithm>

namespace hunt {

void PhaseList::Add(Behaviour& b) {
  // Still physically held (unlisted and re-listed before a Merge): the flag
  // alone brings it back.
  if (b.inLists_ & bit_) return;
  b.inLists_ |= bit_;
  pending_.push_back(&b);
}

void PhaseList::Compact(std::vector<Behaviour*>& list) {
  std::erase_if(list, [this](Behaviour* b) {
    if (b->listed_) return false;
    b->inLists_ &= static_cast<uint8_t>(~bit_);
    return true;
  });
}

void PhaseList::Merge() {
  if (dirty_) {
    Compact(items_);
    Compact(pending_);
    dirty_ = false;
  }
  if (pending_.empty()) return;
  auto byOrder = [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; };
  std::sort(pending_.begin(), pending_.end(), byOrder);
  if (items_.empty() || items_.back()->order_ < pending_.front()->order_) {
    items_.insert(items_.end(), pending_.begin(), pending_.end());
  } else {
    scratch_.resize(items_.size() + pending_.size());
    std::merge(items_.begin(), items_.end(), pending_.begin(), pending_.end(), scratch_.begin(), byOrder);
    std::swap(items_, scratch_);
  }
  pending_.clear();
}

}  // namespace hunt
