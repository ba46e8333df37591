#pragma once
// Ease: the curve a tween follows from its start value (0) to its end value
// (1). Each is a pure function of the cycle's fraction t.
//
//   Eases::Evaluate(ease, t)   the curve at t; t is clamped to [0, 1]
//   Eases::Name(ease)          "OutQuad" ...
//   Eases::Parse("OutQuad")    the ease of that name, or nothing
//
// Invariants:
//  - Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so a tween
//    lands on its end value whatever its ease.
//  - Back and Elastic leave [0, 1] in between (overshoot); the others stay
//    inside it.
//  - OutQuad is the ease of a tween that was given none.

#include <optional>
#include <string_view>

namespace hunt {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

struct Eases {
  static float Evaluate(Ease ease, float t);
  static std::string_view Name(Ease ease);
  // Exact, case-sensitive names, as content data writes them.
  static std::optional<Ease> Parse(std::string_view name);
};

}  // namespace hunt
