#pragma once
// Tween: a handle to one property animation run by the engine's TweenSystem.
// The property goes from its value when the tween starts to an end value over
// a duration, along an ease, for one or more cycles.
//
//   Creating (helpers on transforms and widgets: Tweens.hpp)
//     Tween::To(getter, setter, end, seconds)  float, Vector2, Vector3, Color, Quaternion
//     Tween::Shake<V>(getter, setter, settings)  random offsets around the start value
//   Settings, chained (each returns the handle; ignored once the tween is gone)
//     SetEase(ease)             OutQuad when never set
//     SetDelay(seconds)         waits before the first cycle only (only before it starts)
//     SetLoops(count, type)     cycles, -1 forever; Restart (default), Yoyo, Incremental
//     SetUpdate(unscaled)       true: runs on unscaled frame time, at any time scale
//     SetRelative()             the end value is an offset from the start value
//                               (rotations: a turn applied to the start rotation)
//     SetTarget(object)         the object animated: destroyed, the tween stops quietly
//     OnStart(cb)               once, when it starts (after its delay)
//     OnUpdate(cb)              after each frame's new value
//     OnComplete(cb)            when the last cycle ends; never for endless loops
//   Control
//     Kill(complete = false)    stops it; complete: jumps to the end first and
//                               calls OnComplete (as when it ends by itself)
//     Pause() Play()
//     IsActive()                not killed, not finished (also the handle's test)
//     IsPlaying()               active and not paused (waiting out its delay counts)
//
// Rules:
//  - A tween made during frame N first advances in frame N+1, by that frame's
//    time: like a timed wait, it counts from the frame that made it.
//  - Start values are read when the tween starts, after its delay: whatever
//    moved the property meanwhile is where it starts from.
//  - Kill without completing leaves the property where it is and calls nothing.
//  - Tweens advance in creation order, so of two on one property the later wins.
//  - Callbacks may make and kill tweens, this one included.
//  - A handle is a small value; copies name the same tween. It belongs to the
//    engine that made it and tests false once the tween is gone.

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/math/Color.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/tween/Ease.hpp"

namespace hunt {

class Object;

// How a tween's cycles follow one another.
enum class LoopType {
  Restart,      // each cycle starts again from the start value
  Yoyo,         // every second cycle runs backwards, end to start
  Incremental,  // each cycle starts where the last ended, adding the change again
};

struct LoopTypes {
  static std::string_view Name(LoopType type);
  static std::optional<LoopType> Parse(std::string_view name);  // exact names
};

// How a shake moves: random offsets around the start value, ending on it.
struct ShakeSettings {
  float duration = 1;         // seconds of the whole shake
  Vector3 strength{1, 1, 1};  // largest offset per axis (property units; degrees for rotations);
                              // an axis of 0 does not shake
  int vibrato = 10;           // changes of direction per second
  float randomness = 90;      // degrees 0..180: how far each new direction strays from
                              // straight back; 0 shakes along one line
  bool snapping = false;      // round values to whole numbers
  bool fadeOut = true;        // the offsets shrink to nothing by the end
};

class Tween {
 public:
  template <class V>
  using Getter = std::function<V()>;
  template <class V>
  using Setter = std::function<void(V)>;

  Tween() = default;  // no tween: tests false

  // ---- creating ----
  static Tween To(Getter<float> getter, Setter<float> setter, float endValue, float duration);
  static Tween To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 endValue, float duration);
  static Tween To(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 endValue, float duration);
  static Tween To(Getter<Color> getter, Setter<Color> setter, Color endValue, float duration);
  // Rotations turn the shortest way from start to end, so a relative turn of
  // more than 180 degrees goes round the other way.
  static Tween To(Getter<Quaternion> getter, Setter<Quaternion> setter, Quaternion endValue, float duration);
  // V is named (Shake<Vector2>(...)): a lambda alone cannot tell Vector2 from
  // Vector3, which convert into each other. Vector2 and Vector3 offsets are
  // added to the start value (Vector2 ignores z); Quaternion offsets are Euler
  // angles in degrees, turned in the rotation's own frame.
  template <class V>
  requires std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Quaternion>
  static Tween Shake(std::type_identity_t<Getter<V>> getter, std::type_identity_t<Setter<V>> setter,
                     const ShakeSettings& settings);

  // ---- settings ----
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // count 0 counts as 1
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetRelative(bool relative = true);
  Tween& SetTarget(Object& target);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);

  // ---- control ----
  void Kill(bool complete = false);
  void Pause();
  void Play();
  bool IsActive() const;
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenSystem;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: no tween
};

}  // namespace hunt
