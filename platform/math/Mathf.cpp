#include "platform/math/Mathf.hpp"

namespace hunt {
namespace {

// f is already a whole number; out-of-range values and NaN would be
// undefined behaviour in a plain cast.
int SaturatingToInt(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483648.0f) return INT_MAX;
  if (f < -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

}  // namespace

bool Mathf::Approximately(float a, float b) {
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  // A cheap, accurate-enough stand-in for exp(-omega * deltaTime).
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Never overshoot: once past the target, stop there at rest.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Round(float f) {
  // Written out rather than left to the floating-point environment, whose
  // rounding mode is process state that anything linked in could change.
  if (!std::isfinite(f)) return f;
  const float magnitude = std::fabs(f);
  const float whole = std::floor(magnitude);
  const float fraction = magnitude - whole;  // exact for non-negative values
  float rounded = whole;
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) rounded = whole + 1.0f;
  return std::copysign(rounded, f);
}

int Mathf::RoundToInt(float f) { return SaturatingToInt(Round(f)); }
float Mathf::Floor(float f) { return std::floor(f); }
int Mathf::FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
float Mathf::Ceil(float f) { return std::ceil(f); }
int Mathf::CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }

}  // namespace hunt
