/*
 * Turns a transform and a goal value into a running tween: a getter and a setter for one property
 * go to Tween::To or Tween::Shake as lambdas, and the transform becomes the tween's target.
 * Overloads that take Euler degrees or a single float convert the argument and call the fuller
 * one. The kill and query functions go to the engine's TweenSystem, which finds tweens by that
 * same target.
 */
#include "platform/tween/Tweens.hpp"

#include "platform/engine/core/Transform.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace hunt {
namespace {

// One axis of a vector property: reads the whole value, changes one axis.
template <class Get, class Set>
Tween Axis(Transform& t, int axis, float to, float duration, Get get, Set set) {
  // The tween calls these lambdas on later frames, and a bare pointer keeps nothing alive.
  // SetTarget covers that: TweenSystem tests the target at the top of Advance and Complete and
  // retires the tween once the transform is gone.
  Transform* p = &t;
  return Tween::To([p, axis, get] { return (p->*get)()[axis]; },
                   [p, axis, get, set](float value) {
                     // Read afresh at each write, so the other two axes keep what was set since
                     // the last frame. At (1, 2, 3) an x tween writing 5 gives (5, 2, 3); if a y
                     // tween has meanwhile set y to 8, it gives (5, 8, 3).
                     Vector3 v = (p->*get)();
                     v[axis] = value;
                     (p->*set)(v);
                   },
                   to, duration)
      .SetTarget(t);
}

Tween Position(Transform& t, int axis, float to, float duration) {
  // Get and Set are deduced from these member pointers, so each name must stand for a single
  // function; an overload added to Transform would stop this from compiling.
  return Axis(t, axis, to, duration, &Transform::position, &Transform::setPosition);
}
Tween LocalPosition(Transform& t, int axis, float to, float duration) {
  return Axis(t, axis, to, duration, &Transform::localPosition, &Transform::setLocalPosition);
}

ShakeSettings Settings(float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                       bool fadeOut) {
  return ShakeSettings{duration, strength, vibrato, randomness, snapping, fadeOut};
}

}  // namespace

Tween Tweens::Move(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Tween::To([p] { return p->position(); }, [p](Vector3 v) { p->setPosition(v); }, to, duration)
      .SetTarget(t);
}
Tween Tweens::MoveX(Transform& t, float to, float duration) { return Position(t, 0, to, duration); }
Tween Tweens::MoveY(Transform& t, float to, float duration) { return Position(t, 1, to, duration); }
Tween Tweens::MoveZ(Transform& t, float to, float duration) { return Position(t, 2, to, duration); }

Tween Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Tween::To([p] { return p->localPosition(); }, [p](Vector3 v) { p->setLocalPosition(v); }, to,
                   duration)
      .SetTarget(t);
}
Tween Tweens::LocalMoveX(Transform& t, float to, float duration) { return LocalPosition(t, 0, to, duration); }
Tween Tweens::LocalMoveY(Transform& t, float to, float duration) { return LocalPosition(t, 1, to, duration); }
Tween Tweens::LocalMoveZ(Transform& t, float to, float duration) { return LocalPosition(t, 2, to, duration); }

Tween Tweens::Scale(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Tween::To([p] { return p->localScale(); }, [p](Vector3 v) { p->setLocalScale(v); }, to, duration)
      .SetTarget(t);
}
Tween Tweens::Scale(Transform& t, float to, float duration) {
  return Scale(t, Vector3(to, to, to), duration);
}

Tween Tweens::Rotate(Transform& t, Quaternion to, float duration) {
  Transform* p = &t;
  return Tween::To([p] { return p->rotation(); }, [p](Quaternion q) { p->setRotation(q); }, to, duration)
      .SetTarget(t);
}
// The angles become one orientation here, so whole turns are lost: (0, 360, 0) asks for the same
// orientation as (0, 0, 0).
Tween Tweens::Rotate(Transform& t, Vector3 eulerDegrees, float duration) {
  return Rotate(t, Quaternion::Euler(eulerDegrees), duration);
}
Tween Tweens::LocalRotate(Transform& t, Quaternion to, float duration) {
  Transform* p = &t;
  return Tween::To([p] { return p->localRotation(); }, [p](Quaternion q) { p->setLocalRotation(q); }, to,
                   duration)
      .SetTarget(t);
}
Tween Tweens::LocalRotate(Transform& t, Vector3 eulerDegrees, float duration) {
  return LocalRotate(t, Quaternion::Euler(eulerDegrees), duration);
}

// A plain kill leaves the transform at the last offset written, since Retire writes nothing; a
// kill with complete set goes through Finish, which applies the end of the shake.
Tween Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
  Transform* p = &t;
  return Tween::Shake<Vector3>([p] { return p->localPosition(); }, [p](Vector3 v) { p->setLocalPosition(v); },
                               Settings(duration, strength, vibrato, randomness, snapping, fadeOut))
      .SetTarget(t);
}
Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
  return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping,
                       fadeOut);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  Transform* p = &t;
  return Tween::Shake<Quaternion>([p] { return p->localRotation(); },
                                  [p](Quaternion q) { p->setLocalRotation(q); },
                                  Settings(duration, strength, vibrato, randomness, false, fadeOut))
      .SetTarget(t);
}
Tween Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
  return ShakeRotation(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
  Transform* p = &t;
  return Tween::Shake<Vector3>([p] { return p->localScale(); }, [p](Vector3 v) { p->setLocalScale(v); },
                               Settings(duration, strength, vibrato, randomness, false, fadeOut))
      .SetTarget(t);
}
Tween Tweens::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
  return ShakeScale(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

int Tweens::Kill(const Object& target, bool complete) {
  // Null without an engine or before the first tween. Nothing can be tweening then, so 0 is the
  // true count and no system is made just to be asked.
  TweenSystem* system = TweenSystem::Running();
  return system ? system->Kill(target, complete) : 0;
}

// Also reaches tweens that have no target. With complete set, an endless tween goes to the end of
// its current cycle and its onComplete is not called.
int Tweens::KillAll(bool complete) {
  TweenSystem* system = TweenSystem::Running();
  return system ? system->KillAll(complete) : 0;
}

// Paused tweens and those still waiting out a delay count too, since TweenSystem looks only at
// live and the target.
bool Tweens::IsTweening(const Object& target) {
  const TweenSystem* system = TweenSystem::Running();
  return system && system->IsTweening(target);
}

}  // namespace hunt
