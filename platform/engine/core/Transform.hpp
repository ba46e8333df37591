#pragma once
// Transform: position, rotation and scale of a game object, local to its
// parent, and the hierarchy seen through transforms.
//
//   position(), setPosition(), localPosition(), setLocalPosition()
//   rotation(), setRotation(), localRotation(), setLocalRotation()
//   eulerAngles(), setEulerAngles(), localEulerAngles(), setLocalEulerAngles()
//   localScale(), setLocalScale(), lossyScale(), SetPositionAndRotation()
//   forward(), right(), up(), setForward()
//   parent(), SetParent(parent, worldPositionStays), root(), childCount(),
//   GetChild(i), Find("a/b"), GetSiblingIndex(), SetSiblingIndex(),
//   SetAsFirstSibling(), SetAsLastSibling(), IsChildOf(), DetachChildren()
//   LookAt(target | point, worldUp), Rotate(), Translate()
//   TransformPoint(), InverseTransformPoint(), TransformDirection(),
//   InverseTransformDirection(), TransformVector(), InverseTransformVector()
//
// Local values are the truth; world position and rotation are composed
// through the parent chain when first read and kept until something on the
// way to the root changes. Every change of a transform's world pose (its own
// or an ancestor's) bumps its change counter, which lets the physics world
// leave resting colliders alone.

#include <cstdint>
#include <string_view>

#include "platform/engine/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform() = default;
  // A copy takes the local values only; the engine places it.
  Transform(const Transform& other)
      : Component(other),
        localPosition_(other.localPosition_),
        localRotation_(other.localRotation_),
        localScale_(other.localScale_) {}
  ~Transform() override;

  // Inline: the per-frame path of most behaviours, free for root objects.
  Vector3 position() const {
    if (!parent_) [[likely]]
      return localPosition_;
    if (!(valid_ & kPositionValid)) CachePosition();
    return position_;
  }
  void setPosition(Vector3 world) {
    if (reach_ == 0) [[likely]] {
      // A root without children or colliders: nothing cached, no one to tell.
      localPosition_ = world;
      ++changeCount_;
      return;
    }
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Changed();
  }
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 local) {
    localPosition_ = local;
    Changed();
  }

  Quaternion rotation() const {
    if (!parent_) return localRotation_;
    if (!(valid_ & kRotationValid)) CacheRotation();
    return rotation_;
  }
  void setRotation(Quaternion world);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion local) {
    localRotation_ = local.normalized();
    Changed();
  }

  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 degrees) {
    localRotation_ = Quaternion::Euler(degrees);
    Changed();
  }

  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 scale) {
    localScale_ = scale;
    Changed();
  }

  // Bumped by every change of the world pose, its own or an ancestor's.
  uint32_t changeCount() const { return changeCount_; }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(Vector3 direction) { setRotation(Quaternion::LookRotation(direction)); }

  Transform* parent() const { return parent_; }
  // Moves the object under `parent` (null: a root of its scene). With
  // worldPositionStays the world position, rotation and scale are kept.
  // Refuses a parent inside its own subtree.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const;
  Transform* GetChild(int index) const;
  // A child by name, or a path "a/b/c" below this one (inactive ones too).
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  void DetachChildren();

  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up());
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
  void Translate(Vector3 translation, Space relativeTo = Space::Self);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;

 private:
  friend class Engine;
  friend class PhysicsWorld;

  static constexpr uint8_t kPositionValid = 1;
  static constexpr uint8_t kRotationValid = 2;
  static constexpr uint8_t kHasChildren = 1;  // may have: set when a child comes, never cleared
  static constexpr uint8_t kWatched = 2;      // the physics world wants to hear of its moves
  static constexpr uint8_t kHasParent = 4;    // parent_ is set (no world value is cached without one)
  static constexpr uint8_t kReparented =
      8;  // watched, and moved to another parent since the physics world looked

  // Inline: a transform without children or colliders pays a counter and a test.
  void Changed() {
    ++changeCount_;
    valid_ = 0;
    if (reach_ & (kHasChildren | kWatched)) ChangedBeyond();
  }
  void ChangedBeyond();
  void MarkReparented();
  void CachePosition() const;
  void CacheRotation() const;

  // What a behaviour's per-frame read and write of its position touches
  // comes first, together.
  Transform* parent_ = nullptr;  // mirrors the game object's parent
  Vector3 localPosition_ = Vector3::zero();
  uint32_t changeCount_ = 0;
  mutable uint8_t valid_ = 0;  // which cached world values are current
  uint8_t reach_ = 0;          // kHasChildren, kWatched, kHasParent, kReparented
  uint16_t watchers_ = 0;      // the physics world's colliders on this object
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  mutable Vector3 position_;
  mutable Quaternion rotation_;
  uint32_t movedSlot_ = ~0u;  // its place in the engine's list of moved watched transforms
};

}  // namespace hunt
