#pragma once
// Tweens: the tween folder's public header. The ready-made tweens the game
// uses on transforms and interface widgets, and kills by target. Each helper
// makes the component it animates the tween's target, so destroying that
// component stops the tween quietly. Durations are seconds.
//
//   Transform
//     Move(t, to, s)   MoveX / MoveY / MoveZ(t, value, s)           world position
//     LocalMove(t, to, s)   LocalMoveX / LocalMoveY / LocalMoveZ    local position
//     Scale(t, Vector3 | float, s)                                 local scale, all three axes
//     Rotate(t, Quaternion | Vector3 degrees, s)   LocalRotate(...)  the shortest way round
//     ShakePosition(t, duration, strength, vibrato, randomness, snapping, fadeOut)   local position
//     ShakeRotation(...)  local rotation, strength in degrees      ShakeScale(...)  local scale
//   Widgets: templates over any component with these members
//     AnchorPos(rect, to, s)   AnchorPosX / AnchorPosY    anchoredPosition() / setAnchoredPosition(Vector2)
//     ShakeAnchorPos(rect, duration, strength, ...)
//     Fade(image or text, alpha, s)    color() / setColor(Color); only the alpha changes
//     Fill(image, amount, s)           fillAmount() / setFillAmount(float); kept in [0, 1]
//     Value(slider, value, s)          value() / setValue(float)
//   By target (the exact object a tween was given; none made: 0 / false)
//     Kill(target, complete = false)   how many were killed
//     KillAll(complete = false)
//     IsTweening(target)
//
// Shake parameters, in order: duration (s), strength (largest offset; per axis
// when a vector), vibrato (changes of direction per second), randomness
// (degrees 0..180 a new direction strays from straight back), snapping (whole
// numbers), fadeOut (offsets shrink to nothing). A shake always ends exactly on
// the value it started from.

#include <concepts>

#include "platform/engine/core/Object.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tween.hpp"

namespace hunt {

class Transform;

// What the widget helpers ask of their target; the widgets are components,
// so a tween can tell when its target is destroyed.
template <class T>
concept AnchoredWidget = std::derived_from<T, Object> && requires(T& t, Vector2 v) {
  { t.anchoredPosition() } -> std::convertible_to<Vector2>;
  t.setAnchoredPosition(v);
};
template <class T>
concept ColoredWidget = std::derived_from<T, Object> && requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.setColor(c);
};
template <class T>
concept FilledWidget = std::derived_from<T, Object> && requires(T& t, float f) {
  { t.fillAmount() } -> std::convertible_to<float>;
  t.setFillAmount(f);
};
template <class T>
concept ValuedWidget = std::derived_from<T, Object> && requires(T& t, float f) {
  { t.value() } -> std::convertible_to<float>;
  t.setValue(f);
};

struct Tweens {
  // ---- transforms ----
  static Tween Move(Transform& t, Vector3 to, float duration);
  static Tween MoveX(Transform& t, float to, float duration);
  static Tween MoveY(Transform& t, float to, float duration);
  static Tween MoveZ(Transform& t, float to, float duration);
  static Tween LocalMove(Transform& t, Vector3 to, float duration);
  static Tween LocalMoveX(Transform& t, float to, float duration);
  static Tween LocalMoveY(Transform& t, float to, float duration);
  static Tween LocalMoveZ(Transform& t, float to, float duration);
  static Tween Scale(Transform& t, Vector3 to, float duration);
  static Tween Scale(Transform& t, float to, float duration);
  static Tween Rotate(Transform& t, Quaternion to, float duration);
  static Tween Rotate(Transform& t, Vector3 eulerDegrees, float duration);
  static Tween LocalRotate(Transform& t, Quaternion to, float duration);
  static Tween LocalRotate(Transform& t, Vector3 eulerDegrees, float duration);

  static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  static Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

  // ---- widgets ----
  template <AnchoredWidget T>
  static Tween AnchorPos(T& rect, Vector2 to, float duration) {
    T* r = &rect;
    return Tween::To([r] { return Vector2(r->anchoredPosition()); },
                     [r](Vector2 v) { r->setAnchoredPosition(v); }, to, duration)
        .SetTarget(rect);
  }
  template <AnchoredWidget T>
  static Tween AnchorPosX(T& rect, float to, float duration) {
    T* r = &rect;
    return Tween::To([r] { return Vector2(r->anchoredPosition()).x; },
                     [r](float x) { r->setAnchoredPosition(Vector2(x, Vector2(r->anchoredPosition()).y)); },
                     to, duration)
        .SetTarget(rect);
  }
  template <AnchoredWidget T>
  static Tween AnchorPosY(T& rect, float to, float duration) {
    T* r = &rect;
    return Tween::To([r] { return Vector2(r->anchoredPosition()).y; },
                     [r](float y) { r->setAnchoredPosition(Vector2(Vector2(r->anchoredPosition()).x, y)); },
                     to, duration)
        .SetTarget(rect);
  }
  template <AnchoredWidget T>
  static Tween ShakeAnchorPos(T& rect, float duration, Vector2 strength, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fadeOut = true) {
    T* r = &rect;
    return Tween::Shake<Vector2>(
               [r] { return Vector2(r->anchoredPosition()); }, [r](Vector2 v) { r->setAnchoredPosition(v); },
               ShakeSettings{duration, Vector3(strength), vibrato, randomness, snapping, fadeOut})
        .SetTarget(rect);
  }
  template <AnchoredWidget T>
  static Tween ShakeAnchorPos(T& rect, float duration, float strength = 100, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fadeOut = true) {
    return ShakeAnchorPos(rect, duration, Vector2(strength, strength), vibrato, randomness, snapping,
                          fadeOut);
  }

  template <ColoredWidget T>
  static Tween Fade(T& widget, float alpha, float duration) {
    T* w = &widget;
    return Tween::To([w] { return Color(w->color()).a; },
                     [w](float a) {
                       Color c = w->color();
                       c.a = a;
                       w->setColor(c);
                     },
                     alpha, duration)
        .SetTarget(widget);
  }

  // Overshooting eases (Back, Elastic) are clamped too.
  template <FilledWidget T>
  static Tween Fill(T& image, float amount, float duration) {
    T* i = &image;
    return Tween::To([i] { return static_cast<float>(i->fillAmount()); },
                     [i](float f) { i->setFillAmount(Mathf::Clamp01(f)); }, Mathf::Clamp01(amount), duration)
        .SetTarget(image);
  }

  template <ValuedWidget T>
  static Tween Value(T& slider, float value, float duration) {
    T* s = &slider;
    return Tween::To([s] { return static_cast<float>(s->value()); }, [s](float v) { s->setValue(v); }, value,
                     duration)
        .SetTarget(slider);
  }

  // ---- by target ----
  static int Kill(const Object& target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object& target);
};

}  // namespace hunt
