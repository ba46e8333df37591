#pragma once
// BoxCollider2D: an axis-aligned rectangle of `size` around the object's
// world x and y plus `offset`, both scaled by the object's lossy scale. It
// does not turn with the object.

#include "platform/engine/physics/Collider2D.hpp"

namespace hunt {

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size = Vector2::one();

  Bounds bounds() const override;
};

}  // namespace hunt
