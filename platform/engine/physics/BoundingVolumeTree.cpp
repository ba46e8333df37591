/*
 * Keeps a binary tree of boxes in one vector, linked by indices, in which an inner node has two
 * children and encloses both. Build makes the tree top down; Insert, Remove and Update change it
 * near a leaf and then recompute boxes along the parent links to the root. leafOf_ and Node::item
 * point at each other and must agree. Taking out an item other than the last needs Remove and then
 * Relabel of the last item, so that numbers stay dense for the next Insert.
 */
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
  inserts_ = 0;
  tooDeep_ = false;
  free_.clear();
  // BuildRange appends its own node before its children, so the root lands at index 0.
  root_ = n == 0 ? -1 : 0;
  if (n == 0) return;
  for (size_t i = 0; i < n; ++i) {
    order_[i] = static_cast<int>(i);
    centroids_[i] = boxes[i].center;
  }
  // A tree with n leaves has n - 1 inner nodes, so 2n slots hold the whole build without
  // reallocating.
  nodes_.reserve(2 * n);
  BuildRange(0, static_cast<int>(n), -1, boxes);
}

// Builds the subtree for the half-open range [begin, end) of order_, which must not be empty, and
// returns its node index.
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
  // Equal spreads prefer x, then y: (4, 4, 1) splits along x.
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Five items split into two and three. With two or more, neither half is empty, so the recursion
  // ends even when all centroids coincide.
  const int mid = begin + (end - begin) / 2;
  std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end, [&](int a, int b) {
    const float ca = centroids_[static_cast<size_t>(a)][axis], cb = centroids_[static_cast<size_t>(b)][axis];
    return ca < cb || (ca == cb && a < b);
  });
  const int left = BuildRange(begin, mid, index, boxes);
  const int right = BuildRange(mid, end, index, boxes);
  // Fetched by index only now, because both recursive calls append to nodes_.
  Node& node = nodes_[static_cast<size_t>(index)];
  node.left = left;
  node.right = right;
  node.lo = Vector3::Min(nodes_[static_cast<size_t>(left)].lo, nodes_[static_cast<size_t>(right)].lo);
  node.hi = Vector3::Max(nodes_[static_cast<size_t>(left)].hi, nodes_[static_cast<size_t>(right)].hi);
  return index;
}

void BoundingVolumeTree::Update(int item, const Bounds& box) {
  if (item < 0 || static_cast<size_t>(item) >= leafOf_.size() || leafOf_[static_cast<size_t>(item)] < 0)
    return;
  Node& leaf = nodes_[static_cast<size_t>(leafOf_[static_cast<size_t>(item)])];
  const Vector3 lo = box.min(), hi = box.max();
  // Still inside the grown leaf box, so no ancestor can be wrong. With a box minimum of 1.0 the
  // leaf starts at 0.9: a move to 0.95 ends here, one to 0.8 refits. A box that shrinks keeps its
  // larger leaf.
  if (lo.x >= leaf.lo.x && lo.y >= leaf.lo.y && lo.z >= leaf.lo.z && hi.x <= leaf.hi.x && hi.y <= leaf.hi.y &&
      hi.z <= leaf.hi.z)
    return;
  const Vector3 m{kMargin, kMargin, kMargin};
  leaf.lo = lo - m;
  leaf.hi = hi + m;
  ++refits_;
  // Boxes are recomputed from both children rather than just enlarged, so ancestors can shrink as
  // well.
  for (int p = leaf.parent; p >= 0; p = nodes_[static_cast<size_t>(p)].parent) {
    Node& n = nodes_[static_cast<size_t>(p)];
    const Node& l = nodes_[static_cast<size_t>(n.left)];
    const Node& r = nodes_[static_cast<size_t>(n.right)];
    n.lo = Vector3::Min(l.lo, r.lo);
    n.hi = Vector3::Max(l.hi, r.hi);
  }
}

}  // namespace hunt::detail

