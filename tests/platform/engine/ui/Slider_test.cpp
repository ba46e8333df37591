// Sliders: clamping and whole numbers, and listeners told only of real
// changes.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/ui/Slider.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// A slider starts with the range 0 to 1, and the tests build on that. Its value is fitted again
// whenever a limit or the whole-number setting changes, not only when a value is set, so those
// setters can notify listeners too.
class SliderTest : public EngineTest {
 protected:
  Slider* MakeSlider() { return GameObject::Create("Slider")->AddComponent<Slider>(); }
};

TEST_F(SliderTest, ValueIsClampedToTheRangeThenRoundedWhenWhole) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float min, max;
    bool whole;
    float input, expected;
  };
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Since rounding
  // comes after clamping, a whole value can end below a fractional minimum, as 0.2 does with a
  // minimum of 0.5.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},
      {0, 1, false, 7, 1},         {0, 10, true, 2.5f, 2},
      {0, 10, true, 3.5f, 4},      {0, 10, true, 11.6f, 10},
      {-5, 5, true, -2.5f, -2},    {0.5f, 3, true, 0.2f, 0},  // clamped to 0.5, then rounded to even
      {0, 1, false, nan, 0},       {0, 1, false, std::numeric_limits<float>::infinity(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] whole " << c.whole << " <- "
                                    << c.input);
    // A new slider for each case, as a value or limit left by the last one could alter the result.
    // The range and rounding are set before the value they apply to.
    Slider* s = MakeSlider();
    s->setMinValue(c.min);
    s->setMaxValue(c.max);
    s->setWholeNumbers(c.whole);
    s->setValue(c.input);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
  }
}

TEST_F(SliderTest, ListenersHearOnlyRealChanges) {
  Slider* s = MakeSlider();
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  s->setValue(0.5f);
  s->setValue(0.5f);  // the same value: silent
  s->setValue(2);     // clamped to 1
  s->setValue(3);     // clamped to 1 again: silent
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1}));

  heard.clear();
  s->SetValueWithoutNotify(0.2f);
  EXPECT_FLOAT_EQ(s->value(), 0.2f);
  // The value 0.2 no longer fits and drops to 0.1, which is heard. Lowering the minimum leaves 0.1
  // in range, so it is silent; whole numbers then round 0.1 to 0, which is heard.
  s->setMaxValue(0.1f);  // moves the value
  s->setMinValue(-1);    // does not
  s->setWholeNumbers(true);
  EXPECT_EQ(heard, (std::vector<float>{0.1f, 0}));
}

TEST_F(SliderTest, NormalizedValueIsTheFractionOfTheRange) {
  Slider* s = MakeSlider();
  // The maximum goes up first, so that the minimum of 10 never lies above it. Raising the minimum
  // then pulls the value up to 10.
  s->setMaxValue(20);
  s->setMinValue(10);
  EXPECT_FLOAT_EQ(s->value(), 10);
  // 10 + 0.25 * (20 - 10) = 12.5.
  s->setNormalizedValue(0.25f);
  EXPECT_FLOAT_EQ(s->value(), 12.5f);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);
  // Both limits are now 10, so the fraction would be 0 divided by 0; the slider answers 0 instead
  // of NaN.
  s->setMaxValue(10);  // an empty range
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0);
}

}  // namespace
}  // namespace hunt::test
