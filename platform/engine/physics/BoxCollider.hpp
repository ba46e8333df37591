#pragma once
// BoxCollider: a box, `size` wide in the object's local axes around the
// local point `center`. It turns with the object, so rays and overlaps test
// an oriented box.

#include "platform/engine/physics/Collider.hpp"

namespace hunt {

class BoxCollider final : public Collider {
 public:
  Vector3 center = Vector3::zero();  // local
  Vector3 size = Vector3::one();     // local, scaled by the lossy scale

  detail::Shape WorldShape() const override;
  ShapeInputs Inputs() const override;
};

}  // namespace hunt
