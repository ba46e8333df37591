/*
 * Scales a rectangle into a flat world box.
 */
#include "platform/engine/physics/BoxCollider2D.hpp"

#include "platform/engine/core/Transform.hpp"

namespace hunt {

Bounds BoxCollider2D::bounds() const {
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  const Vector3 p = t.position();
  const Vector2 s{Mathf::Abs(size.x * scale.x), Mathf::Abs(size.y * scale.y)};
  // The offset keeps the sign of the scale, so a mirrored object has it on the other side.
  return Bounds(Vector3(p.x + offset.x * scale.x, p.y + offset.y * scale.y, p.z), Vector3(s.x, s.y, 0));
}

}  // namespace hunt
