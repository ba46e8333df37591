/*
 * Derives an interface object's rectangle and anchored position on demand from its anchors, pivot
 * and size, its direct parent's rectangle and the Transform's local position. Nothing derived is
 * cached, so reads follow the parent's current size. Setters that move the anchor point write the
 * Transform back to hold the anchored position.
 */
#include "platform/engine/ui/RectTransform.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace hunt {

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
  return *object.AddComponent<RectTransform>();
}

// Only the direct parent is considered: a parent without a RectTransform gives null even if an
// object further up has one.
RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// In the parent's pivot-relative space. For a parent 200 wide with pivot 0.5, its rect starts at x
// -100; anchors 0 and 1 with an own pivot of 0.25 give fraction 0.25, so the point is at x -50.
Vector2 RectTransform::anchorPoint() const {
  const RectTransform* parent = parentRect();
  if (!parent) return Vector2::zero();
  const Rect area = parent->rect();
  // Split anchors: the point between them that the pivot picks.
  const Vector2 fraction = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return area.position() + Vector2::Scale(area.size(), fraction);
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 local = transform().localPosition();
  return Vector2(local.x, local.y) - anchorPoint();
}

void RectTransform::setAnchoredPosition(Vector2 position) {
  const Vector2 at = anchorPoint() + position;
  const Vector3 local = transform().localPosition();
  transform().setLocalPosition({at.x, at.y, local.z});
}

void RectTransform::setAnchorMin(Vector2 anchor) {
  // Read before the anchor changes, because the anchored position is computed from it; reading
  // afterwards would give the shifted value and the object would not move to follow its anchor.
  const Vector2 kept = anchoredPosition();
  anchorMin_ = anchor;
  setAnchoredPosition(kept);
}

void RectTransform::setAnchorMax(Vector2 anchor) {
  const Vector2 kept = anchoredPosition();
  anchorMax_ = anchor;
  setAnchoredPosition(kept);
}

void RectTransform::setPivot(Vector2 pivot) {
  // The pivot also picks the point between split anchors, so it needs the same read, change,
  // restore order.
  const Vector2 kept = anchoredPosition();
  pivot_ = pivot;
  setAnchoredPosition(kept);
}

// Recurses up through parents until one has no RectTransform above it. With sizeDelta 20, a parent
// 400 wide and anchors 0.25 to 0.75, the width is 20 + 400 x 0.5 = 220, and pivot 0.5 puts the
// left edge at -110.
Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_;
  if (const RectTransform* parent = parentRect())
    size += Vector2::Scale(parent->rect().size(), anchorMax_ - anchorMin_);
  return {-Vector2::Scale(pivot_, size), size};
}

Vector3 RectTransform::localPosition() const { return transform().localPosition(); }
void RectTransform::setLocalPosition(Vector3 position) { transform().setLocalPosition(position); }
Vector3 RectTransform::position() const { return transform().position(); }
Vector3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::setLocalScale(Vector3 scale) { transform().setLocalScale(scale); }
Quaternion RectTransform::localRotation() const { return transform().localRotation(); }
void RectTransform::setLocalRotation(Quaternion rotation) { transform().setLocalRotation(rotation); }
Vector3 RectTransform::localEulerAngles() const { return transform().localEulerAngles(); }
void RectTransform::setLocalEulerAngles(Vector3 degrees) { transform().setLocalEulerAngles(degrees); }

}  // namespace hunt
