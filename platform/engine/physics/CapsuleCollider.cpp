/*
 * Builds a world capsule from two end-sphere centres and a radius, and packs the fields it depends
 * on for the world's change test.
 */
#include "platform/engine/physics/CapsuleCollider.hpp"

#include "platform/engine/core/Transform.hpp"

namespace hunt {

detail::Shape CapsuleCollider::WorldShape() const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  const int axis = direction >= 0 && direction <= 2 ? direction : 1;
  const Vector3 local = axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
  const float along = Mathf::Abs(s[axis]);
  const float across = Mathf::Max(Mathf::Abs(s[(axis + 1) % 3]), Mathf::Abs(s[(axis + 2) % 3]));
  const float r = Mathf::Abs(radius) * across;
  // The distance from the centre to an end sphere's centre: height 2 and radius 0.5 at unit scale
  // give 1 - 0.5 = 0.5. Clamping at 0 puts both ends on the centre when the height is too short.
  const float half = Mathf::Max(Mathf::Abs(height) * along * 0.5f - r, 0.0f);
  const Vector3 c = t.TransformPoint(center);
  const Vector3 u = t.rotation() * local;
  return detail::CapsuleOf({c - u * half, c + u * half, r});
}

Collider::ShapeInputs CapsuleCollider::Inputs() const {
  ShapeInputs in;
  const float f[5] = {center.x, center.y, center.z, radius, height};
  for (int i = 0; i < 5; ++i) in.words[i] = Word(f[i]);
  in.words[5] = static_cast<uint32_t>(direction);
  return in;
}

}  // namespace hunt
