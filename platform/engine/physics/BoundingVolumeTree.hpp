#pragma once
// The physics folder's broad phase (not for other folders): a binary tree of
// bounding boxes over the world's colliders, so that a ray or a box query
// reaches only the colliders near it.
//
//   Build(boxes)          a balanced tree over items 0..n-1 (median splits)
//   Insert(item, box)     item n joins (items stay numbered 0..n-1): it goes
//                         beside the node it enlarges least, O(log n)
//   Remove(item)          the last item leaves, or item i leaves and the last
//                         takes its number (Relabel)
//   Update(item, box)     an item moved: refits its ancestors when it left its
//                         margin; cheap when it stayed inside
//   worn()                many refits or insertions since the last build, or a
//                         branch grown deep: rebuild for speed
//   Ray(o, d, maxDist, visit)   items whose box the ray meets, nearest first;
//                               visit may lower maxDist to prune the rest
//   Overlap(box, visit)   items whose box meets `box`
//
// Leaves hold their item's box grown by kMargin, so that small moves change
// nothing. Building and querying reuse their storage: steady frames do not
// allocate.

#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/math/Bounds.hpp"

namespace hunt::detail {

class BoundingVolumeTree {
 public:
  static constexpr float kMargin = 0.1f;

  void Build(std::span<const Bounds> boxes);
  void Insert(int item, const Bounds& box);
  void Remove(int item);
  // Item `from` (the last) takes the number `to`, whose leaf was removed.
  void Relabel(int from, int to);
  void Update(int item, const Bounds& box);
  // Refits keep the tree right but let it loosen; after about eight per item
  // a rebuild pays for itself. Insertions loosen it faster.
  bool worn() const {
    return refits_ + 16 * inserts_ > 8 * static_cast<int>(leafOf_.size()) + 64 || tooDeep_;
  }
  size_t size() const { return leafOf_.size(); }

  // visit(int item, float& maxDistance)
  template <class Visit>
  void Ray(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) const;
  // visit(int item)
  template <class Visit>
  void Overlap(const Bounds& box, Visit&& visit) const;
  // The test Overlap makes of the item's leaf.
  bool LeafMeets(int item, const Bounds& box) const {
    const Node& n = nodes_[static_cast<size_t>(leafOf_[static_cast<size_t>(item)])];
    const Vector3 lo = box.min(), hi = box.max();
    return !(n.lo.x > hi.x || n.hi.x < lo.x || n.lo.y > hi.y || n.hi.y < lo.y || n.lo.z > hi.z ||
             n.hi.z < lo.z);
  }

 private:
  struct Node {
    Vector3 lo, hi;
    int left = -1;  // children; -1 for a leaf
    int right = -1;
    int item = -1;  // the leaf's item
    int parent = -1;
  };
  struct RayData {
    Vector3 origin;
    Vector3 inverse;  // 1 / direction, huge where a component is zero
  };

  int BuildRange(int begin, int end, int parent, std::span<const Bounds> boxes);
  int NewNode();
  void Refit(int from);
  static bool Enter(const Node& n, const RayData& r, float maxDistance, float& t);

  std::vector<Node> nodes_;
  std::vector<int> leafOf_;  // item -> leaf node
  std::vector<int> order_;   // build scratch: items being split
  std::vector<Vector3> centroids_;
  std::vector<int> free_;  // nodes to reuse
  int root_ = -1;
  int refits_ = 0;
  int inserts_ = 0;
  bool tooDeep_ = false;  // a branch deeper than the queries' stacks allow for
};

// ---- templates ----

inline bool BoundingVolumeTree::Enter(const Node& n, const RayData& r, float maxDistance, float& t) {
  float t0 = 0, t1 = maxDistance;
  for (int k = 0; k < 3; ++k) {
    float a = (n.lo[k] - r.origin[k]) * r.inverse[k];
    float b = (n.hi[k] - r.origin[k]) * r.inverse[k];
    if (a > b) std::swap(a, b);
    if (a > t0) t0 = a;
    if (b < t1) t1 = b;
    if (t0 > t1) return false;
  }
  t = t0;
  return true;
}

template <class Visit>
void BoundingVolumeTree::Ray(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) const {
  if (root_ < 0) return;
  RayData r{origin, {}};
  for (int k = 0; k < 3; ++k) {
    const float d = direction[k];
    r.inverse[k] = d != 0 ? 1.0f / d : (std::signbit(d) ? -1e30f : 1e30f);
  }
  struct Pending {
    int node;
    float t;
  };
  // Median splits keep the depth near log2(n), and insertions that grow a
  // branch past 40 levels ask for a rebuild: 64 is far beyond any world.
  Pending stack[64];
  int top = 0;
  float t;
  if (!Enter(nodes_[static_cast<size_t>(root_)], r, maxDistance, t)) return;
  stack[top++] = {root_, t};
  while (top > 0) {
    const Pending p = stack[--top];
    if (p.t > maxDistance) continue;
    const Node& n = nodes_[static_cast<size_t>(p.node)];
    if (n.left < 0) {
      visit(n.item, maxDistance);
      continue;
    }
    float tl, tr;
    const bool hl = Enter(nodes_[static_cast<size_t>(n.left)], r, maxDistance, tl);
    const bool hr = Enter(nodes_[static_cast<size_t>(n.right)], r, maxDistance, tr);
    if (top > 61) continue;  // cannot happen with median splits
    // Nearer child on top, so it is visited first.
    if (hl && hr) {
      if (tl <= tr) {
        stack[top++] = {n.right, tr};
        stack[top++] = {n.left, tl};
      } else {
        stack[top++] = {n.left, tl};
        stack[top++] = {n.right, tr};
      }
    } else if (hl) {
      stack[top++] = {n.left, tl};
    } else if (hr) {
      stack[top++] = {n.right, tr};
    }
  }
}

template <class Visit>
void BoundingVolumeTree::Overlap(const Bounds& box, Visit&& visit) const {
  if (root_ < 0) return;
  const Vector3 lo = box.min(), hi = box.max();
  int stack[64];
  int top = 0;
  stack[top++] = root_;
  while (top > 0) {
    const Node& n = nodes_[static_cast<size_t>(stack[--top])];
    if (n.lo.x > hi.x || n.hi.x < lo.x || n.lo.y > hi.y || n.hi.y < lo.y || n.lo.z > hi.z || n.hi.z < lo.z)
      continue;
    if (n.left < 0) {
      visit(n.item);
    } else if (top <= 61) {
      stack[top++] = n.right;
      stack[top++] = n.left;
    }
  }
}

}  // namespace hunt::detail
