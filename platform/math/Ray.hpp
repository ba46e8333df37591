#pragma once
// Ray: a half line from an origin along a direction, for ray casts and for
// the camera's screen rays.
//
//   Ray(origin, direction)   the direction is normalised on the way in
//   GetPoint(distance)       origin + direction x distance
//
// Invariant: direction is a unit vector, or zero when it was given as (near)
// zero; a zero-direction ray hits nothing.

#include "platform/math/Vector3.hpp"

namespace hunt {

struct Ray {
  Vector3 origin;
  Vector3 direction;

  constexpr Ray() = default;
  Ray(Vector3 originValue, Vector3 directionValue)
      : origin(originValue), direction(directionValue.normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace hunt
