#include "platform/engine/physics/SphereCollider.hpp"

#include "platform/engine/core/Transform.hpp"

namespace hunt {

detail::Shape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  const float scale = Mathf::Max(Mathf::Abs(s.x), Mathf::Max(Mathf::Abs(s.y), Mathf::Abs(s.z)));
  const Vector3 c = t.TransformPoint(center);
  return detail::CapsuleOf({c, c, Mathf::Abs(radius) * scale});
}

}  // namespace hunt
