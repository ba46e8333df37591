#include "platform/engine/physics/BoundingVolumeTree.hpp"

#include <algorithm>

namespace hunt::detail {

void BoundingVolumeTree::Build(std::span<const Bounds> boxes) {
  const size_t n = boxes.size();
  nodes_.clear();
  leafOf_.assign(n, -1);
  order_.resize(n);
  centroids_.resize(n);
  refits_ = 0;
  if (n == 0) return;
  for (size_t i = 0; i < n; ++i) {
    order_[i] = static_cast<int>(i);
    centroids_[i] = boxes[i].center;
  }
  nodes_.reserve(2 * n);
  BuildRange(0, static_cast<int>(n), -1, boxes);
}

int BoundingVolumeTree::BuildRange(int begin, int end, int parent, std::span<const Bounds> boxes) {
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back({});
  nodes_.back().parent = parent;
  if (end - begin == 1) {
    const int item = order_[static_cast<size_t>(begin)];
    const Bounds& b = boxes[static_cast<size_t>(item)];
    const Vector3 m{kMargin, kMargin, kMargin};
    Node& leaf = nodes_[static_cast<size_t>(index)];
    leaf.lo = b.min() - m;
    leaf.hi = b.max() + m;
    leaf.item = item;
    leafOf_[static_cast<size_t>(item)] = index;
    return index;
  }
  // Split at the median centroid along the longest axis of the centroids;
  // ties go by item number, so the same world always builds the same tree.
  Vector3 lo = centroids_[static_cast<size_t>(order_[static_cast<size_t>(begin)])], hi = lo;
  for (int i = begin + 1; i < end; ++i) {
    const Vector3 c = centroids_[static_cast<size_t>(order_[static_cast<size_t>(i)])];
    lo = Vector3::Min(lo, c);
    hi = Vector3::Max(hi, c);
  }
  const Vector3 spread = hi - lo;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  const int mid = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end, [&](int a, int b) {
    const float ca = centroids_[static_cast<size_t>(a)][axis], cb = centroids_[static_cast<size_t>(b)][axis];
    return ca < cb || (ca == cb && a < b);
  });
  const int left = BuildRange(begin, mid, index, boxes);
  const int right = BuildRange(mid, end, index, boxes);
  Node& node = nodes_[static_cast<size_t>(index)];
  node.left = left;
  node.right = right;
  node.lo = Vector3::Min(nodes_[static_cast<size_t>(left)].lo, nodes_[static_cast<size_t>(right)].lo);
  node.hi = Vector3::Max(nodes_[static_cast<size_t>(left)].hi, nodes_[static_cast<size_t>(right)].hi);
  return index;
}

void BoundingVolumeTree::Update(int item, const Bounds& box) {
  if (item < 0 || static_cast<size_t>(item) >= leafOf_.size()) return;
  Node& leaf = nodes_[static_cast<size_t>(leafOf_[static_cast<size_t>(item)])];
  const Vector3 lo = box.min(), hi = box.max();
  if (lo.x >= leaf.lo.x && lo.y >= leaf.lo.y && lo.z >= leaf.lo.z && hi.x <= leaf.hi.x && hi.y <= leaf.hi.y &&
      hi.z <= leaf.hi.z)
    return;
  const Vector3 m{kMargin, kMargin, kMargin};
  leaf.lo = lo - m;
  leaf.hi = hi + m;
  ++refits_;
  for (int p = leaf.parent; p >= 0; p = nodes_[static_cast<size_t>(p)].parent) {
    Node& n = nodes_[static_cast<size_t>(p)];
    const Node& l = nodes_[static_cast<size_t>(n.left)];
    const Node& r = nodes_[static_cast<size_t>(n.right)];
    n.lo = Vector3::Min(l.lo, r.lo);
    n.hi = Vector3::Max(l.hi, r.hi);
  }
}

}  // namespace hunt::detail
