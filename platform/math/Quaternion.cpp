#include "platform/math/Quaternion.hpp"

#include <algorithm>

namespace hunt {
namespace {

constexpr Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
constexpr Quaternion Sum(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

// The rotation whose matrix has the given orthonormal columns (where X, Y and
// Z end up). Branches on the largest diagonal term to keep the square root
// away from zero.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

// Radians to degrees in [0, 360), without a negative zero.
float WrappedDegrees(double radians) {
  double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
  if (degrees < 0.0) degrees += 360.0;
  const float wrapped = static_cast<float>(degrees);
  return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  const float half = Mathf::Deg2Rad * 0.5f;
  const float sx = std::sin(x * half), cx = std::cos(x * half);
  const float sy = std::sin(y * half), cy = std::cos(y * half);
  const float sz = std::sin(z * half), cz = std::cos(z * half);
  // qY * qX * qZ multiplied out.
  return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
          cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  const float length = axis.magnitude();
  if (length <= Vector3::kEpsilon) return identity();
  const float half = angle * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half) / length;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  const float forwardLength = forward.magnitude();
  if (forwardLength <= Vector3::kEpsilon) return identity();
  const Vector3 f = forward / forwardLength;
  const Vector3 r = Vector3::Cross(upwards, f);
  const float rightLength = r.magnitude();
  // With upwards along forward any roll is as good as another; take the
  // shortest turn from the world's forward.
  if (!(rightLength > 1e-6f * upwards.magnitude())) return FromToRotation(Vector3::forward(), f);
  const Vector3 right = r / rightLength;
  return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
  const float lengths = std::sqrt(fromDirection.sqrMagnitude() * toDirection.sqrMagnitude());
  if (lengths < Vector3::kEpsilonNormalSqrt) return identity();
  const float dot = Vector3::Dot(fromDirection, toDirection);
  if (dot / lengths < -1.0f + 1e-6f) {
    const Vector3 axis = AnyPerpendicular(fromDirection.normalized());
    return {axis.x, axis.y, axis.z, 0.0f};  // half a turn
  }
  // The half-way quaternion: (a x b, |a||b| + a.b) normalised has half the angle between them.
  const Vector3 axis = Vector3::Cross(fromDirection, toDirection);
  return Normalize({axis.x, axis.y, axis.z, lengths + dot});
}

Vector3 Quaternion::eulerAngles() const {
  // Double precision: near straight up or down the angles come from small
  // matrix terms, and float would leave them noisy.
  double qx = x, qy = y, qz = z, qw = w;
  const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (norm == 0.0) return Vector3::zero();
  qx /= norm, qy /= norm, qz /= norm, qw /= norm;

  // Rotation matrix terms of Ry * Rx * Rz: m12 = -sin(x), m10/m11 carry z, m02/m22 carry y.
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

  const double cosX = std::hypot(m10, m11);
  const double pitch = std::atan2(-m12, cosX);
  double yaw = 0.0;
  double roll = 0.0;
  if (cosX > 1e-6) {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Looking straight up or down only the sum or difference of yaw and roll
    // is defined; put it all in yaw. The threshold sits just above the noise
    // a float quaternion carries, so exact poles read back without a roll.
    yaw = std::atan2(-m20, m00);
  }
  return {WrappedDegrees(pitch), WrappedDegrees(yaw), WrappedDegrees(roll)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Quaternion q = normalized();
  const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
  const float sinHalf = std::sqrt(1.0f - cosHalf * cosHalf);
  axis = sinHalf > 1e-6f ? Vector3{q.x / sinHalf, q.y / sinHalf, q.z / sinHalf} : Vector3::right();
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
  const float squaredNorm = Dot(rotation, rotation);
  const Quaternion conjugate{-rotation.x, -rotation.y, -rotation.z, rotation.w};
  return squaredNorm > 0.0f ? Scaled(conjugate, 1.0f / squaredNorm) : conjugate;
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float dot = std::min(Mathf::Abs(Dot(a, b)), 1.0f);
  return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
  const float length = std::sqrt(Dot(q, q));
  if (length < Mathf::Epsilon) return identity();
  return Scaled(q, 1.0f / length);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosine = Dot(a, b);
  if (cosine < 0.0f) {  // q and -q are the same rotation; go the short way
    b = Negated(b);
    cosine = -cosine;
  }
  // Nearly the same rotation: the sine below would vanish, and a straight
  // blend is exact to float precision.
  if (cosine > 1.0f - kEpsilon) return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
  const float angle = std::acos(std::min(cosine, 1.0f));
  const float sine = std::sin(angle);
  const float weightA = std::sin((1.0f - t) * angle) / sine;
  const float weightB = std::sin(t * angle) / sine;
  return Normalize(Sum(Scaled(a, weightA), Scaled(b, weightB)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0.0f) b = Negated(b);
  return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace hunt
