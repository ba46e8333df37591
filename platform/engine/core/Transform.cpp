/*
 * Composes world values from local ones by recursing toward the root, and inverts the same steps
 * in reverse order. World setters convert into the parent's space and store local values;
 * Changed() then drops cached world values, carries the change down to the children and reports
 * watched transforms to the engine. Game objects are owned by the child list of their parent or by
 * the roots of their scene, and SetParent moves that ownership while keeping parent_ and reach_ in
 * step with it.
 */
#include "platform/engine/core/Transform.hpp"

#include <algorithm>

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectModel.hpp"

namespace hunt {
namespace {

// Divides by a scale, treating a zero component as "collapsed": its
// coordinate maps back to 0 instead of infinity.
Vector3 Unscale(Vector3 v, Vector3 scale) {
  return {scale.x != 0 ? v.x / scale.x : 0.0f, scale.y != 0 ? v.y / scale.y : 0.0f,
          scale.z != 0 ? v.z / scale.z : 0.0f};
}

}  // namespace

Transform::~Transform() {
  // ~0u means the engine's list of moved transforms has no entry for this one. Otherwise the entry
  // has to go before the object does, unless no engine is left.
  if (movedSlot_ == ~0u) return;
  if (Engine* engine = Engine::currentOrNull()) engine->ForgetMoved(*this);
}

void Transform::CachePosition() const {
  // Composed exactly as the chain of TransformPoint calls would: the same bits.
  position_ = parent_->TransformPoint(localPosition_);
  valid_ |= kPositionValid;
}

// Goes through parent_->rotation(), so this also fills the rotation caches of the ancestors. The
// caller has checked that parent_ is set.
void Transform::CacheRotation() const {
  rotation_ = parent_->rotation() * localRotation_;
  valid_ |= kRotationValid;
}

void Transform::ChangedBeyond() {
  // The slot test keeps a transform that moves repeatedly from being listed twice.
  if ((reach_ & kWatched) && movedSlot_ == ~0u) Engine::current().NoteMoved(*this);
  if (reach_ & kHasChildren) {
    // Recurses without stopping at descendants whose caches are already dropped, because their
    // change counters must still advance.
    for (auto& child : gameObject().children_) child->transform_->Changed();
  }
}

void Transform::MarkReparented() {
  if (reach_ & kWatched) reach_ |= kReparented;
  for (auto& child : gameObject().children_) child->transform_->MarkReparented();
}

void Transform::setRotation(Quaternion world) {
  const Transform* p = parent();
  // World is parent times local, so local is the parent's inverse times world: under a parent
  // yawed 90 degrees, a world yaw of 120 stores 30.
  localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * world : world).normalized();
  Changed();
}

// Multiplies scales per component up to the root, ignoring rotations: 3 under a parent of 2 gives
// 6. Nothing is cached, so each call walks the chain.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  setPosition(position);
  setRotation(rotation);
}

// Scale, then rotate, then move, then hand the result to the parent. Unrotated at x = 1 with scale
// 2, local x = 3 becomes 7 in the parent's space.
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 r = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  const Transform* p = parent();
  return p ? p->TransformPoint(r) : r;
}

