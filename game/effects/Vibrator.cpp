#include "game/effects/Vibrator.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/tween/Tweens.hpp"

namespace hunt {
namespace {

constexpr float kSwingDegrees = 15;
constexpr float kSwingSeconds = 0.075f;
constexpr float kBurstEvery = 1.5f;

}  // namespace

void Vibrator::Awake() { restScale_ = transform().localScale(); }

void Vibrator::OnEnable() {
  myTransform = &RectTransform::Of(gameObject());
  myTransform->setLocalRotation(Quaternion::Euler(0, 0, -kSwingDegrees));
  // A pulse stopped half-way would otherwise be the next pulse's start, and
  // the pulse would shrink with every showing.
  myTransform->setLocalScale(restScale_);
  Wiggle(0);
  Pulse();
}

void Vibrator::Wiggle(float delay) {
  Ref<Vibrator> self(this);
  Tweens::LocalRotate(transform(), Vector3(0, 0, kSwingDegrees), kSwingSeconds)
      .SetLoops(numberOfLoops, LoopType::Yoyo)
      .SetDelay(delay)
      .OnStart([self] {
        // Each burst books the next as it begins, so bursts keep one rhythm
        // whatever their length.
        if (self && self->isActiveAndEnabled()) self->Wiggle(kBurstEvery);
      });
}

void Vibrator::Pulse() { Tweens::Scale(transform(), targetScale, 1).SetLoops(-1, LoopType::Yoyo); }

void Vibrator::OnDisable() {
  // The rotation and scale tweens are on the transform; the rectangle is
  // named too, for tweens another component started on it.
  Tweens::Kill(transform());
  if (myTransform) Tweens::Kill(*myTransform);
}

}  // namespace hunt
