// Eases: the curves at known points, their pinned ends, the symmetry between
// the in, out and in-out forms of each family, and their names.

#include <gtest/gtest.h>

#include "platform/tween/Ease.hpp"

namespace hunt {
namespace {

// The tests check the easing curves from two sides: fixed values at chosen points, and rules that
// hold whatever the formula. The table of points catches a wrong constant or exponent, while the
// end and mirror checks catch errors between the points. Loops over all eases cast 0 to kEaseCount
// - 1 to Ease, so the enumerators must stay contiguous from zero and the count must match them.
struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesPassThroughKnownPoints) {
  // The in-out values follow from the one-sided forms. InOutQuad at 0.25 is InQuad(0.5) / 2 =
  // 0.125, and at 0.75 it is 1 - 0.125 = 0.875. OutBounce has three points because it is made of
  // separate arcs: at 0.2 the first one gives 7.5625 * 0.04 = 0.3025, while 0.5 and 0.9 lie on
  // later ones.
  const EasePoint points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.9f, 0.988125f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const EasePoint& p : points) {
    EXPECT_NEAR(Eases::Evaluate(p.ease, p.t), p.expected, 2e-6f) << Eases::Name(p.ease) << " at " << p.t;
  }
}

TEST(EaseTest, EveryCurveIsPinnedToZeroAndOneAtItsEndsAndClampsOutside) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(Eases::Name(ease)));
    // Compared exactly, not within a tolerance. The plain exponential formula gives 2^-10 at 0,
    // not 0, so such a curve needs its ends set explicitly.
    EXPECT_EQ(Eases::Evaluate(ease, 0), 0.0f);
    EXPECT_EQ(Eases::Evaluate(ease, 1), 1.0f);
    EXPECT_EQ(Eases::Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Eases::Evaluate(ease, 1.5f), 1.0f);
  }
}

// Out(t) = 1 - In(1 - t), and InOut is In on the first half, Out on the second:
// a wrong sign or a swapped half in any family breaks these.
TEST(EaseTest, InOutAndInOutFormsMirrorEachOther) {
  // Each row must be in the order In, Out, InOut, since the checks pick the forms by index.
  const Ease families[][3] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
  };
  for (const auto& f : families) {
    SCOPED_TRACE(std::string(Eases::Name(f[0])));
    // Ten samples, from 0.05 to about 0.95, which avoid both the ends and the middle, where a
    // mistake could go unseen.
    for (float t = 0.05f; t < 1; t += 0.1f) {
      EXPECT_NEAR(Eases::Evaluate(f[1], t), 1 - Eases::Evaluate(f[0], 1 - t), 1e-5f) << t;
      // The in-out form is symmetric about its middle: for InOutQuad at 0.25, 0.125 + 0.875 = 1.
      EXPECT_NEAR(Eases::Evaluate(f[2], t) + Eases::Evaluate(f[2], 1 - t), 1.0f, 1e-5f) << t;
    }
    // The two-sided Back overshoots further, and the two-sided Elastic swings slower.
    if (f[0] != Ease::InBack && f[0] != Ease::InElastic) {
      // The first half is the in form at double speed and half height, so a quarter of the way
      // equals half of In(0.5).
      EXPECT_NEAR(Eases::Evaluate(f[2], 0.25f), Eases::Evaluate(f[0], 0.5f) / 2, 1e-5f);
    }
  }
}

TEST(EaseTest, NamesReadBack) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    // This also fails if two eases share a name, since the name could then be read back as only
    // one of them.
    EXPECT_EQ(Eases::Parse(Eases::Name(ease)), ease);
  }
  EXPECT_EQ(Eases::Name(Ease::OutQuad), "OutQuad");
  EXPECT_EQ(Eases::Name(kDefaultEase), "OutQuad");
  // Parsing is case-sensitive, and an unknown name gives no value instead of the default ease.
  EXPECT_EQ(Eases::Parse("outquad"), std::nullopt);
  EXPECT_EQ(Eases::Parse("Flash"), std::nullopt);
}

}  // namespace
}  // namespace hunt
