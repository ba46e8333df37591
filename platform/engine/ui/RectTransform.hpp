#pragma once
// RectTransform: the rectangle of an interface object (a panel, a button, a
// text), added beside the object's Transform. It keeps the anchors, pivot,
// size and anchored position that content sets and tweens move; there is no
// layout pass.
//
//   RectTransform::Of(object)                 its RectTransform, added when missing
//   anchoredPosition(), setAnchoredPosition() the pivot's offset from the anchor point
//   sizeDelta(), setSizeDelta()               size beyond what the anchors span
//   anchorMin(), anchorMax(), pivot() and setters   fractions of the parent / own rectangle
//   rect()                                    own rectangle, relative to the pivot
//   localPosition(), localScale(), localRotation(), localEulerAngles() and
//   setters, position()                       the Transform's, passed through
//
// Invariants:
//  - The Transform holds the position: the anchored position is the local
//    position (x, y) less the anchor point, which lies in the parent's
//    rectangle (at the parent's pivot when the parent has no RectTransform).
//    Moving either moves both; z is left alone.
//  - Changing anchors or pivot keeps the anchored position. Changing a
//    size does not move children (no layout pass).
//  - rect() size = sizeDelta + parent's rect size x (anchorMax - anchorMin).
//  - Defaults: anchors and pivot (0.5, 0.5), size (100, 100).

#include "platform/engine/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Rect.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class RectTransform final : public Component {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  static RectTransform& Of(GameObject& object);

  // ---- rectangle ----
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 position);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 size) { sizeDelta_ = size; }
  Vector2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vector2 anchor);
  Vector2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vector2 anchor);
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 pivot);
  Rect rect() const;

  // ---- the Transform's values ----
  Vector3 localPosition() const;
  void setLocalPosition(Vector3 position);
  Vector3 position() const;
  Vector3 localScale() const;
  void setLocalScale(Vector3 scale);
  Quaternion localRotation() const;
  void setLocalRotation(Quaternion rotation);
  Vector3 localEulerAngles() const;
  void setLocalEulerAngles(Vector3 degrees);

 private:
  RectTransform* parentRect() const;
  Vector2 anchorPoint() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace hunt
