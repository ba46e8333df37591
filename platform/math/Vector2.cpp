/*
 * Out-of-line measures and movement for 2D vectors. Each function works by value on its arguments
 * and returns a new result, so no state is shared.
 */
#include "platform/math/Vector2.hpp"

namespace hunt {

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0f;
  // Rounding can push the quotient just past 1, where acos returns NaN.
  const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The 2D cross product gives the side: right to up is 1 * 1 - 0 * 0 = 1, so +90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 toTarget = target - current;
  const float squaredDistance = toTarget.sqrMagnitude();
  // Equal points return here, before the division by distance. A negative step skips the arrival
  // test and moves away from target.
  if (squaredDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && squaredDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(squaredDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
  const float squaredLength = vector.sqrMagnitude();
  if (squaredLength <= maxLength * maxLength) return vector;
  return vector / std::sqrt(squaredLength) * maxLength;
}

}  // namespace hunt