namespace hunt::detail {
namespace {

// Surface area of a box; sides 1, 2 and 3 give 2 * (2 + 6 + 3) = 22.
float Area(Vector3 lo, Vector3 hi) {
  const Vector3 d = hi - lo;
  return 2 * (d.x * d.y + d.y * d.z + d.z * d.x);
}

}  // namespace

int BoundingVolumeTree::NewNode() {
  if (!free_.empty()) {
    const int index = free_.back();
    free_.pop_back();
    // A reused node still holds its old links, so it is reset to an unlinked leaf.
    nodes_[static_cast<size_t>(index)] = Node{};
    return index;
  }
  // May move the storage, so references into nodes_ must not be held across a call to NewNode.
  nodes_.push_back({});
  return static_cast<int>(nodes_.size()) - 1;
}

// Expects an inner node, or -1 to do nothing: a leaf has no children to read boxes from.
void BoundingVolumeTree::Refit(int from) {
  for (int p = from; p >= 0; p = nodes_[static_cast<size_t>(p)].parent) {
    Node& n = nodes_[static_cast<size_t>(p)];
    const Node& l = nodes_[static_cast<size_t>(n.left)];
    const Node& r = nodes_[static_cast<size_t>(n.right)];
    n.lo = Vector3::Min(l.lo, r.lo);
    n.hi = Vector3::Max(l.hi, r.hi);
  }
}

void BoundingVolumeTree::Insert(int item, const Bounds& box) {
  if (item != static_cast<int>(leafOf_.size())) return;  // items are numbered densely
  const Vector3 m{kMargin, kMargin, kMargin};
  const int leaf = NewNode();
  {
    Node& n = nodes_[static_cast<size_t>(leaf)];
    n.lo = box.min() - m;
    n.hi = box.max() + m;
    n.item = item;
  }
  leafOf_.push_back(leaf);
  ++inserts_;
  if (root_ < 0) {
    root_ = leaf;
    return;
  }
  // Copies rather than references, as NewNode is called again below.
  const Vector3 lo = nodes_[static_cast<size_t>(leaf)].lo, hi = nodes_[static_cast<size_t>(leaf)].hi;
  // Walk down toward the child whose box grows least, until staying costs
  // less than going on (the surface-area rule of dynamic trees).
  int at = root_;
  int depth = 0;
  while (nodes_[static_cast<size_t>(at)].left >= 0) {
    const Node& n = nodes_[static_cast<size_t>(at)];
    const float area = Area(n.lo, n.hi);
    const float combined = Area(Vector3::Min(n.lo, lo), Vector3::Max(n.hi, hi));
    const float cost = 2 * combined;
    // Growing this node is a price paid whichever child is taken. With area 10 and a union of 12,
    // stopping costs 24 and going down starts at 4.
    const float inherited = 2 * (combined - area);
    auto descend = [&](int child) {
      const Node& c = nodes_[static_cast<size_t>(child)];
      const float grown = Area(Vector3::Min(c.lo, lo), Vector3::Max(c.hi, hi));
      // A leaf child would need a new parent of the full union area, while an inner child pays
      // just its growth. Continuing the example, a union of 9 costs 13 for a leaf, but 7 for an
      // inner child of area 6.
      return (c.left < 0 ? grown : grown - Area(c.lo, c.hi)) + inherited;
    };
    const float left = descend(n.left), right = descend(n.right);
    if (cost < left && cost < right) break;
    at = left <= right ? n.left : n.right;
    ++depth;
  }
  // The queries use fixed stacks of 64 entries, so a deep branch makes worn() ask for a rebuild.
  // The flag stays set until Build.
  if (depth > 40) tooDeep_ = true;
  const int sibling = at;
  const int oldParent = nodes_[static_cast<size_t>(sibling)].parent;
  // The new inner node takes the place of the sibling, with the sibling on its left and the new
  // leaf on its right.
  const int parent = NewNode();
  Node& p = nodes_[static_cast<size_t>(parent)];
  p.parent = oldParent;
  p.left = sibling;
  p.right = leaf;
  nodes_[static_cast<size_t>(sibling)].parent = parent;
  nodes_[static_cast<size_t>(leaf)].parent = parent;
  if (oldParent < 0) {
    root_ = parent;
  } else {
    Node& op = nodes_[static_cast<size_t>(oldParent)];
    (op.left == sibling ? op.left : op.right) = parent;
  }
  // Starts at the new parent, which has no box of its own yet.
  Refit(parent);
}

void BoundingVolumeTree::Remove(int item) {
  if (item < 0 || static_cast<size_t>(item) >= leafOf_.size()) return;
  const int leaf = leafOf_[static_cast<size_t>(item)];
  leafOf_[static_cast<size_t>(item)] = -1;
  // The last item's slot goes away; any other stays as a hole holding -1 until Relabel fills it.
  if (static_cast<size_t>(item) + 1 == leafOf_.size()) leafOf_.pop_back();
  if (leaf < 0) return;
  // Freeing only records the index, so the node's links can still be read below.
  free_.push_back(leaf);
  if (leaf == root_) {
    root_ = -1;
    return;
  }
  const int parent = nodes_[static_cast<size_t>(leaf)].parent;
  const Node& p = nodes_[static_cast<size_t>(parent)];
  // An inner node may not keep a single child, so the parent is freed too and the sibling moves up
  // into its place.
  const int sibling = p.left == leaf ? p.right : p.left;
  const int grand = p.parent;
  free_.push_back(parent);
  nodes_[static_cast<size_t>(sibling)].parent = grand;
  if (grand < 0) {
    root_ = sibling;
    return;
  }
  Node& g = nodes_[static_cast<size_t>(grand)];
  (g.left == parent ? g.left : g.right) = sibling;
  Refit(grand);
}

// Changes numbers only, not the tree's shape. With five items, Remove(1) and Relabel(4, 1) give
// item 4's leaf the number 1 and leave four items.
void BoundingVolumeTree::Relabel(int from, int to) {
  if (from < 0 || static_cast<size_t>(from) >= leafOf_.size() || to < 0) return;
  if (static_cast<size_t>(to) >= leafOf_.size()) leafOf_.resize(static_cast<size_t>(to) + 1, -1);
  const int leaf = leafOf_[static_cast<size_t>(from)];
  leafOf_[static_cast<size_t>(to)] = leaf;
  if (leaf >= 0) nodes_[static_cast<size_t>(leaf)].item = to;
  // The old slot is emptied, and empty slots at the end are then trimmed so that size() is again
  // the number Insert accepts.
  leafOf_[static_cast<size_t>(from)] = -1;
  while (!leafOf_.empty() && leafOf_.back() < 0) leafOf_.pop_back();
}

}  // namespace hunt::detail
