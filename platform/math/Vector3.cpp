/*
 * Measures, projections and motion for 3D vectors. Slerp clamps its fraction and hands over to
 * SlerpUnclamped, which turns the direction and blends the length separately, using
 * AnyPerpendicular when the two directions are opposite. SmoothDamp is the one function that
 * carries state between calls, through the velocity its caller owns.
 */
#include "platform/math/Vector3.hpp"

namespace hunt {
Vector3 AnyPerpendicular(Vector3 direction) {
  // The cross product vanishes when both inputs are parallel, so a direction close to the X axis
  // is crossed with up instead of right.
  const Vector3 helper = Mathf::Abs(direction.x) < 0.9f ? Vector3::right() : Vector3::up();
  return Vector3::Cross(direction, helper).normalized();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < kEpsilonNormalSqrt) return 0.0f;
  const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // Angle is unsigned; the cross product points along axis for a positive turn and against it for
  // a negative one.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
  const float squaredLength = Dot(onNormal, onNormal);
  if (squaredLength < Mathf::Epsilon) return zero();
  // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) gives
  // 6 / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (Dot(vector, onNormal) / squaredLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
  const float squaredLength = Dot(planeNormal, planeNormal);
  if (squaredLength < Mathf::Epsilon) return vector;
  return vector - planeNormal * (Dot(vector, planeNormal) / squaredLength);
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
  const float squaredLength = vector.sqrMagnitude();
  if (squaredLength <= maxLength * maxLength) return vector;
  return vector / std::sqrt(squaredLength) * maxLength;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float lengthA = a.magnitude();
  const float lengthB = b.magnitude();
  // Without a direction on one side there is nothing to turn.
  if (lengthA <= kEpsilon || lengthB <= kEpsilon) return LerpUnclamped(a, b, t);

  const Vector3 directionA = a / lengthA;
  const Vector3 directionB = b / lengthB;
  const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
  const float cosine = Mathf::Clamp(Dot(directionA, directionB), -1.0f, 1.0f);
  // Almost parallel directions leave a perpendicular made mostly of rounding noise, so blend them
  // directly.
  if (cosine > 1.0f - 1e-6f) return LerpUnclamped(directionA, directionB, t).normalized() * length;

  // The unit vector in the plane of a and b, perpendicular to a, on b's side.
  Vector3 towardsB = directionB - directionA * cosine;
  // Only nearly opposite directions fall under this threshold, as the test above already took the
  // nearly parallel ones. From right to left the turn then goes through forward.
  towardsB = towardsB.sqrMagnitude() > 1e-6f ? towardsB.normalized() : AnyPerpendicular(directionA);
  const float angle = std::acos(cosine) * t;
  return (directionA * std::cos(angle) + towardsB * std::sin(angle)) * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float squaredDistance = toTarget.sqrMagnitude();
  // The zero test prevents a division by zero below. A negative step never counts as arriving and
  // backs away from target.
  if (squaredDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && squaredDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(squaredDistance) * maxDistanceDelta;
}

// Pass the same currentVelocity back on every call; it is read and then overwritten here.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // The floor keeps omega finite for a zero or negative smoothTime.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  // A cheap, accurate-enough stand-in for exp(-omega * deltaTime).
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  // target is moved below, but the overshoot test needs the real one.
  const Vector3 originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  Vector3 change = current - target;
  const float squaredChange = change.sqrMagnitude();
  // Limiting the gap limits the speed: with maxSpeed 10 and smoothTime 0.5, a target 20 away is
  // treated as 5 away.
  if (squaredChange > maxChange * maxChange) change = change / std::sqrt(squaredChange) * maxChange;
  target = current - change;

  // temp must be taken from the old velocity, before the next line replaces it, since the position
  // uses it too.
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;

  // Never overshoot: once past the target, stop there at rest.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    // The dot product is positive when output lies beyond the real target as seen from current.
    output = originalTarget;
    currentVelocity = zero();
  }
  return output;
}

}  // namespace hunt
