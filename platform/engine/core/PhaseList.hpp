#pragma once
// PhaseList: the behaviours that take part in one per-frame phase (Update,
// FixedUpdate, LateUpdate, OnGUI), in creation order.
//
// Additions wait in a side list until the next Merge (the start of the
// phase), so a behaviour enabled during a phase joins from the next one.
// Removal only clears the behaviour's `listed_` flag; iteration skips it and
// the next Merge drops it. The list is never changed while it is iterated,
// and steady frames neither allocate nor reorder.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class PhaseList {
 public:
  explicit PhaseList(uint8_t bit) : bit_(bit) {}

  // `behaviour` is listed (its listed_ flag set) and has this phase's hook.
  void Add(Behaviour& behaviour);
  // Some member was unlisted: the next Merge compacts.
  void MarkDirty() { dirty_ = true; }
  // Drops unlisted members and merges the additions by creation order.
  void Merge();

  template <class F>
  void ForEach(F&& f) {
    for (size_t i = 0, n = items_.size(); i < n; ++i) {
      Behaviour* b = items_[i];
      if (b->listed_) f(*b);
    }
  }
  size_t size() const { return items_.size(); }

 private:
  void Compact(std::vector<Behaviour*>& list);

  uint8_t bit_;
  bool dirty_ = false;
  std::vector<Behaviour*> items_;
  std::vector<Behaviour*> pending_;
  std::vector<Behaviour*> scratch_;
};

}  // namespace hunt
