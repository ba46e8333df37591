/*
 * Keeps behaviours sorted by order_ and groups neighbours with the same run function into
 * stretches. Add only queues; Merge drops unlisted entries, sorts the queue into the list and
 * updates the stretches.
 */
#include "platform/engine/core/PhaseList.hpp"

#include <algorithm>
#include <bit>

namespace hunt {

// The phase index is the bit's position: bit 4 gives phase 2.
PhaseList::PhaseList(uint8_t bit) : bit_(bit), phase_(std::countr_zero(static_cast<unsigned>(bit))) {}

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
    // Clearing the bit lets a later Add queue the behaviour again.
    b->inLists_ &= static_cast<uint8_t>(~bit_);
    return true;
  });
}

detail::PhaseRun PhaseList::RunOf(const Behaviour& b) const { return b.type_->runs[phase_]; }

void PhaseList::Rebuild(size_t from) {
  // Drop the stretches that reach past `from`; the last kept one may grow.
  while (!runs_.empty() && runs_.back().begin + runs_.back().count > from) {
    const Stretch last = runs_.back();
    runs_.pop_back();
    if (last.begin < from) {
      // Cut at `from`: a stretch at 3 with count 4 and `from` 5 keeps count 2.
      runs_.push_back({last.begin, static_cast<uint32_t>(from - last.begin), last.run});
      break;
    }
  }
  for (size_t i = from; i < items_.size(); ++i) {
    const detail::PhaseRun run = RunOf(*items_[i]);
    if (!runs_.empty() && runs_.back().run == run && runs_.back().begin + runs_.back().count == i) {
      ++runs_.back().count;
    } else {
      runs_.push_back({static_cast<uint32_t>(i), 1, run});
    }
  }
}

void PhaseList::Merge() {
  bool compacted = false;
  if (dirty_) {
    const size_t before = items_.size();
    Compact(items_);
    // An entry can be unlisted while still waiting in the queue.
    Compact(pending_);
    dirty_ = false;
    compacted = items_.size() != before;
  }
  if (pending_.empty()) {
    if (compacted) Rebuild(0);
    return;
  }
  auto byOrder = [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; };
  std::sort(pending_.begin(), pending_.end(), byOrder);
  const size_t kept = items_.size();
  // Orders 1, 4 plus 6 just append; adding 3 instead needs the full merge.
  if (items_.empty() || items_.back()->order_ < pending_.front()->order_) {
    items_.insert(items_.end(), pending_.begin(), pending_.end());
    // Removals shift indexes, so old stretches hold only if nothing was dropped.
    Rebuild(compacted ? 0 : kept);
  } else {
    scratch_.resize(items_.size() + pending_.size());
    std::merge(items_.begin(), items_.end(), pending_.begin(), pending_.end(), scratch_.begin(), byOrder);
    std::swap(items_, scratch_);
    Rebuild(0);
  }
  pending_.clear();
}

}  // namespace hunt
