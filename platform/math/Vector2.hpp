#pragma once
// Vector2: a 2D point, direction or size (screen positions, stick input, UI
// layout). A plain value: two public floats, cheap to copy.
//
// Invariants:
//  - == is approximate: equal when the squared length of the difference is
//    below kEpsilon squared (1e-10).
//  - Normalising a vector of length at or below kEpsilon gives zero.
//  - Lerp clamps its fraction to [0, 1]; LerpUnclamped does not.
//  - Angles are unsigned degrees, except SignedAngle (counter-clockwise positive).

#include <stdexcept>

#include "platform/math/Mathf.hpp"

namespace hunt {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr float kEpsilon = 1e-5f;
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  // -- Construction
  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // -- Length and components
  float magnitude() const;
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const;
  void Normalize();                        // in place
  constexpr float& operator[](int index);  // 0 = x, 1 = y; otherwise throws std::out_of_range
  constexpr float operator[](int index) const;

  // -- Products and measures
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static float Angle(Vector2 from, Vector2 to);        // degrees in [0, 180]
  static float SignedAngle(Vector2 from, Vector2 to);  // degrees, counter-clockwise positive
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b);
  static constexpr Vector2 Max(Vector2 a, Vector2 b);
  // v turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  static Vector2 Normalize(Vector2 v) { return v.normalized(); }

  // -- Interpolation and shaping
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
  static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);

  // -- Compound assignment
  constexpr Vector2& operator+=(Vector2 o);
  constexpr Vector2& operator-=(Vector2 o);
  constexpr Vector2& operator*=(float s);
  constexpr Vector2& operator/=(float s);
};

// -- Arithmetic (component-wise for two vectors)
constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr bool operator==(Vector2 a, Vector2 b) {
  return (a - b).sqrMagnitude() < Vector2::kEpsilon * Vector2::kEpsilon;
}
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

// ---- Inline definitions ---------------------------------------------------

constexpr Vector2& Vector2::operator+=(Vector2 o) {
  x += o.x;
  y += o.y;
  return *this;
}

constexpr Vector2& Vector2::operator-=(Vector2 o) {
  x -= o.x;
  y -= o.y;
  return *this;
}

constexpr Vector2& Vector2::operator*=(float s) {
  x *= s;
  y *= s;
  return *this;
}

constexpr Vector2& Vector2::operator/=(float s) {
  x /= s;
  y /= s;
  return *this;
}

inline float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

inline Vector2 Vector2::normalized() const {
  const float length = magnitude();
  return length > kEpsilon ? *this / length : zero();
}

inline void Vector2::Normalize() { *this = normalized(); }

constexpr float& Vector2::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    default:
      throw std::out_of_range("Vector2 index must be 0 or 1");
  }
}

constexpr float Vector2::operator[](int index) const {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    default:
      throw std::out_of_range("Vector2 index must be 0 or 1");
  }
}

constexpr Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
constexpr Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

constexpr Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
constexpr Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

constexpr Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
  return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

}  // namespace hunt
