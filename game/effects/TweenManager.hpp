#pragma once
// TweenManager: the motion an interface element makes each time it appears:
// a slide of its anchored position, a shrink from a larger scale, a fade of
// its images and texts, and a shake. Every block has its own switch; the
// defaults slide the element vertically from y 0 to y 0 over 1 s, which
// shows nothing. These tweens run on unscaled time, so they play on paused
// and result screens (time scale 0 or nearly).
//
//   OnEnable()  stops the element's running tweens (without completing them),
//               then starts the position, scale, fade and shake blocks, in order
//   Shake()     one shake of the anchored position on game time, when isShake
//
// The scale tween lasts one second longer than `duration` and shakes the
// element when it completes. Sounds come from the sound manager, when it
// exists: whoosh and swoosh when the slide starts, star when the scale starts.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/tween/Tween.hpp"

namespace hunt {

class TweenManager : public Behaviour {
 public:
  // ---- position ----
  bool isPosition = true;
  bool isLoopable = false;  // restart the slide forever
  bool playSound = false;   // whoosh when the slide starts
  bool playSwooshSound = false;
  float positionDelay = 0;  // seconds before the slide
  bool isX = false;
  float startX = 0;
  float endX = 0;
  bool isY = true;
  float startY = 0;
  float endY = 0;

  // ---- scale ----
  bool isScale = false;
  bool isScaleLoop = false;
  float startScale = 2;
  float endScale = 1;
  float delayDuration = 0;  // seconds before the scale tween
  bool playscalesound = false;
  LoopType scaleLoopType = LoopType::Yoyo;  // kept for the scene data; the scale loop restarts

  // ---- fade ----
  bool isFade = false;
  bool isChild = true;  // fade every image and text of the hierarchy
  bool isLoop = false;  // the hierarchy's images fade forever
  LoopType fadeLoopType = LoopType::Yoyo;
  float startFadeVal = 1;
  float endFadeVal = 0;

  // ---- shake ----
  bool isShake = false;
  float strength = 0;
  float shakeDuration = 0;  // seconds
  bool shakeLoop = false;
  LoopType shakeLoopType = LoopType::Yoyo;

  // ---- common ----
  float duration = 1;  // seconds
  Ease ease = Ease::Linear;
  Ref<RectTransform> rect;  // found on activation

  void OnEnable() override;
  void Shake();

 private:
  void Position();
  void Scale();
  void Fade();
  void ShakeOnUnscaledTime();
};

}  // namespace hunt
