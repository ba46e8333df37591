#pragma once
// Vector3: a 3D point or direction in the world. Left-handed: X right, Y up,
// Z forward. A plain value: three public floats, cheap to copy.
//
// Invariants:
//  - == is approximate: equal when the squared length of the difference is
//    below kEpsilon squared (1e-10).
//  - Normalising a vector of length at or below kEpsilon gives zero.
//  - Lerp and Slerp clamp their fraction to [0, 1]; the *Unclamped forms do not.
//  - Converts implicitly to and from Vector2 (z dropped / z = 0).

#include <stdexcept>

#include "platform/math/Mathf.hpp"
#include "platform/math/Vector2.hpp"

namespace hunt {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr float kEpsilon = 1e-5f;
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  // -- Construction and conversion
  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
  // Implicit both ways on purpose: 2D positions flow into 3D code and back.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT(google-explicit-constructor)
  constexpr operator Vector2() const { return {x, y}; }      // NOLINT(google-explicit-constructor)
  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // -- Length and components
  float magnitude() const;
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const;
  void Normalize();                        // in place
  constexpr float& operator[](int index);  // 0 = x, 1 = y, 2 = z; otherwise throws std::out_of_range
  constexpr float operator[](int index) const;

  // -- Products and measures
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b);  // Cross(right, up) == forward
  static float Distance(Vector3 a, Vector3 b);
  static float Angle(Vector3 from, Vector3 to);  // degrees in [0, 180]
  // Angle with a sign: positive for the turn AngleAxis(+angle, axis) would make.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(Vector3 a, Vector3 b);
  static constexpr Vector3 Max(Vector3 a, Vector3 b);
  static Vector3 Normalize(Vector3 v) { return v.normalized(); }

  // -- Projection and reflection
  static Vector3 Project(Vector3 vector, Vector3 onNormal);            // zero for a zero normal
  static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);  // vector itself for a zero normal
  static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal);
  static Vector3 ClampMagnitude(Vector3 vector, float maxLength);

  // -- Interpolation and approach
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  // Turns the direction of a towards b while blending the lengths.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Critically damped spring per vector; deltaTime is the caller's frame time.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  // -- Compound assignment
  constexpr Vector3& operator+=(Vector3 o);
  constexpr Vector3& operator-=(Vector3 o);
  constexpr Vector3& operator*=(float s);
  constexpr Vector3& operator/=(float s);
};

// -- Arithmetic
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr bool operator==(Vector3 a, Vector3 b) {
  return (a - b).sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon;
}
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

// Some unit vector perpendicular to the unit vector `direction`: the axis to
// turn about where two directions are opposite and every turn is equally short.
Vector3 AnyPerpendicular(Vector3 direction);

// ---- Inline definitions ---------------------------------------------------

constexpr Vector3& Vector3::operator+=(Vector3 o) {
  x += o.x;
  y += o.y;
  z += o.z;
  return *this;
}

constexpr Vector3& Vector3::operator-=(Vector3 o) {
  x -= o.x;
  y -= o.y;
  z -= o.z;
  return *this;
}

constexpr Vector3& Vector3::operator*=(float s) {
  x *= s;
  y *= s;
  z *= s;
  return *this;
}

constexpr Vector3& Vector3::operator/=(float s) {
  x /= s;
  y /= s;
  z /= s;
  return *this;
}

inline float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

inline Vector3 Vector3::normalized() const {
  const float length = magnitude();
  return length > kEpsilon ? *this / length : zero();
}

inline void Vector3::Normalize() { *this = normalized(); }

constexpr float& Vector3::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      throw std::out_of_range("Vector3 index must be 0, 1 or 2");
  }
}

constexpr float Vector3::operator[](int index) const {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      throw std::out_of_range("Vector3 index must be 0, 1 or 2");
  }
}

constexpr Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
constexpr Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

constexpr Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
  return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

constexpr Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
constexpr Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace hunt
