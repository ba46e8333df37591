// Expected values against the world's: the kinds of record fields, settings
// and game-state values, quoting, field paths, and whole record patterns.

#include <gtest/gtest.h>

#include "app/script/Match.hpp"
#include "app/script/Parser.hpp"

namespace hunt::app {
namespace {

// One comparison: a value as a record holds it, a word as a script gives it (its text and whether
// it was quoted), and the verdict ValueMatches should reach.
struct ValueCase {
  Json value;
  ValueWord word;
  bool matches;
};

class RecordValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RecordValueTest, MatchesByTheFieldsKind) {
  EXPECT_EQ(ValueMatches(GetParam().value, GetParam().word), GetParam().matches)
      << DumpJson(GetParam().value) << " against " << GetParam().word.text;
}

// The value's JSON type picks the rule: the string "3" compares text and fails against 3.0, while
// the number 3 compares by value and passes. 16777217 is 2^24 + 1, which a float cannot hold;
// compared as floats it would equal 16777216. 0.0001f widened to double is not exactly 0.0001, so
// plain double equality would miss that match.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordValueTest,
    ::testing::Values(
        ValueCase{"loaded", {"loaded", false}, true}, ValueCase{"loaded", {"Loaded", false}, false},
        ValueCase{"3", {"3", false}, true},  // a string field compares text
        ValueCase{"3", {"3.0", false}, false}, ValueCase{3, {"3", false}, true},
        ValueCase{3, {"3.0", false}, true}, ValueCase{3.0, {"3", false}, true},
        ValueCase{3, {"3", true}, false},  // quoted: strings only
        ValueCase{3, {"4", false}, false}, ValueCase{3, {"three", false}, false},
        ValueCase{16777217, {"16777216", false}, false},                   // whole numbers are exact
        ValueCase{static_cast<double>(0.0001f), {"0.0001", false}, true},  // a float written as double
        ValueCase{0.01, {"0.01", false}, true}, ValueCase{0.01, {"0.011", false}, false},
        ValueCase{true, {"true", false}, true}, ValueCase{false, {"true", false}, false},
        ValueCase{true, {"True", false}, false}, ValueCase{true, {"1", false}, false},
        ValueCase{nullptr, {"null", false}, true},
        ValueCase{Json::array({1280, 720}), {"[1280,720]", false}, true}));

TEST(MatchTest, SettingsAndGameValuesMatchByTheirKind) {
  EXPECT_TRUE(ValueMatches(SettingValue{int32_t{300}}, {"300", false}));
  EXPECT_FALSE(ValueMatches(SettingValue{int32_t{300}}, {"300", true}));
  // The word's fraction must count: 300.5 cut down to 300 would match.
  EXPECT_FALSE(ValueMatches(SettingValue{int32_t{300}}, {"300.5", false}));
  // 0.3f widens to about 0.300000012, so this holds only if float precision is allowed for.
  EXPECT_TRUE(ValueMatches(SettingValue{0.3f}, {"0.3", false}));
  EXPECT_TRUE(ValueMatches(SettingValue{std::string("300")}, {"300", false}));
  EXPECT_FALSE(ValueMatches(SettingValue{}, {"0", false}));  // absent is not 0

  EXPECT_TRUE(ValueMatches(GameValue{true}, {"true", false}));
  EXPECT_TRUE(ValueMatches(GameValue{true}, {"True", false}));  // as the game's own bool parse
  EXPECT_FALSE(ValueMatches(GameValue{true}, {"true", true}));
  EXPECT_TRUE(ValueMatches(GameValue{4.0}, {"4", false}));
  EXPECT_TRUE(ValueMatches(GameValue{std::string("snow")}, {"snow", true}));
}

TEST(MatchTest, FieldsByNamePathAndParameter) {
  // LevelNo stands twice in params, and the first entry wins: 3, not 9. The key a.b contains a dot
  // itself, so a path must also be tried as one whole name, not only split at its dots.
  const Json record = ParseJson(R"({"k":"analytics","event":"level_start","a.b":1,
      "params":[["LevelNo",3],["Mode","career"],["LevelNo",9]],"ad":{"unit":"u1","sizes":[5,6]}})");
  struct Case {
    const char* path;
    const char* found;  // compact JSON, or null when absent
  };
  // param.NAME searches the [name, value] pairs, while params.0.0 walks the same array by
  // position. ad.sizes.2 is one past the end and ad.unit.x steps into a string; both give null.
  for (const Case& c :
       {Case{"event", "\"level_start\""}, Case{"a.b", "1"}, Case{"param.LevelNo", "3"},
        Case{"param.Mode", "\"career\""}, Case{"param.Missing", nullptr}, Case{"ad.unit", "\"u1\""},
        Case{"ad.sizes.1", "6"}, Case{"ad.sizes.2", nullptr}, Case{"ad.unit.x", nullptr},
        Case{"params.0.0", "\"LevelNo\""}, Case{"nothing", nullptr}}) {
    const Json* f = FieldOf(record, c.path);
    if (!c.found) {
      EXPECT_EQ(f, nullptr) << c.path;
    } else {
      // Fatal, because the next line dereferences f.
      ASSERT_NE(f, nullptr) << c.path;
      EXPECT_EQ(DumpJson(*f), c.found) << c.path;
    }
  }
}

TEST(MatchTest, RecordPatternsNeedTheKindAndEveryField) {
  const Script s = ParseScript(
      "start\n"
      "expect record scene call=loaded index=1\n"
      "expect record scene call=loaded name~^Main\n"
      "expect record scene\n"
      "expect record scene mode=single\n",
      "t.hunt", ".");
  // The start line is command 0, so pattern(1) is the first expect line. std::get throws if a line
  // became another command or check.
  auto pattern = [&](size_t i) {
    return std::get<check::Record>(std::get<cmd::Expect>(s.commands[i].args).condition.check).pattern;
  };
  const Json loaded = {{"k", "scene"}, {"call", "loaded"}, {"index", 1}, {"name", "MainMenu"}};
  // Shares call and index with the record above, so only the kind in k can make pattern(1) refuse
  // it.
  const Json log = {{"k", "log"}, {"call", "loaded"}, {"index", 1}};
  EXPECT_TRUE(RecordMatches(loaded, pattern(1)));
  EXPECT_FALSE(RecordMatches(log, pattern(1)));
  EXPECT_TRUE(RecordMatches(loaded, pattern(2)));
  EXPECT_TRUE(RecordMatches(loaded, pattern(3)));
  EXPECT_FALSE(RecordMatches(loaded, pattern(4)));  // a missing field never matches
  EXPECT_EQ(ShowPattern(pattern(2)), "scene call=loaded name~^Main");
}

}  // namespace
}  // namespace hunt::app
