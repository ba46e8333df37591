/*
 * Builds tweens and changes them through small handles. To and Shake wrap the property's getter
 * and setter in a driver and pass it to the current engine's TweenSystem, which returns the
 * handle. Every later call resolves that handle to the system's record first and does nothing if
 * the record is gone. The setters only write fields of the record and return the same handle for
 * chaining; reading and moving the property is left to the driver.
 */
#include "platform/tween/Tween.hpp"

#include <algorithm>
#include <array>

#include "platform/tween/TweenSystem.hpp"

namespace hunt {
namespace {

// Indexed by LoopType's value in Name and cast back in Parse, so the order must match the enum.
constexpr std::array<std::string_view, 3> kLoopTypeNames = {"Restart", "Yoyo", "Incremental"};

// Needs a current engine, since the tween is created in that engine's system. The driver's
// constructor arguments are forwarded, and the system takes ownership of the driver.
template <class Driver, class... Args>
Tween Make(float duration, Args&&... args) {
  return Engine::current().System<TweenSystem>().Create(std::make_unique<Driver>(std::forward<Args>(args)...),
                                                        duration);
}

}  // namespace

std::string_view LoopTypes::Name(LoopType type) {
  const auto index = static_cast<size_t>(type);
  return index < kLoopTypeNames.size() ? kLoopTypeNames[index] : kLoopTypeNames[0];
}

std::optional<LoopType> LoopTypes::Parse(std::string_view name) {
  for (size_t i = 0; i < kLoopTypeNames.size(); ++i)
    if (kLoopTypeNames[i] == name) return static_cast<LoopType>(i);
  return std::nullopt;
}

Tween Tween::To(Getter<float> getter, Setter<float> setter, float endValue, float duration) {
  return Make<ValueDriver<float>>(duration, std::move(getter), std::move(setter), endValue);
}
Tween Tween::To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 endValue, float duration) {
  return Make<ValueDriver<Vector2>>(duration, std::move(getter), std::move(setter), endValue);
}
Tween Tween::To(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 endValue, float duration) {
  return Make<ValueDriver<Vector3>>(duration, std::move(getter), std::move(setter), endValue);
}
Tween Tween::To(Getter<Color> getter, Setter<Color> setter, Color endValue, float duration) {
  return Make<ValueDriver<Color>>(duration, std::move(getter), std::move(setter), endValue);
}
// Rotations get their own driver because they turn about an axis, where ValueDriver blends start
// and end linearly.
Tween Tween::To(Getter<Quaternion> getter, Setter<Quaternion> setter, Quaternion endValue, float duration) {
  return Make<RotationDriver>(duration, std::move(getter), std::move(setter), endValue);
}

// The whole path is drawn from the system's shakeRandom here, at creation, so the order in which
// shakes are created decides the random numbers each one gets. The start value is still read
// later, in the driver's Begin.
template <class V>
requires std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Quaternion> Tween
Tween::Shake(std::type_identity_t<Getter<V>> getter, std::type_identity_t<Setter<V>> setter,
             const ShakeSettings& settings) {
  TweenSystem& system = Engine::current().System<TweenSystem>();
  ShakePath path(system.shakeRandom(), settings);
  return system.Create(std::make_unique<ShakeDriver<V>>(std::move(getter), std::move(setter), std::move(path),
                                                        settings.snapping),
                       settings.duration);
}

// The template's body lives in this .cpp, so other sources can link only against the
// instantiations listed here. Allowing another V takes a line here as well as a wider constraint.
template Tween Tween::Shake<Vector2>(Getter<Vector2>, Setter<Vector2>, const ShakeSettings&);
template Tween Tween::Shake<Vector3>(Getter<Vector3>, Setter<Vector3>, const ShakeSettings&);
template Tween Tween::Shake<Quaternion>(Getter<Quaternion>, Setter<Quaternion>, const ShakeSettings&);

Tween& Tween::SetEase(Ease ease) {
  if (auto* r = TweenSystem::Resolve(*this)) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // A delay set after the start is ignored, and a negative one becomes 0.
  if (auto* r = TweenSystem::Resolve(*this); r && !r->started) r->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto* r = TweenSystem::Resolve(*this)) {
    // Any negative count is stored as -1, endless; 0 becomes 1. So -3 gives -1, and loops is never
    // 0.
    r->loops = count < 0 ? -1 : std::max(count, 1);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto* r = TweenSystem::Resolve(*this)) r->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // The driver takes the relative flag in Begin, when it fixes the end value, so a change after
  // the start is ignored.
  if (auto* r = TweenSystem::Resolve(*this); r && !r->started) r->relative = relative;
  return *this;
}

Tween& Tween::SetTarget(Object& target) {
  if (auto* r = TweenSystem::Resolve(*this)) {
    r->target = Ref<Object>(target);
    r->hasTarget = true;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (auto* r = TweenSystem::Resolve(*this)) r->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto* r = TweenSystem::Resolve(*this)) r->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto* r = TweenSystem::Resolve(*this)) r->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // Resolving comes first, so an empty or stale handle returns before the running system is
  // dereferenced.
  auto* r = TweenSystem::Resolve(*this);
  if (!r) return;
  TweenSystem& system = *TweenSystem::Running();
  complete ? system.Complete(*r) : system.Retire(*r);
}

void Tween::Pause() {
  if (auto* r = TweenSystem::Resolve(*this)) r->paused = true;
}

void Tween::Play() {
  if (auto* r = TweenSystem::Resolve(*this)) r->paused = false;
}

bool Tween::IsActive() const { return TweenSystem::Resolve(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const auto* r = TweenSystem::Resolve(*this);
  // The record's started flag is not consulted, which is why a tween still waiting out its delay
  // counts as playing.
  return r && !r->paused;
}

}  // namespace hunt
