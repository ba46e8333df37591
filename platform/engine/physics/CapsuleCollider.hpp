#pragma once
// CapsuleCollider: a cylinder with round ends, `height` long end to end
// (the ends included) along the local axis `direction` (0 X, 1 Y, 2 Z),
// `radius` thick, around the local point `center`. A height below twice the
// radius gives a ball. The radius follows the larger of the two other axes
// of the lossy scale, the height its own axis.

#include "platform/engine/physics/Collider.hpp"

namespace hunt {

class CapsuleCollider final : public Collider {
 public:
  Vector3 center = Vector3::zero();  // local
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 X, 1 Y, 2 Z; anything else reads as Y

  detail::Shape WorldShape() const override;
  ShapeInputs Inputs() const override;
};

}  // namespace hunt
