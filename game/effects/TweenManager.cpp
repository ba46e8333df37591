/*
 * Restarts an element's entrance effects at each activation by first putting position, scale or
 * alpha at its start value and then tweening to the end value. The blocks run side by side, each
 * with its own delay and loop settings, and share the rectangle found on activation. Only the
 * second shake is chained: it follows the completed scale tween.
 */
#include "game/effects/TweenManager.hpp"

#include "game/menus/soundManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/tween/Tweens.hpp"

namespace hunt {
namespace {

constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

// A loop count of -1 repeats without end.
int Cycles(bool forever) { return forever ? -1 : 1; }

template <class G>
void SetAlpha(G& graphic, float alpha) {
  Color c = graphic.color();
  c.a = alpha;
  graphic.setColor(c);
}

}  // namespace

// The rectangle must be found first, because the slide and shake use it. Old tweens are stopped
// before new ones start, or two would drive the same value after a quick hide and show.
void TweenManager::OnEnable() {
  rect = &RectTransform::Of(gameObject());
  // The element's tweens: the slide and shake are on its rectangle, the
  // scale on its transform.
  Tweens::Kill(*rect);
  Tweens::Kill(transform());

  if (isPosition) Position();
  if (isScale) Scale();
  if (isFade) Fade();
  if (isShake) ShakeOnUnscaledTime();
}

// An axis that is switched off uses its current value as both start and end, so the tween holds it
// still. With isX off and x at 40, the slide runs from x 40 to x 40.
void TweenManager::Position() {
  const Vector2 current = rect->anchoredPosition();
  rect->setAnchoredPosition({isX ? startX : current.x, isY ? startY : current.y});
  const Vector2 end{isX ? endX : current.x, isY ? endY : current.y};
  // The flags are copied so that the delayed callback does not have to reach back into this
  // component.
  const bool whoosh = playSound;
  const bool swoosh = playSwooshSound;
  Tweens::AnchorPos(*rect, end, duration)
      .SetEase(ease)
      .SetUpdate(true)
      .SetLoops(Cycles(isLoopable), LoopType::Restart)
      .SetDelay(positionDelay)
      .OnStart([whoosh, swoosh] {
        soundManager* sound = soundManager::instance.get();
        if (!sound) return;
        if (whoosh) sound->WhooshSound();
        if (swoosh) sound->SwooshSound();
      });
}

void TweenManager::Scale() {
  transform().setLocalScale(Vector3(startScale, startScale, startScale));
  const bool star = playscalesound;
  Ref<TweenManager> self(this);
  Tweens::Scale(transform(), endScale, duration + 1)
      .SetUpdate(true)
      .SetDelay(delayDuration)
      .SetLoops(Cycles(isScaleLoop), LoopType::Restart)
      .OnStart([star] {
        if (soundManager* sound = soundManager::instance.get(); sound && star) sound->starSound();
      })
      .OnComplete([self] {
        if (self) self->Shake();
      });
}

// Alpha is reset before each tween, so a repeated showing starts from startFadeVal and not from
// where the last fade ended. Among the children only images can loop; texts fade once.
void TweenManager::Fade() {
  if (Image* image = GetComponent<Image>()) {
    SetAlpha(*image, startFadeVal);
    Tweens::Fade(*image, endFadeVal, duration).SetUpdate(true);
  }
  if (!isChild) return;
  for (Image* image : GetComponentsInChildren<Image>()) {
    SetAlpha(*image, startFadeVal);
    Tweens::Fade(*image, endFadeVal, duration)
        .SetEase(ease)
        .SetUpdate(true)
        .SetLoops(Cycles(isLoop), fadeLoopType);
  }
  for (Text* text : GetComponentsInChildren<Text>()) {
    SetAlpha(*text, startFadeVal);
    Tweens::Fade(*text, endFadeVal, duration).SetEase(ease).SetUpdate(true);
  }
}

void TweenManager::ShakeOnUnscaledTime() {
  Tweens::ShakeAnchorPos(*rect, shakeDuration, strength, kShakeVibrato, kShakeRandomness, false, true)
      .SetEase(ease)
      .SetUpdate(true)
      .SetLoops(Cycles(shakeLoop), shakeLoopType);
}

void TweenManager::Shake() {
  if (!isShake || !rect) return;
  Tweens::ShakeAnchorPos(*rect, shakeDuration, strength, kShakeVibrato, kShakeRandomness, false, true);
}

}  // namespace hunt
