/*
 * Checks the TryParse functions, which turn text into int, 64-bit int, double, float and bool.
 * Each call returns whether the text was accepted and writes its result through the out parameter,
 * which becomes zero or false on refusal. The tests therefore load out with a different value
 * before many calls, or reuse what the last success left there. Surrounding whitespace is accepted
 * throughout, while spelling, range and grouping rules differ by type.
 */
#include "platform/engine/text/TextParse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace hunt {
namespace {

// Whitespace may surround the number but not split it: "- 1" and "1 2" fail. A sign has to touch
// its digits, and commas, points, exponents and hex prefixes are refused. The limits are tested at
// the last value that fits and the first that doesn't.
TEST(TextParse, IntAcceptsSpacesAndOneSignAroundDecimalDigits) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"42", true, 42},
      {" \t42\r\n", true, 42},
      {"+7", true, 7},
      {"-0", true, 0},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, std::numeric_limits<int>::min()},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {"--1", false, 0},
      {"- 1", false, 0},
      {"1 2", false, 0},
      {"12a", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"1,000", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects 99, so a refused text that left out untouched would show up.
    int out = 99;
    EXPECT_EQ(TryParseInt(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.value) << '"' << c.text << '"';
  }
}

TEST(TextParse, Int64CoversTheWholeRange) {
  std::int64_t out = 0;
  // The magnitude of the minimum is one more than the maximum, so collecting digits as a positive
  // signed number would overflow on this valid text.
  EXPECT_TRUE(TryParseInt64(" -9223372036854775808 ", out));
  EXPECT_EQ(out, std::numeric_limits<std::int64_t>::min());
  EXPECT_TRUE(TryParseInt64("+9223372036854775807", out));
  EXPECT_EQ(out, std::numeric_limits<std::int64_t>::max());
  // out still holds the maximum from the call above, so the zero below proves that failure resets
  // it.
  EXPECT_FALSE(TryParseInt64("9223372036854775808", out));
  EXPECT_EQ(out, 0);
}

TEST(TextParse, DoubleAcceptsDecimalExponentAndGroupedForms) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // A comma needs a digit before it and has to come before the point or exponent: "1,,0," reads as
  // 10, while ",5" and "1e1,0" fail. A huge exponent alone doesn't mean overflow, as
  // "0e99999999999" is still zero.
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1.5", true, 1.5},
      {"  -2.25\t", true, -2.25},
      {"+3", true, 3.0},
      {".5", true, 0.5},
      {"5.", true, 5.0},
      {"-.5e1", true, -5.0},
      {"1E-2", true, 0.01},
      {"1e+2", true, 100.0},
      {"0.1", true, 0.1},
      // Groups anywhere in the integer part, dropped.
      {"1,000", true, 1000.0},
      {"1,5", true, 15.0},
      {"-1,000.5", true, -1000.5},
      {"1,,0,", true, 10.0},
      {"12,345e1", true, 123450.0},
      {",5", false, 0},
      {"1.5,0", false, 0},
      {"1e1,0", false, 0},
      {"-,1", false, 0},
      // The symbols in these spellings only.
      {"Infinity", true, kInf},
      {" -Infinity ", true, -kInf},
      {"+Infinity", false, 0},
      {"infinity", false, 0},
      {"INFINITY", false, 0},
      {"-NaN", false, 0},
      // Beyond the range is no double; below it is the nearest one, zero.
      {"1e309", false, 0},
      {"-1e400", false, 0},
      {"1.7976931348623157e308", true, std::numeric_limits<double>::max()},
      {"1e-400", true, 0.0},
      {"0e99999999999", true, 0.0},
      {"", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"e5", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"1.2.3", false, 0},
      {"0x1p3", false, 0},
      {"inf", false, 0},
      {"-nan", false, 0},
      {"--1", false, 0},
      {"1 e5", false, 0},
      {"1.5f", false, 0},
  };
  for (const auto& c : cases) {
    double out = 99;
    EXPECT_EQ(TryParseDouble(c.text, out), c.ok) << '"' << c.text << '"';
    // An exact comparison, so each text has to give the very double that the compiler makes of the
    // literal.
    EXPECT_EQ(out, c.value) << '"' << c.text << '"';
  }
  // NaN stays out of the table because it compares unequal even to itself.
  double out = 0;
  EXPECT_TRUE(TryParseDouble(" NaN ", out));
  EXPECT_TRUE(std::isnan(out));
  // out holds NaN here, so a leftover value would fail the comparison with zero.
  EXPECT_FALSE(TryParseDouble("nan", out));
  EXPECT_EQ(out, 0.0);
}

TEST(TextParse, FloatRoundsToTheNearestFloatAndRefusesValuesBeyondItsRange) {
  float out = 0;
  EXPECT_TRUE(TryParseFloat("0.1", out));
  EXPECT_EQ(out, 0.1f);
  EXPECT_TRUE(TryParseFloat("1,000.25", out));
  EXPECT_EQ(out, 1000.25f);
  out = 5;
  // 1e39 fits a double but not a float, so the range has to be judged for the target type.
  EXPECT_FALSE(TryParseFloat("1e39", out));
  EXPECT_EQ(out, 0.0f);
  EXPECT_FALSE(TryParseFloat("-3.5e38", out));
  EXPECT_EQ(out, 0.0f);
  // Still within the range once correctly rounded.
  EXPECT_TRUE(TryParseFloat("3.4028235e38", out));
  // The largest float is about 3.40282347e38. The text lies slightly above it, by less than half a
  // step, and rounds down to it.
  EXPECT_EQ(out, std::numeric_limits<float>::max());
  EXPECT_TRUE(TryParseFloat("-Infinity", out));
  EXPECT_EQ(out, -std::numeric_limits<float>::infinity());
  // Far below the smallest subnormal, about 1.4e-45, so zero is the nearest float. Underflow
  // succeeds where overflow is refused.
  EXPECT_TRUE(TryParseFloat("1e-50", out));
  EXPECT_EQ(out, 0.0f);
  // Below the normal range but representable: a subnormal, not zero.
  EXPECT_TRUE(TryParseFloat("1e-40", out));
  EXPECT_GT(out, 0.0f);
  EXPECT_FALSE(TryParseFloat("1.5x", out));
  EXPECT_EQ(out, 0.0f);
}

TEST(TextParse, BoolAcceptsOnlyTheTwoWordsInAnyCase) {
  const struct {
    const char* text;
    bool ok;
    bool value;
  } cases[] = {
      {"true", true, true},      {"True", true, true},    {" TRUE\n", true, true}, {"false", true, false},
      {"\tFaLsE ", true, false}, {"1", false, false},     {"0", false, false},     {"yes", false, false},
      {"", false, false},        {"truex", false, false}, {"t rue", false, false}, {"on", false, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so the call has to write out on success and on
    // refusal alike.
    bool out = !c.value;
    EXPECT_EQ(TryParseBool(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace hunt
