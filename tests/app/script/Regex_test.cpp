// Scripts' regular expressions: the patterns that would overflow the stack
// or backtrack without end in a backtracking matcher compile within bounds
// and match in linear time; over-long and unsupported patterns are refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/script/Regex.hpp"

namespace hunt::app {
namespace {

using ::testing::HasSubstr;

std::string Nested(size_t depth) { return std::string(depth, '(') + "a" + std::string(depth, ')'); }

TEST(RegexTest, HostilePatternsAndFieldsMatchInBoundedTimeAndStack) {
  struct Case {
    std::string pattern;
    std::string text;
    bool found;
  };
  const Case cases[] = {
      {"^(a|b)*$", std::string(10000, 'a') + "b", true},       // a long field
      {"^(a|b)*$", std::string(1000000, 'b') + "c", false},    // a longer one, failing at its end
      {"^(.*)*x$", std::string(100000, 'a'), false},           // catastrophic backtracking elsewhere
      {"^(a+)+$", std::string(50000, 'a') + "!", false},       // the classic exponential case
      {Nested(Regex::kMaxPatternBytes / 2 - 1), "xay", true},  // as deep as a pattern can be
      {"Level [0-9]+$", "Level 12", true},
      {"^Zentavo: .*Time: 31([.]|$)", "Zentavo: LastAdShow Time: 31.5", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Regex::Compile(c.pattern).Search(c.text), c.found) << c.pattern.substr(0, 40);
  }
}

TEST(RegexTest, OverLongAndUnsupportedPatternsAreRefusedWithTheReason) {
  struct Case {
    std::string pattern;
    const char* reason;
  };
  const Case cases[] = {
      {Nested(5000), "it is 10001 bytes long, more than the 1000 a pattern may have"},
      {std::string(Regex::kMaxPatternBytes + 1, 'a'), "more than the 1000 a pattern may have"},
      {"(", "missing )"},
      {"[z-a]", "invalid character class range"},
      {"(a)\\1", "invalid escape sequence"},  // back-references need backtracking
      {"a{1001}", "invalid repetition size"},
      {"(a{1000}){1000}", "invalid repetition size"},
  };
  for (const Case& c : cases) {
    try {
      Regex::Compile(c.pattern);
      ADD_FAILURE() << "accepted: " << c.pattern.substr(0, 40);
    } catch (const RegexError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.pattern.substr(0, 40);
    }
  }
}

}  // namespace
}  // namespace hunt::app
