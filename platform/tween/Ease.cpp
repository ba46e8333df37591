/*
 * Maps a cycle's fraction to an eased fraction and converts eases to and from their names.
 * Evaluate settles the ends itself and passes only fractions strictly between 0 and 1 to Curve,
 * which picks the formula. Many two-sided curves are built by InOut from their in-form alone, and
 * the bounces all derive from OutBounce. The name table is indexed by the enum's value, so its
 * order must follow the enum's.
 */
#include "platform/tween/Ease.hpp"

#include <array>
#include <cmath>

namespace hunt {
namespace {

constexpr double kPi = 3.14159265358979323846;
// How far Back overshoots: about 10 % past the end.
constexpr double kBack = 1.70158;
// InOut halves its in-form, overshoot included. The larger constant makes up for that: the in-form
// dips to about -0.2, which halves to the same 10 % as the one-sided Back.
constexpr double kBackInOut = kBack * 1.525;
// Elastic: a period of 0.3 of the cycle (0.45 for the two-sided form).
constexpr double kElastic = 2 * kPi / 3;
constexpr double kElasticInOut = 2 * kPi / 4.5;

// clang-format off
constexpr std::array<std::string_view, kEaseCount> kEaseNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on

double OutBounce(double t) {
  // Four parabolas of equal curvature, the later ones shifted to their own centre and raised. They
  // meet at 1, where the bounces touch: at t = 1/d the first gives n / d² = 1, and the second
  // gives n * (0.5/d)² + 0.75 = 0.25 + 0.75 = 1.
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// The in-form for t < 1/2 mirrored into the out-form after it.
template <class In>
double InOut(double t, In in) {
  // Both halves reach 0.5 in the middle because in(1) is 1. With a quadratic in-form, t = 0.25
  // gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Computed in double so that the curves meet 0 and 1 cleanly in float.
double Curve(Ease ease, double t) {
  const auto power = [](double p) { return [p](double x) { return std::pow(x, p); }; };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return InOut(t, power(2));
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic:
      return InOut(t, power(3));
    case Ease::InQuart:
      return std::pow(t, 4);
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart:
      return InOut(t, power(4));
    case Ease::InQuint:
      return std::pow(t, 5);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5);
    case Ease::InOutQuint:
      return InOut(t, power(5));
    case Ease::InExpo:
      return std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return InOut(t, [](double x) { return std::pow(2, 10 * x - 10); });
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return InOut(t, [](double x) { return 1 - std::sqrt(1 - x * x); });
    case Ease::InElastic:
      return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * kElastic);
    case Ease::OutElastic:
      return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * kElastic) + 1;
    case Ease::InOutElastic:
      // Written out instead of going through InOut, with a period of its own. The phase offset
      // puts the sine at -1 for t = 0.5, so both branches give 0.5 there and join without a jump.
      return t < 0.5 ? -std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOut) / 2
                     : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOut) / 2 + 1;
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const double u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack:
      return InOut(t, [](double x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); });
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](double x) { return 1 - OutBounce(1 - x); });
  }
  // Reached only by a value that is no enumerator, which then behaves as Linear, matching the
  // fallback in Name.
  return t;
}

}  // namespace

// A NaN fraction fails the t > 0 test and so gives 0, as negative ones do.
float Eases::Evaluate(Ease ease, float t) {
  // The ends are pinned rather than computed: Expo and Elastic only approach them.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(Curve(ease, t));
}

std::string_view Eases::Name(Ease ease) {
  // A negative value wraps to a huge index, so the one bound check below catches both sides.
  const auto index = static_cast<size_t>(ease);
  return index < kEaseNames.size() ? kEaseNames[index] : std::string_view("Linear");
}

std::optional<Ease> Eases::Parse(std::string_view name) {
  for (size_t i = 0; i < kEaseNames.size(); ++i)
    if (kEaseNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace hunt
