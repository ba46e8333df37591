#pragma once
// Quaternion: an orientation or a rotation. Left-handed, Y up, Z forward,
// X right; a positive angle about an axis turns clockwise when seen from the
// axis tip (AngleAxis(90, up) turns forward into right).
//
// Conventions:
//  - Euler angles are degrees applied Z first, then X, then Y:
//    Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
//    eulerAngles() inverts it, each angle in [0, 360).
//  - a * b applies b first, then a; q * v rotates v.
//  - == compares rotations, not components: q and -q are equal
//    (|Dot| > 1 - 1e-6).
//  - Slerp and Lerp clamp their fraction to [0, 1] and return unit
//    quaternions; both take the shorter way round.
//  - A default-constructed Quaternion is the identity, so a member that is
//    never assigned still rotates nothing.

#include "platform/math/Vector3.hpp"

namespace hunt {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr float kEpsilon = 1e-6f;

  // -- Construction
  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}
  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static Quaternion Euler(float x, float y, float z);  // degrees
  static Quaternion Euler(Vector3 euler);
  static Quaternion AngleAxis(float angle, Vector3 axis);  // degrees; identity for a zero axis
  // Looks along forward with the top towards upwards; identity for a zero forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);

  // -- Reading back
  Vector3 eulerAngles() const;                          // degrees, each in [0, 360)
  void ToAngleAxis(float& angle, Vector3& axis) const;  // degrees in [0, 360]

  // -- Algebra and measures
  static Quaternion Inverse(Quaternion rotation);
  static constexpr float Dot(Quaternion a, Quaternion b);
  static float Angle(Quaternion a, Quaternion b);  // degrees in [0, 180]
  static Quaternion Normalize(Quaternion q);       // identity for a zero quaternion
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  // -- Interpolation
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);  // normalised
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from towards to by at most maxDegreesDelta, never past it.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

// ---- Inline definitions ---------------------------------------------------

constexpr float Quaternion::Dot(Quaternion a, Quaternion b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs) {
  return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
          lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
          lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
          lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

constexpr Vector3 operator*(Quaternion rotation, Vector3 point) {
  // v + w * t + u x t with t = 2 (u x v): the sandwich q v q* for a unit q.
  const Vector3 u{rotation.x, rotation.y, rotation.z};
  const Vector3 t = 2.0f * Vector3::Cross(u, point);
  return point + rotation.w * t + Vector3::Cross(u, t);
}

constexpr bool operator==(Quaternion a, Quaternion b) {
  const float dot = Quaternion::Dot(a, b);
  return (dot < 0.0f ? -dot : dot) > 1.0f - Quaternion::kEpsilon;
}
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace hunt
