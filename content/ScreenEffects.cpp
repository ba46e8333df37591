/*
 * Turns a short call into a configured TweenManager or Vibrator on the element. The tween helpers
 * start from Quiet, which clears the defaults, and then switch on just the block they need.
 */
#include "content/ScreenEffects.hpp"

#include <algorithm>

#include "game/effects/TweenManager.hpp"
#include "game/effects/Vibrator.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace hunt::content {
namespace {

// The scale block always adds this to `duration`.
constexpr float kScaleExtraSeconds = 1;

// A preset with every block off: the component's own defaults would slide
// the element to y 0.
TweenManager& Quiet(GameObject& element) {
  auto* tween = element.AddComponent<TweenManager>();
  tween->isPosition = false;
  tween->isChild = false;
  return *tween;
}

}  // namespace

void SlideIn(GameObject& element, Vector2 from, float seconds, float delay, EffectSound sound) {
  // The target is read now, so the element must be laid out before this call.
  const Vector2 to = RectTransform::Of(element).anchoredPosition();
  TweenManager& tween = Quiet(element);
  tween.isPosition = true;
  // An axis that does not move stays off: from (-1200, 0) to (0, 0) tweens x alone.
  tween.isX = from.x != to.x;
  tween.startX = from.x;
  tween.endX = to.x;
  tween.isY = from.y != to.y;
  tween.startY = from.y;
  tween.endY = to.y;
  tween.duration = seconds;
  tween.positionDelay = delay;
  tween.ease = Ease::OutCubic;
  tween.playSound = sound == EffectSound::Whoosh;
}

void PopIn(GameObject& element, float fromScale, float seconds, float delay, EffectSound sound) {
  TweenManager& tween = Quiet(element);
  tween.isScale = true;
  tween.startScale = fromScale;
  tween.endScale = 1;
  // Takes off the second that the scale block adds: 1.5 is stored as 0.5 and lasts 1.5, while 0.3
  // is stored as 0 and lasts 1.
  tween.duration = std::max(0.0f, seconds - kScaleExtraSeconds);
  tween.delayDuration = delay;
  tween.playscalesound = sound == EffectSound::Star;
}

void FadeIn(GameObject& element, float seconds) {
  TweenManager& tween = Quiet(element);
  tween.isFade = true;
  tween.isChild = true;
  tween.startFadeVal = 0;
  tween.endFadeVal = 1;
  tween.duration = seconds;
  tween.ease = Ease::OutQuad;
}

void Wiggle(GameObject& element) { element.AddComponent<Vibrator>(); }

}  // namespace hunt::content
