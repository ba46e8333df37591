#pragma once
// The screens' motion, as scene data: each helper puts one effect component
// on an element and sets its fields. The slides end where the element was
// laid out, so an element reads the same once its effect has played; every
// tween but the wiggle runs on unscaled time and plays on paused screens.
//
//   SlideIn(o, from, s, delay, sound)  the anchored position from `from` to the
//                                      laid-out one in s seconds
//   PopIn(o, from, s, delay, sound)    the scale from `from` to 1 in s seconds
//                                      (at least 1: the scale tween lasts one
//                                      second longer than the others)
//   FadeIn(o, s)                       every image and text from clear to solid
//   Wiggle(o)                          the call-to-action wiggle and pulse

#include "platform/engine/core/GameObject.hpp"
#include "platform/math/Vector2.hpp"

namespace hunt::content {

enum class EffectSound { None, Whoosh, Star };

void SlideIn(GameObject& element, Vector2 from, float seconds, float delay = 0,
             EffectSound sound = EffectSound::None);
void PopIn(GameObject& element, float fromScale, float seconds, float delay = 0,
           EffectSound sound = EffectSound::None);
void FadeIn(GameObject& element, float seconds);
void Wiggle(GameObject& element);

}  // namespace hunt::content
