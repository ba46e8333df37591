#pragma once
// Mathf: the scalar math every gameplay formula goes through (aim sway,
// damping, tweens, UI layout). Their clamping and rounding rules are the
// game's rules, so code calls these rather than <cmath> directly.
//
// Rules a caller relies on:
//  - Lerp, InverseLerp, SmoothStep and LerpAngle clamp their fraction to
//    [0, 1]; LerpUnclamped does not.
//  - Round and the *ToInt forms send halves to the even neighbour
//    (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0). The *ToInt forms saturate
//    to the int range and give 0 for NaN instead of undefined behaviour.
//  - Angles are degrees, except the trigonometric functions (radians).

#include <climits>
#include <cmath>
#include <limits>

namespace hunt {

struct Mathf {
  // -- Constants
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();  // smallest positive float

  // -- Sign, bounds, comparison
  static float Abs(float f);
  static constexpr int Abs(int value);  // Abs(INT_MIN) saturates to INT_MAX
  static constexpr float Min(float a, float b);
  static constexpr int Min(int a, int b);
  static constexpr float Max(float a, float b);
  static constexpr int Max(int a, int b);
  static constexpr float Clamp(float value, float min, float max);
  static constexpr int Clamp(int value, int min, int max);
  static constexpr float Clamp01(float value);
  static constexpr float Sign(float f);         // 1 for zero and positive, -1 for negative
  static bool Approximately(float a, float b);  // relative tolerance 1e-6, absolute near zero

  // -- Interpolation and approach
  static constexpr float Lerp(float a, float b, float t);
  static constexpr float LerpUnclamped(float a, float b, float t);
  static constexpr float InverseLerp(float a, float b, float value);  // 0 when a == b
  static constexpr float MoveTowards(float current, float target, float maxDelta);
  static constexpr float SmoothStep(float from, float to, float t);
  // Critically damped spring; deltaTime is the caller's frame time.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);

  // -- Wrapping and angles (degrees)
  static float Repeat(float t, float length);            // t wrapped into [0, length]
  static float PingPong(float t, float length);          // t bounced within [0, length]
  static float DeltaAngle(float current, float target);  // shortest turn, in (-180, 180]
  static float LerpAngle(float a, float b, float t);     // along the shortest turn
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // -- Rounding
  static float Round(float f);  // halves to even
  static int RoundToInt(float f);
  static float Floor(float f);
  static int FloorToInt(float f);
  static float Ceil(float f);
  static int CeilToInt(float f);

  // -- Powers, logarithms, trigonometry (radians)
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
};

// ---- Inline definitions ---------------------------------------------------

inline float Mathf::Abs(float f) { return std::fabs(f); }
constexpr int Mathf::Abs(int value) {
  if (value == INT_MIN) return INT_MAX;
  return value < 0 ? -value : value;
}
constexpr float Mathf::Min(float a, float b) { return a < b ? a : b; }
constexpr int Mathf::Min(int a, int b) { return a < b ? a : b; }
constexpr float Mathf::Max(float a, float b) { return a > b ? a : b; }
constexpr int Mathf::Max(int a, int b) { return a > b ? a : b; }

constexpr float Mathf::Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
constexpr int Mathf::Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
constexpr float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
constexpr float Mathf::Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

constexpr float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Mathf::InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
constexpr float Mathf::MoveTowards(float current, float target, float maxDelta) {
  const float delta = target - current;
  if ((delta < 0.0f ? -delta : delta) <= maxDelta) return target;
  return current + Sign(delta) * maxDelta;
}
constexpr float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

}  // namespace hunt
