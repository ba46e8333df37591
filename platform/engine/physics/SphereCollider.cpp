/*
 * Builds the ball's world shape as a capsule whose two end points coincide, and packs the fields
 * that shape depends on into words.
 */
#include "platform/engine/physics/SphereCollider.hpp"

#include "platform/engine/core/Transform.hpp"

namespace hunt {

detail::Shape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  // Absolute values keep the radius positive on mirrored objects: scale (-2, 1, 1) doubles it.
  const float scale = Mathf::Max(Mathf::Abs(s.x), Mathf::Max(Mathf::Abs(s.y), Mathf::Abs(s.z)));
  const Vector3 c = t.TransformPoint(center);
  return detail::CapsuleOf({c, c, Mathf::Abs(radius) * scale});
}

Collider::ShapeInputs SphereCollider::Inputs() const {
  ShapeInputs in;
  const float f[4] = {center.x, center.y, center.z, radius};
  for (int i = 0; i < 4; ++i) in.words[i] = Word(f[i]);
  return in;
}

}  // namespace hunt
