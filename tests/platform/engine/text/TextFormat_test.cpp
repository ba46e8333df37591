/*
 * Pins the exact text that ToString and Format give for numbers, booleans and strings.
 * Compile-time checks first fix which argument types are accepted. Tables of value, format and
 * expected text then take ToString through default output, standard formats such as F2 and custom
 * patterns such as #,##0.00. The composite tests send the same formats through Format, which adds
 * item indexes, alignment and brace escapes, and the last test covers the FormatError raised for a
 * bad format string. Rounding runs through all of it: a value is first cut to seven digits for
 * float or fifteen for double, then rounded again by its format.
 */
#include "platform/engine/text/TextFormat.hpp"
#include "platform/math/Mathf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace hunt {
namespace {

constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFloatInf = std::numeric_limits<float>::infinity();

// Types that would convert silently to a numeric overload must not compile.
template <class T>
concept HasDefaultText = requires(T value) {
  // Checked for validity without being run: a type with no matching overload, or an ambiguous one,
  // makes the concept false instead of breaking the build.
  ToString(value);
};
template <class T>
concept HasFormattedText = requires(T value) {
  ToString(value, "F2");
};

static_assert(HasDefaultText<int> && HasDefaultText<std::int64_t> && HasDefaultText<long long> &&
              HasDefaultText<unsigned> && HasDefaultText<std::size_t> && HasDefaultText<float> &&
              HasDefaultText<double> && HasDefaultText<bool>);
// Under the built-in conversions a char promotes to int and a pointer turns into bool, so a plain
// overload set would take both and print 'A' as 65 or a C string as True.
static_assert(!HasDefaultText<char> && !HasDefaultText<const char*> && !HasDefaultText<int*> &&
              !HasDefaultText<long double> && !HasDefaultText<std::byte>);
static_assert(HasFormattedText<float> && !HasFormattedText<char>);
// Format takes its arguments through FormatArg, so the same conversions have to be closed there. C
// strings are accepted as text; a pointer to int is not.
static_assert(!std::is_constructible_v<FormatArg, char> && !std::is_constructible_v<FormatArg, const int*>);

struct FloatCase {
  float value;
  const char* text;
};

// Plain notation holds while the decimal exponent lies between -4 and 6, otherwise the text turns
// scientific. 0.0001 has exponent -4 and stays plain, while 1e-05 does not. 12345678 rounds to
// 1.234568 times ten to the 7th, and exponent 7 brings the E form. Trailing zeros are dropped, and
// negative zero loses its sign.
TEST(TextFormatDefault, FloatUsesSevenDigitsRoundedHalfAwayFromZero) {
  const FloatCase cases[] = {
      {1.0000001f, "1"},
      {0.1f, "0.1"},
      {20.0f, "20"},
      {1e-05f, "1E-05"},
      {0.0001f, "0.0001"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {1.0f / 3.0f, "0.3333333"},
      {0.73123455f, "0.7312346"},
      {-0.0f, "0"},
      {kFloatNaN, "NaN"},
      {kFloatInf, "Infinity"},
      {-kFloatInf, "-Infinity"},
      // An exact tie: half to even would give 1234568.
      {1234568.5f, "1234569"},
      // Stored as 0.0099999997..., and as 99999997952: rounding carries into a new leading digit.
      {0.01f, "0.01"},
      {1e11f, "1E+11"},
      {9999999.0f, "9999999"},
      {-2.5f, "-2.5"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
  };
  for (const FloatCase& c : cases) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
    // value tells which row failed.
    EXPECT_EQ(ToString(c.value), c.text) << "value " << c.value;
  }
}

// 0.1 + 0.2 is stored as 0.30000000000000004, which fifteen digits bring back to 0.3. The switch
// to scientific moves with the digit count: 123456789012345 has exponent 14 and stays plain, 1e15
// does not.
TEST(TextFormatDefault, DoubleUsesFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.3"},
      {1e15, "1E+15"},
      {123456789012345.0, "123456789012345"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-1e-300, "-1E-300"},
      {-0.0, "0"},
      {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToString(c.value), c.text) << "value " << c.value;
  }
}

TEST(TextFormatDefault, IntegersAndBooleans) {
  EXPECT_EQ(ToString(0), "0");
  // The lowest value has no positive counterpart in its own type, so code that negates first and
  // then writes digits would overflow here and in the 64-bit case below.
  EXPECT_EQ(ToString(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(ToString(std::numeric_limits<unsigned>::max()), "4294967295");
  // Above the signed 64-bit range: passed through a signed type, this would come out as -1.
  EXPECT_EQ(ToString(std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
  EXPECT_EQ(ToString(true), "True");
  EXPECT_EQ(ToString(false), "False");
}

struct FormatCase {
  double value;
  const char* format;
  const char* text;
};

TEST(TextFormatNumber, DoubleFormatsRoundHalfAwayFromZero) {
  // Rounding comes before grouping and before the sign: 999.5 with N0 carries to 1000 and so gains
  // a comma, and -0.004 with F2 becomes 0.00 without a minus. In custom patterns a comma after the
  // last digit place divides by 1000, so 1234567 with "#,##0," is 1234.567 and shows 1,235. A
  // second section replaces the minus sign, giving (3) for -3, but an empty one falls back to the
  // first section and keeps the sign, giving -5.
  const FormatCase cases[] = {
      // Zero-padded custom patterns.
      {59.5, "00", "60"},
      {0.5, "00", "01"},
      {1.5, "00", "02"},
      {2.5, "00", "03"},
      {-2.5, "00", "-03"},
      {123.0, "00", "123"},
      // 2.675 is stored as 2.67499999999999982..., 1.005 as 1.00499999999999989...: 15 digits
      // first make them the ties they were written as.
      {2.675, "F2", "2.68"},
      {1.005, "F2", "1.01"},
      {0.125, "F2", "0.13"},
      {2.5, "F0", "3"},
      {-1234.5678, "F", "-1234.57"},
      {-0.004, "F2", "0.00"},
      {1e20, "F1", "100000000000000000000.0"},
      {1234567.891, "N2", "1,234,567.89"},
      {-1234.5, "N0", "-1,235"},
      {999.5, "N0", "1,000"},
      {0.256, "P1", "25.6 %"},
      {-0.5, "P0", "-50 %"},
      {1234.5678, "E2", "1.23E+003"},
      {1234.5678, "e", "1.234568e+003"},
      {0.0, "E1", "0.0E+000"},
      {0.000012345, "G3", "1.23E-05"},
      {12345.678, "G3", "1.23E+04"},
      {12345.678, "g2", "1.2e+04"},
      // No more than 15 significant digits but for the round-trip form.
      {0.1 + 0.2, "G17", "0.3"},
      {0.1 + 0.2, "R", "0.30000000000000004"},
      {0.5, "R", "0.5"},
      // Custom patterns.
      {1234.5, "#,##0.00", "1,234.50"},
      {0.5, "#.##", ".5"},
      {0.0, "#", ""},
      {0.125, "0.0#", "0.13"},
      {7.0, "0.0#", "7.0"},
      {1234567.0, "#,##0,", "1,235"},
      {1234567.0, "0,,", "1"},
      {0.5, "0%", "50%"},
      {1234.5, "0.00E+00", "1.23E+03"},
      {0.00012, "0.0e0", "1.2e-4"},
      {12.3, "'#'0", "#12"},
      {12.3, "\\#0\\%", "#12%"},
      {12.3, "0 \"pts\"", "12 pts"},
      {5.0, "+0;-0;zero", "+5"},
      {-5.0, "+0;-0;zero", "-5"},
      {0.0, "+0;-0;zero", "zero"},
      {-3.0, "0;(0)", "(3)"},
      // Rounds to zero: the missing zero section falls back to the first, without a sign.
      {-0.4, "0;(0)", "0"},
      {-0.4, "0;(0);nil", "nil"},
      {-5.0, "0;;nil", "-5"},
      // A letter with three digits is no standard format: literal "F1", then "00".
      {5.0, "F100", "F105"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(ToString(c.value, c.format), c.text) << c.value << " with \"" << c.format << '"';
  }
}

TEST(TextFormatNumber, FloatFormatsSeeSevenDigitsButTheRoundTripForm) {
  // 0.1f is stored as 0.100000001490..., so nine decimals of the raw value would end in 1. Cut to
  // seven digits first, the rest are zeros.
  EXPECT_EQ(ToString(0.1f, "F9"), "0.100000000");
  // Asking for nine digits doesn't lift the limit: the stored value would read 0.333333343.
  EXPECT_EQ(ToString(1.0f / 3.0f, "G9"), "0.3333333");
  // Seven digits already read back as the same float, so the short text is kept.
  EXPECT_EQ(ToString(0.1f, "R"), "0.1");
  // Seven digits read back as 1.0f, so the round-trip form takes nine.
  EXPECT_EQ(ToString(1.0000001f, "R"), "1.00000012");
  EXPECT_EQ(ToString(59.5f, "00"), "60");
  // NaN and the infinities bypass the format: neither decimals nor zero padding apply to them.
  EXPECT_EQ(ToString(kFloatNaN, "F2"), "NaN");
  EXPECT_EQ(ToString(-kFloatInf, "00"), "-Infinity");
}

// The value is cut to the type's significant digits (half away from zero) before the format
// rounds it again; texts a player reads (a timer's "{0:00}") depend on it.
TEST(TextFormatNumber, FormatsRoundTheCutValueAgain) {
  // 123456792 turns into 123456800 because digits past the seventh become zeros. 0.00012344999 is
  // cut to 1.234500E-04, a tie at three decimals that goes up to 1.235.
  const struct {
    float value;
    const char* format;
    const char* text;
  } floats[] = {
      {59.499996f, "{0:00}", "60"},  // 59.50000 at seven digits
      {0.49999997f, "{0:00}", "01"},
      {123456792.0f, "{0:00}", "123456800"},
      {59.5f, "{0:00}", "60"},
      {0.5f, "{0:00}", "01"},
      {1.5f, "{0:00}", "02"},
      {59.49999f, "{0:00}", "59"},  // 59.49999 stays below the tie
      {-59.499996f, "{0:00}", "-60"},
      {0.014999999f, "{0:F2}", "0.02"},  // 0.01500000
      {2.4999998f, "{0:0}", "3"},
      {1.0000001f, "{0:F7}", "1.0000000"},
      {0.00012344999f, "{0:E3}", "1.235E-004"},
      {0.0049999998f, "{0:P0}", "1 %"},  // 0.005000000
  };
  for (const auto& c : floats) {
    // Format has to keep the argument a float. Widened to double, 59.499996f would hold on to
    // fifteen digits, stay below the tie and give 59 instead of 60.
    EXPECT_EQ(Format(c.format, c.value), c.text) << c.value << " with " << c.format;
  }
  // 1.4999999999999998 has seventeen digits and is cut up to the tie, while 1.49999999999999 has
  // exactly fifteen, passes the cut unchanged and rounds down to 1.
  const struct {
    double value;
    const char* format;
    const char* text;
  } doubles[] = {
      {2.675, "F2", "2.68"},
      {1.005, "N2", "1.01"},
      {0.285, "F2", "0.29"},            // 0.28499999999999998
      {1.4999999999999998, "F0", "2"},  // 1.50000000000000 at fifteen digits
      {1.49999999999999, "F0", "1"},
      {1234.5678, "R", "1234.5678"},  // the round-trip form keeps its own digits
  };
  for (const auto& c : doubles) {
    EXPECT_EQ(ToString(c.value, c.format), c.text) << c.value << " with \"" << c.format << '"';
  }
  EXPECT_EQ(ToString(0.1 + 0.2, "R"), "0.30000000000000004");
  EXPECT_EQ(ToString(1.0000001f, "R"), "1.00000012");
}

// Precision in D and X is a minimum digit count that leaves out the sign: -7 with D3 gives -007,
// and 1234 with D2 stays whole. G without a precision writes all digits of an integer, where G3
// turns 1234567 into 1.23E+06.
TEST(TextFormatNumber, IntegerFormats) {
  const struct {
    long long value;
    const char* format;
    const char* text;
  } cases[] = {
      {7, "D3", "007"},
      {-7, "D3", "-007"},
      {1234, "D2", "1234"},
      {1234567, "N0", "1,234,567"},
      {1234567, "N", "1,234,567.00"},
      {5, "F1", "5.0"},
      {1234567, "G3", "1.23E+06"},
      {1234567, "G", "1234567"},
      {255, "X4", "00FF"},
      {1, "00", "01"},
      {30, "00", "30"},
      {5, "00.0", "05.0"},
      {1234567, "#,#", "1,234,567"},
      {std::numeric_limits<long long>::min(), "N0", "-9,223,372,036,854,775,808"},
      {-1, "x", "ffffffffffffffff"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToString(c.value, c.format), c.text) << c.value << " with \"" << c.format << '"';
  }
  // Hexadecimal shows the two's complement in the type's own width.
  EXPECT_EQ(ToString(-1, "X"), "FFFFFFFF");
  // Twenty digits have to survive, so an integer can't take the way through double and its
  // fifteen-digit cut.
  EXPECT_EQ(ToString(std::numeric_limits<unsigned long long>::max(), "N0"), "18,446,744,073,709,551,615");
}

TEST(TextFormatComposite, ItemsIndexesAlignmentAndEscapes) {
  EXPECT_EQ(Format("{0:00}:{1:00}", 1, 30), "01:30");
  // The timer's text: 90 s split into minutes and seconds, as floats.
  const float t = 90;
  // 90 / 60 is 1.5, which "00" would round to 02, so the minutes are floored first; the remainder
  // of 30 gives the seconds.
  EXPECT_EQ(Format("{0:00}:{1:00}", Mathf::Floor(t / 60), std::fmod(t, 60.0f)), "01:30");
  // Each item is rounded on its own, so 59.5 seconds show as 60 with no carry into minutes.
  EXPECT_EQ(Format("{0:00}", 59.5), "60");
  EXPECT_EQ(Format("{1} then {0} then {1}", "a", "b"), "b then a then b");
  // The first two opening braces make a literal one and the third opens the item. At the end the
  // first closing brace ends the item and the other two make the literal.
  EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
  EXPECT_EQ(Format("{{0}}"), "{0}");
  // A positive width aligns right and a negative one left. The width is a minimum: 123 in a width
  // of 2 is not cut.
  EXPECT_EQ(Format("[{0,5}][{0,-5}][{0,2}]", 123), "[  123][123  ][123]");
  // The format is applied before the padding: 2.25 becomes 2.3, then three spaces fill it to six
  // characters.
  EXPECT_EQ(Format("[{0,6:F1}]", 2.25), "[   2.3]");
  EXPECT_EQ(Format("[{0 , -4 :0}]", 7), "[7   ]");
  // Alignment counts characters, not bytes.
  EXPECT_EQ(Format("[{0,3}]", "é"), "[  é]");
  // Booleans and text ignore a format string.
  EXPECT_EQ(Format("{0:F2} {1:00}", true, std::string("x")), "True x");
  // Braces inside an item's format are doubled too.
  EXPECT_EQ(Format("{0:0'{{}}'}", 4), "4{}");
  EXPECT_EQ(Format("{0} {1} {2} {3}", {std::int64_t{-9}, 2u, 0.5f, std::string_view("sv")}), "-9 2 0.5 sv");
  // A null C string counts as empty text. The cast is needed because a bare nullptr has a type of
  // its own.
  EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
}

TEST(TextFormatComposite, BadFormatStringsNameThePosition) {
  // Positions count from zero. An item that isn't closed is charged to its opening brace, so "{0"
  // gives 0, but "{" alone gives 1, where the index should stand. A stray character is charged to
  // its own place, and a format that doesn't suit the value to the start of that format, so
  // "{0:D2}" gives 3.
  const struct {
    const char* format;
    std::size_t position;
  } cases[] = {
      {"{", 1},    {"a}", 1},     {"{x}", 1},   {"{0", 0},       {"ab{2}", 3},
      {"{0,}", 3}, {"{0,-x}", 4}, {"{0:00", 0}, {"{0:0{0}}", 4}, {"{0 x}", 3},
      {"{}", 1},   {"{0:D2}", 3}, {"{0:Q}", 3}, {"{0:'ab}", 3},  {"{0:0\\}", 4},
  };
  for (const auto& c : cases) {
    try {
      // Two arguments put index 2 in "ab{2}" out of range, and the first being a double is what
      // makes D2 fail.
      Format(c.format, 1.5, 2);
      ADD_FAILURE() << "no error for \"" << c.format << '"';
    } catch (const FormatError& error) {
      EXPECT_EQ(error.position(), c.position) << c.format << ": " << error.what();
      // The message has to carry the position too, so that a log line with what() alone is enough
      // to find the spot.
      EXPECT_NE(std::string(error.what()).find(std::to_string(c.position)), std::string::npos)
          << error.what();
    }
  }
  // D and X are refused for a double, R and C for an integer.
  EXPECT_THROW(ToString(1.5, "D"), FormatError);
  EXPECT_THROW(ToString(1.5, "X2"), FormatError);
  EXPECT_THROW(ToString(3, "R"), FormatError);
  EXPECT_THROW(ToString(3, "C"), FormatError);
}

}  // namespace
}  // namespace hunt
