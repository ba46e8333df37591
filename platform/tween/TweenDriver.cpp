/*
 * Holds the rotation driver and the generator of shake paths. RotationDriver's Begin reduces start
 * and end to one axis and angle, which Apply then scales, so Begin must run first. ShakePath does
 * its random work once, in the constructor: it asks Directions for one direction per inner point
 * and stores the scaled offsets. At then only interpolates between stored points, so the same
 * progress gives the same offset every time.
 */
#include "platform/tween/TweenDriver.hpp"

#include <algorithm>

namespace hunt {

void RotationDriver::Begin(bool relative) {
  start_ = get_().normalized();
  // This overwrites the relative turn with the absolute end, so a second relative Begin would
  // apply the start rotation again.
  if (relative) end_ = start_ * end_;
  end_ = end_.normalized();
  // The delta is expressed in the start's own frame, so Apply must multiply it on the right of
  // start_.
  Quaternion delta = Quaternion::Inverse(start_) * end_;
  // q and -q are the same rotation; the one with w >= 0 turns 180 degrees or less.
  if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
  delta.ToAngleAxis(angle_, axis_);
}

void RotationDriver::Apply(int cycles, float eased) {
  // Incremental loops push this past 1: a 90 degree turn with 2 cycles done and eased 0.5 gives
  // 2.5, so 225 degrees from the start.
  const float a = static_cast<float>(cycles) + eased;
  if (a == 0) {
    set_(start_);
  } else if (a == 1) {
    set_(end_);
  } else {
    set_(start_ * Quaternion::AngleAxis(angle_ * a, axis_));
  }
}

namespace {

// Directions in the space of the axes that shake (one, two or three of them),
// each new one turned away from straight back by up to `randomness` degrees.
class Directions {
 public:
  Directions(RandomSource& random, int dimensions, float randomness)
      : random_(random), dimensions_(dimensions), randomness_(randomness) {}

  Vector3 Next() {
    const bool first = count_++ == 0;
    switch (dimensions_) {
      case 1:
        // On one axis the sign simply flips each time, so randomness has no effect.
        sign_ = first ? (random_.value() < 0.5f ? -1.0f : 1.0f) : -sign_;
        return {sign_, 0, 0};
      case 2:
        angle_ = first ? random_.Range(0.0f, 360.0f) : angle_ + 180 + Deviation();
        return {Mathf::Cos(angle_ * Mathf::Deg2Rad), Mathf::Sin(angle_ * Mathf::Deg2Rad), 0};
      case 3: {
        if (first) {
          direction_ = random_.onUnitSphere();
        } else {
          // The cross product gives a random axis perpendicular to the direction. It nearly
          // vanishes when the two vectors are almost parallel and could not be normalized, hence
          // the fallback.
          Vector3 axis = Vector3::Cross(direction_, random_.onUnitSphere());
          axis = axis.sqrMagnitude() > 1e-8f ? axis.normalized() : AnyPerpendicular(direction_);
          direction_ = (Quaternion::AngleAxis(Deviation(), axis) * -direction_).normalized();
        }
        return direction_;
      }
      default:
        return Vector3::zero();
    }
  }

 private:
  float Deviation() { return random_.Range(-randomness_, randomness_); }

  RandomSource& random_;
  int dimensions_;
  float randomness_;
  int count_ = 0;
  float sign_ = 1;
  float angle_ = 0;
  Vector3 direction_;
};

}  // namespace

ShakePath::ShakePath(RandomSource& random, const ShakeSettings& settings) {
  // At least 2 segments guarantee one point away from zero and keep the fade's divisor, segments -
  // 1, above 0. A vibrato of 10 over 0.5 s gives 5 segments, whose inner points fade by 1, 0.75,
  // 0.5 and 0.25.
  const int segments =
      std::max(2, Mathf::RoundToInt(static_cast<float>(settings.vibrato) * settings.duration));
  // Maps the compact directions back to real axes: strength (1, 0, 2) gives axes {0, 2}, so a
  // direction's y drives z.
  int axes[3] = {0, 0, 0};
  int dimensions = 0;
  for (int i = 0; i < 3; ++i)
    if (settings.strength[i] != 0) axes[dimensions++] = i;
  Directions directions(random, dimensions, Mathf::Clamp(settings.randomness, 0.0f, 180.0f));

  points_.reserve(static_cast<size_t>(segments) + 1);
  points_.push_back(Vector3::zero());
  for (int k = 1; k < segments; ++k) {
    const Vector3 d = directions.Next();
    const float amplitude =
        settings.fadeOut ? static_cast<float>(segments - k) / static_cast<float>(segments - 1) : 1.0f;
    Vector3 offset;
    for (int j = 0; j < dimensions; ++j) offset[axes[j]] = d[j] * settings.strength[axes[j]] * amplitude;
    points_.push_back(offset);
  }
  points_.push_back(Vector3::zero());
}

Vector3 ShakePath::At(float progress) const {
  if (points_.size() < 2) return Vector3::zero();
  const auto segments = static_cast<float>(points_.size() - 1);
  const float p = Mathf::Clamp01(progress) * segments;
  const auto i = static_cast<size_t>(p);
  // At progress 1 the index is already the last point, and interpolating would read past the end.
  // With 5 segments, progress 0.3 gives p = 1.5, halfway between points 1 and 2.
  if (i + 1 >= points_.size()) return points_.back();
  return Vector3::LerpUnclamped(points_[i], points_[i + 1], p - static_cast<float>(i));
}

}  // namespace hunt
