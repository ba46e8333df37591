/*
 * Turns the local centre and size into a world-space oriented box, and packs the same six floats
 * for the world's change test.
 */
#include "platform/engine/physics/BoxCollider.hpp"

#include "platform/engine/core/Transform.hpp"

namespace hunt {

detail::Shape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  const Quaternion q = t.rotation();
  const Vector3 scale = t.lossyScale();
  detail::Obb box;
  box.center = t.TransformPoint(center);
  box.axis[0] = q * Vector3::right();
  box.axis[1] = q * Vector3::up();
  box.axis[2] = q * Vector3::forward();
  const Vector3 s = Vector3::Scale(size, scale) * 0.5f;
  // A mirrored scale or a negative size would otherwise give negative half extents, which the
  // tests against |x| <= half cannot use.
  box.half = {Mathf::Abs(s.x), Mathf::Abs(s.y), Mathf::Abs(s.z)};
  return detail::BoxShape(box);
}

Collider::ShapeInputs BoxCollider::Inputs() const {
  ShapeInputs in;
  const float f[6] = {center.x, center.y, center.z, size.x, size.y, size.z};
  for (int i = 0; i < 6; ++i) in.words[i] = Word(f[i]);
  return in;
}

}  // namespace hunt