// Undoes the root first and this transform last, each in the order move, rotation, scale: 7
// becomes (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  return Unscale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// Leaves out the positions but applies the scales, unlike TransformDirection, which only rotates.
Vector3 Transform::TransformVector(Vector3 local) const {
  const Vector3 r = localRotation_ * Vector3::Scale(localScale_, local);
  const Transform* p = parent();
  return p ? p->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  const Transform* p = parent();
  const Vector3 inParent = p ? p->InverseTransformVector(world) : world;
  return Unscale(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

// ---------------------------------------------------------------- hierarchy

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& me = gameObject();
  GameObject* np = newParent ? &newParent->gameObject() : nullptr;
  if (np == me.parent_) return;
  // The walk starts at the new parent itself, so parenting an object to itself is refused too. A
  // cycle would make the subtree own itself.
  for (GameObject* a = np; a; a = a->parent_) {
    if (a == &me) {
      Debug::LogError("Cannot make '" + me.name() + "' a child of its own descendant '" + np->name() + "'.");
      return;
    }
  }
  // Read before relinking, since these values depend on the old parent chain.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  auto& from = me.parent_ ? me.parent_->children_ : me.scene_->roots;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &me; });
  // Ownership is taken out first; erasing the list entry while it still held the object would
  // destroy it.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  me.parent_ = np;
  parent_ = newParent;
  if (newParent) {
    newParent->reach_ |= kHasChildren;
    // A nonzero reach_ also keeps setPosition off its shortcut for roots, which would store a
    // world position as a local one.
    reach_ |= kHasParent;
  } else {
    reach_ &= static_cast<uint8_t>(~kHasParent);
  }
  if (np) {
    np->children_.push_back(std::move(owned));
    // The subtree now belongs to the new parent's scene.
    auto move = [](GameObject& o, SceneData* scene, auto& self) -> void {
      o.scene_ = scene;
      for (auto& child : o.children_) self(*child, scene, self);
    };
    move(me, np->scene_, move);
  } else {
    me.scene_->roots.push_back(std::move(owned));
  }

  // Flags are set before the pose is written below, so a watched transform is already marked when
  // it is reported as moved.
  MarkReparented();
  ObjectModel::Current().HierarchyChanged();

  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    // Written last and without its own notice; the Changed() below covers it. A world scale of 6
    // under a parent of 2 stores 3, and an axis the parent collapses stores 0.
    localScale_ = np ? Unscale(worldScale, newParent->lossyScale()) : worldScale;
  }
  Changed();

  const bool was = me.activeInHierarchy_;
  // A root counts as having an active parent. Listeners hear of it only when the effective state
  // flipped.
  me.RefreshActive(!np || np->activeInHierarchy_);
  if (me.activeInHierarchy_ != was) ObjectModel::Current().ActiveChanged(me, me.activeInHierarchy_);
}

Transform& Transform::root() {
  GameObject* o = &gameObject();
  while (o->parent_) o = o->parent_;
  return *o->transform_;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return children[static_cast<size_t>(index)]->transform_;
}

// Takes the first child matching each name and never backtracks: with two children "a", "a/b"
// searches only the first. A trailing slash is ignored, and an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* at = &gameObject();
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (child->name() == name) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == &gameObject() ? nullptr : at->transform_;
}

int Transform::GetSiblingIndex() const {
  const GameObject& me = gameObject();
  const auto& siblings = me.parent_ ? me.parent_->children_ : me.scene_->roots;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &me) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& me = gameObject();
  auto& siblings = me.parent_ ? me.parent_->children_ : me.scene_->roots;
  const int from = GetSiblingIndex();
  // Out-of-range indices land on the nearest end. The list holds at least this object, so the
  // upper bound is never negative.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from < to) {
    // Moving B from 1 to 3 turns A B C D E into A C D B E; the other branch does the mirror image.
    // The siblings between shift by one and keep their order.
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  } else if (from > to) {
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  }
  if (from != to) ObjectModel::Current().HierarchyChanged();
}

void Transform::SetAsLastSibling() {
  GameObject& me = gameObject();
  const auto& siblings = me.parent_ ? me.parent_->children_ : me.scene_->roots;
  SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const GameObject* o = &gameObject(); o; o = o->parent_) {
    if (o == &ancestor.gameObject()) return true;
  }
  return false;
}

// Takes the last child each time, so children A, B, C join the scene's roots as C, B, A, keeping
// their world poses.
void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr);
}

// ------------------------------------------------------------------ motion

void Transform::LookAt(const Transform& target, Vector3 worldUp) { LookAt(target.position(), worldUp); }

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 direction = worldPosition - position();
  // A target at this very position gives no direction, so the rotation stays as it was.
  if (direction.sqrMagnitude() == 0) return;
  setRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  const Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about the world's.
    localRotation_ = (localRotation_ * q).normalized();
    Changed();
  } else {
    setRotation(q * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self) {
    localRotation_ = (localRotation_ * q).normalized();
    Changed();
  } else {
    setRotation(q * rotation());
  }
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  // Self turns the translation by the world rotation but does not scale it, so its length stays in
  // world units.
  setPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

}  // namespace hunt
