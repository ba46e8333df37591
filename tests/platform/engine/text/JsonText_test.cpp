// JSON text written directly must be byte for byte what DumpJson writes for
// the same value: transcripts are compared as bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/engine/text/JsonText.hpp"

namespace hunt {
namespace {

// AppendValue adds to the end of its buffer, so starting from an empty string makes the result
// comparable as a whole.
std::string Direct(const Json& value) {
  std::string out;
  json_text::AppendValue(out, value);
  return out;
}

TEST(JsonTextTest, StringsEscapeAndReplaceLikeTheDump) {
  // The NUL case passes its length, 4 + 1 + 7 = 12, because building it from the bare literal
  // would stop at the zero byte and leave "nul ".
  const std::string cases[] = {
      "",
      "plain text",
      "quote \" backslash \\ slash /",
      std::string("controls \b\f\n\r\t \x01\x1f \x7f end"),
      std::string("nul \0 inside", 12),
      "two bytes \xC3\xA9, three \xE2\x80\xA6, four \xF0\x9F\xA6\x8C",
      "lone continuation \x80 and \xBF",
      "truncated \xE2\x80",
      "truncated at the end \xF0\x9F\xA6",
      "overlong \xC0\xAF and \xE0\x80\xAF",
      "surrogate \xED\xA0\x80",
      "beyond U+10FFFF \xF4\x90\x80\x80",
      "invalid leads \xF5\xFF\xFE",
      "broken then good \xE2\x28\xA1 \xC3\xA9",
  };
  for (const std::string& text : cases) {
    std::string out;
    json_text::AppendString(out, text);
    EXPECT_EQ(out, DumpJson(Json(text))) << text;
  }
}

TEST(JsonTextTest, RandomBytesMatchTheDump) {
  // Random short strings over bytes that stress the decoder's edges.
  std::mt19937 rng(5);
  // 0x9f and 0xa0 straddle the limits on a second byte: after 0xe0 a valid one starts at 0xa0,
  // after 0xed it ends at 0x9f. 0xc0, 0xf5 and 0xff cannot lead a sequence.
  const unsigned char alphabet[] = {'a',  '"',  '\\', 0x00, 0x1f, 0x7f, 0x80, 0x9f, 0xa0, 0xbf, 0xc0,
                                    0xc2, 0xdf, 0xe0, 0xe1, 0xed, 0xef, 0xf0, 0xf1, 0xf4, 0xf5, 0xff};
  // Both ends of the range are inclusive, hence the minus one; sizeof counts elements here because
  // each is one byte.
  std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 1), length(0, 12);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (size_t n = length(rng); n > 0; --n) text += static_cast<char>(alphabet[pick(rng)]);
    std::string out;
    json_text::AppendString(out, text);
    ASSERT_EQ(out, DumpJson(Json(text))) << "case " << i;
  }
}

TEST(JsonTextTest, NumbersAndNestedValuesMatchTheDump) {
  const double numbers[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            1e-05,
                            1e21,
                            123456789012345680.0,
                            0.016667,
                            -2.5e-300,
                            1e308,
                            5e-324,
                            std::numeric_limits<double>::infinity(),
                            std::nan("")};
  for (double d : numbers) EXPECT_EQ(Direct(Json(d)), DumpJson(Json(d))) << d;
  // 18446744073709551615 fits only an unsigned 64-bit integer and -9223372036854775808 is the
  // lowest signed one, so both integer forms are written at their limit.
  const Json nested = Json::parse(
      R"({"a":[1,-2,18446744073709551615,-9223372036854775808,true,false,null,{}],"b":{"c":[[]],"d":"x"}})");
  EXPECT_EQ(Direct(nested), DumpJson(nested));
  // Widened to a double, 0.1f would print as 0.10000000149011612; JsonFloat has to keep the
  // float's own shortest digits.
  EXPECT_EQ(Direct(Json(JsonFloat(0.1f))), "0.1");
}

}  // namespace
}  // namespace hunt
