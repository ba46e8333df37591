#pragma once
// TweenDriver: the part of a tween that reads and writes its property; the
// tween system decides when, and with which eased fraction. Internal to the
// tween folder.
//
//   Begin(relative)        reads the start value (a relative end becomes absolute)
//   Apply(cycles, eased)   writes the value `eased` of the way through a cycle,
//                          after `cycles` whole changes (incremental loops)
//
// Drivers land exactly on their start value at eased 0 and on their end value
// at eased 1, so a finished tween leaves no rounding behind.

#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/random/RandomSource.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/tween/Tween.hpp"

namespace hunt {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  virtual void Begin(bool relative) = 0;
  virtual void Apply(int cycles, float eased) = 0;
};

// float, Vector2, Vector3, Color: along the straight line from start to end.
template <class V>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(Tween::Getter<V> getter, Tween::Setter<V> setter, V end)
      : get_(std::move(getter)), set_(std::move(setter)), start_(end), end_(end) {}

  void Begin(bool relative) override {
    start_ = get_();
    if (relative) end_ = start_ + end_;
  }
  void Apply(int cycles, float eased) override {
    // start (1 - a) + end a rather than start + change a: exact at both ends.
    const float a = static_cast<float>(cycles) + eased;
    set_(start_ * (1.0f - a) + end_ * a);
  }

 private:
  Tween::Getter<V> get_;
  Tween::Setter<V> set_;
  V start_;
  V end_;
};

// Quaternion: a turn about one axis, the shortest way round.
class RotationDriver final : public TweenDriver {
 public:
  RotationDriver(Tween::Getter<Quaternion> getter, Tween::Setter<Quaternion> setter, Quaternion end)
      : get_(std::move(getter)), set_(std::move(setter)), end_(end) {}

  void Begin(bool relative) override;
  void Apply(int cycles, float eased) override;

 private:
  Tween::Getter<Quaternion> get_;
  Tween::Setter<Quaternion> set_;
  Quaternion start_;
  Quaternion end_;
  float angle_ = 0;  // degrees, in [0, 180]
  Vector3 axis_ = Vector3::up();
};

// The offsets a shake visits, evenly spaced in time: zero first and last, in
// between random directions scaled to the strength.
class ShakePath {
 public:
  ShakePath() = default;
  ShakePath(RandomSource& random, const ShakeSettings& settings);
  // The offset a fraction `progress` (clamped to [0, 1]) of the way along.
  Vector3 At(float progress) const;
  const std::vector<Vector3>& points() const { return points_; }

 private:
  std::vector<Vector3> points_;
};

// Vector2, Vector3 (offsets added) and Quaternion (Euler offsets turned in
// its own frame).
template <class V>
class ShakeDriver final : public TweenDriver {
 public:
  ShakeDriver(Tween::Getter<V> getter, Tween::Setter<V> setter, ShakePath path, bool snapping)
      : get_(std::move(getter)), set_(std::move(setter)), path_(std::move(path)), snapping_(snapping) {}

  void Begin(bool /*relative: a shake is always around its start*/) override { start_ = get_(); }
  void Apply(int /*cycles*/, float eased) override {
    Vector3 offset = path_.At(eased);
    if (offset.x == 0 && offset.y == 0 && offset.z == 0) {  // the ends: exactly the start value
      set_(start_);
      return;
    }
    if constexpr (std::is_same_v<V, Quaternion>) {
      if (snapping_) offset = Rounded(offset);
      set_(start_ * Quaternion::Euler(offset));
    } else if constexpr (std::is_same_v<V, Vector2>) {
      const Vector2 v = start_ + Vector2(offset.x, offset.y);
      set_(snapping_ ? Vector2(Rounded(v)) : v);
    } else {
      const Vector3 v = start_ + offset;
      set_(snapping_ ? Rounded(v) : v);
    }
  }

 private:
  static Vector3 Rounded(Vector3 v) { return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)}; }

  Tween::Getter<V> get_;
  Tween::Setter<V> set_;
  ShakePath path_;
  bool snapping_;
  V start_{};
};

}  // namespace hunt
