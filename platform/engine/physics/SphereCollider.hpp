#pragma once
// SphereCollider: a ball of `radius` around the local point `center`. The
// radius grows with the largest axis of the lossy scale, so it stays round.

#include "platform/engine/physics/Collider.hpp"

namespace hunt {

class SphereCollider final : public Collider {
 public:
  Vector3 center = Vector3::zero();  // local
  float radius = 0.5f;

  detail::Shape WorldShape() const override;
  ShapeInputs Inputs() const override;
};

}  // namespace hunt
