#pragma once
// PhaseList: the behaviours that take part in one per-frame phase (Update,
// FixedUpdate, LateUpdate, OnGUI), in creation order.
//
// Additions wait in a side list until the next Merge (the start of the
// phase), so a behaviour enabled during a phase joins from the next one.
// Removal only clears the behaviour's `listed_` flag; iteration skips it and
// the next Merge drops it. The list is never changed while it is iterated,
// and steady frames neither allocate nor reorder.
//
// Run() calls the hook of every listed member. Neighbours of one type form a
// run, called through that type's own loop (detail::HookRuns): a direct,
// inlinable call per member where a virtual one would cost a dispatch.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class PhaseList {
 public:
  explicit PhaseList(uint8_t bit);

  // `behaviour` is listed (its listed_ flag set) and has this phase's hook.
  void Add(Behaviour& behaviour);
  // Some member was unlisted: the next Merge compacts.
  void MarkDirty() { dirty_ = true; }
  // Drops unlisted members and merges the additions by creation order.
  void Merge();

  void Run() const {
    for (const Stretch& s : runs_) s.run(items_.data() + s.begin, s.count);
  }
  size_t size() const { return items_.size(); }

 private:
  struct Stretch {
    uint32_t begin;
    uint32_t count;
    detail::PhaseRun run;
  };

  void Compact(std::vector<Behaviour*>& list);
  detail::PhaseRun RunOf(const Behaviour& b) const;
  // Runs from items_[from] on (the earlier ones are unchanged).
  void Rebuild(size_t from);

  uint8_t bit_;
  int phase_;  // index into a type's runs
  bool dirty_ = false;
  std::vector<Behaviour*> items_;
  std::vector<Behaviour*> pending_;
  std::vector<Behaviour*> scratch_;
  std::vector<Stretch> runs_;
};

}  // namespace hunt
