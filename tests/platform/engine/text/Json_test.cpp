/*
 * Checks how records are read from and written to JSON, and how the text parser reports faults. A
 * record lists its members in a static Fields template, and reading and writing both go through
 * that list. FromJson fills a default record while FromJsonOverwrite fills an existing one, so the
 * tests compare against non-zero defaults to tell a kept value from a zeroed one. Parser tests pin
 * the exact line, column and message of JsonError, and compare whole trees with the JSON library's
 * own reader.
 */
#include "platform/engine/text/Json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace hunt {
namespace {

// Enums travel as their numbers: Bow is written as 1, and 7 reads back as Crossbow despite the gap
// before it. The name "Bow" as a string is ignored.
enum class Weapon { Rifle = 0, Bow = 1, Crossbow = 7 };

struct Shot {
  float X = -1.0f;
  int Score = 10;

  // Self is deduced, so the same list serves a const record being written and a mutable one being
  // read. The string is the exact, case-sensitive JSON key.
  template <class Self, class Visit>
  static void Fields(Self& self, Visit& visit) {
    visit("X", self.X);
    visit("Score", self.Score);
  }
  bool operator==(const Shot&) const = default;
};

// Holds one member of each kind the tests exercise. Scores starts non-empty so that replacing it,
// clearing it and leaving it alone give different results.
struct Level {
  int LevelNo = 1;
  std::int64_t Coins = 5;
  float Time = 2.5f;
  double Ratio = 0.25;
  bool Done = true;
  std::string Name = "none";
  Weapon Gun = Weapon::Bow;
  std::vector<int> Scores = {4, 5};
  // Elements of vector<bool> are proxies rather than bool objects, so this member needs handling
  // that a plain reference to an element cannot give.
  std::vector<bool> Flags;
  std::vector<Shot> Shots;
  std::vector<std::vector<int>> Grid;
  Shot Best;

  // The order of the visits is the order of the written members, and the expected text in
  // WritesFieldsInOrderWithShortFloats depends on it. A member missing here would be neither read
  // nor written.
  template <class Self, class Visit>
  static void Fields(Self& self, Visit& visit) {
    visit("LevelNo", self.LevelNo);
    visit("Coins", self.Coins);
    visit("Time", self.Time);
    visit("Ratio", self.Ratio);
    visit("Done", self.Done);
    visit("Name", self.Name);
    visit("Gun", self.Gun);
    visit("Scores", self.Scores);
    visit("Flags", self.Flags);
    visit("Shots", self.Shots);
    visit("Grid", self.Grid);
    visit("Best", self.Best);
  }
  bool operator==(const Level&) const = default;
};

TEST(JsonRecord, ReadsMatchingMembersAndKeepsTheRest) {
  Level level;
  level.Name = "kept";
  level.Best.Score = 99;
  // A nested record is filled in place, not rebuilt: Best receives X = 4 and keeps the Score of 99
  // set above. Unknown members such as Extra are skipped whole.
  FromJsonOverwrite(R"({"LevelNo": 3, "Extra": {"deep": [1]}, "levelno": 8, "Best": {"X": 4}})", level);
  EXPECT_EQ(level.LevelNo, 3);  // "levelno" is another name
  EXPECT_EQ(level.Name, "kept");
  EXPECT_EQ(level.Best, (Shot{4.0f, 99}));

  const Level fresh = FromJson<Level>(R"({"Name": "Hill", "Gun": 7, "Done": false})");
  Level expected;
  expected.Name = "Hill";
  expected.Gun = Weapon::Crossbow;
  expected.Done = false;
  EXPECT_EQ(fresh, expected);
}

TEST(JsonRecord, ValuesOfTheWrongKindAreIgnored) {
  const char* texts[] = {
      R"({"LevelNo": "5"})", R"({"LevelNo": null})", R"({"LevelNo": true})", R"({"Coins": [1]})",
      R"({"Time": "1.5"})",  R"({"Ratio": {}})",     R"({"Done": 1})",       R"({"Done": "true"})",
      R"({"Name": 5})",      R"({"Name": null})",    R"({"Gun": "Bow"})",    R"({"Scores": {"0": 1}})",
      R"({"Scores": 3})",    R"({"Shots": null})",   R"({"Best": [1, 2]})",  R"({"Best": 3})",
  };
  for (const char* text : texts) {
    // Comparing with a whole default Level also shows that a rejected value disturbs no other
    // member. For example, "Scores": 3 leaves {4, 5}.
    EXPECT_EQ(FromJson<Level>(text), Level{}) << text;
  }
}

TEST(JsonRecord, NumbersIntoIntegersTruncateAndKeepTheLowBits) {
  // Fractions are dropped towards zero first, then the low 32 bits are kept. 4294967297 is 2^32 +
  // 1 and gives 1; 1e10 is 2 * 2^32 + 1410065408. 1e20 exceeds even 64 bits, where a plain cast
  // from double would be undefined.
  const struct {
    const char* number;
    int value;
  } cases[] = {
      {"3.9", 3},
      {"-3.9", -3},
      {"2e1", 20},
      {"2147483648", std::numeric_limits<int>::min()},
      {"4294967297", 1},
      {"-4294967297", -1},
      {"18446744073709551615", -1},
      {"1e10", 1410065408},
      {"1e20", 1661992960},
  };
  for (const auto& c : cases) {
    const Level level = FromJson<Level>(std::string(R"({"LevelNo": )") + c.number + "}");
    EXPECT_EQ(level.LevelNo, c.value) << c.number;
  }
  // The same wrapping at 64 bits: 1e19 - 2^64 = -8446744073709551616.
  EXPECT_EQ(FromJson<Level>(R"({"Coins": 1e19})").Coins, std::int64_t{-8446744073709551616});
  EXPECT_EQ(FromJson<Level>(R"({"Coins": -12.7})").Coins, -12);
  EXPECT_EQ(FromJson<Level>(R"({"Time": 3})").Time, 3.0f);
}

TEST(JsonRecord, ArraysReplaceVectorsAndBadElementsBecomeDefaults) {
  // Unlike a member of the wrong kind, which keeps its value, a bad element still takes its slot,
  // so later elements do not shift. The slot gets the element type's default: 0, false, an empty
  // row or a Shot of {-1, 10}, not what the old vector held there.
  const Level level = FromJson<Level>(
      R"({"Scores": [1, "x", 3.5, null], "Flags": [true, 0, false],
          "Shots": [{"X": 1}, 5, {"Score": 2, "Other": 0}], "Grid": [[1], [], "row", [2, 3]]})");
  EXPECT_EQ(level.Scores, (std::vector<int>{1, 0, 3, 0}));
  EXPECT_EQ(level.Flags, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(level.Shots, (std::vector<Shot>{{1.0f, 10}, {}, {-1.0f, 2}}));
  EXPECT_EQ(level.Grid, (std::vector<std::vector<int>>{{1}, {}, {}, {2, 3}}));
  // An empty array is a value of the right kind, so it clears the default {4, 5}.
  EXPECT_TRUE(FromJson<Level>(R"({"Scores": []})").Scores.empty());
}

TEST(JsonRecord, WritesFieldsInOrderWithShortFloats) {
  Level level;
  level.Time = 0.1f;
  level.Shots = {{0.5f, 3}};
  level.Flags = {true};
  level.Grid = {{1, 2}};
  EXPECT_EQ(ToJson(level),
            R"({"LevelNo":1,"Coins":5,"Time":0.1,"Ratio":0.25,"Done":true,"Name":"none","Gun":1,)"
            R"("Scores":[4,5],"Flags":[true],"Shots":[{"X":0.5,"Score":3}],"Grid":[[1,2]],)"
            R"("Best":{"X":-1.0,"Score":10}})");
  // The second argument asks for indented text, two spaces a level. Whole floats keep their ".0".
  EXPECT_EQ(ToJson(Shot{}, true), "{\n  \"X\": -1.0,\n  \"Score\": 10\n}");
  EXPECT_EQ(ToJsonValue(Shot{}), Json({{"X", -1.0}, {"Score", 10}}));
}

TEST(JsonRecord, FloatsAndDoublesReadBackExactly) {
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so the literal itself is
  // already 16777216.
  const float floats[] = {
      0.1f,
      1.0f / 3.0f,
      1e-30f,
      16777217.0f,
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::denorm_min(),
      -2.5e-7f,
      // Its shortest text, read as a double and then narrowed, lands on the neighbouring float.
      std::bit_cast<float>(0x15ae43fdU),
  };
  for (const float value : floats) {
    Shot shot;
    shot.X = value;
    EXPECT_EQ(FromJson<Shot>(ToJson(shot)).X, value) << ToJson(shot);
  }
  // 0.1 + 0.2 is 0.30000000000000004, which needs all 17 digits to read back as the same double.
  const double doubles[] = {0.1, 1.0 / 3.0, 1e-300, 5e-324, std::numeric_limits<double>::max(), 0.1 + 0.2};
  for (const double value : doubles) {
    Level level;
    level.Ratio = value;
    EXPECT_EQ(FromJson<Level>(ToJson(level)).Ratio, value) << ToJson(level);
  }
  Level whole;
  whole.Shots = {{0.3f, -4}};
  whole.Grid = {{7}};
  // The magnitude of this value, 2^63, does not fit an int64, so a reader that negated afterwards
  // would overflow.
  whole.Coins = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(FromJson<Level>(ToJson(whole, true)), whole);
}

TEST(JsonRecord, NonFiniteFloatsWriteNullAndReadBackAsKept) {
  Shot shot;
  shot.X = std::numeric_limits<float>::infinity();
  EXPECT_EQ(ToJson(shot), R"({"X":null,"Score":10})");
  // JSON has no infinity, so the value is lost on writing. Reading ignores the null, and X ends up
  // with the default of a fresh Shot.
  EXPECT_EQ(FromJson<Shot>(ToJson(shot)).X, -1.0f);
}

TEST(JsonText, MalformedTextNamesLineAndColumn) {
  // Lines and columns count from 1. Text that ends too early is reported one past its last
  // character: the seven characters of {"a": 1 give column 8. A broken literal is reported where
  // it stops matching, so "tru," points at the comma in column 11.
  const struct {
    const char* text;
    int line;
    int column;
  } cases[] = {
      {"", 1, 1},
      {"{\"a\": 1", 1, 8},
      {"{\n  \"a\": tru,\n}", 2, 11},
      {"{\"a\": 1,\n\n  }", 3, 3},
      {"[1, 2] x", 1, 8},
      {"{\"a\": \"\xff\"}", 1, 8},
  };
  for (const auto& c : cases) {
    try {
      ParseJson(c.text, "save.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const JsonError& error) {
      EXPECT_EQ(error.line(), c.line) << c.text << " -> " << error.what();
      EXPECT_EQ(error.column(), c.column) << c.text << " -> " << error.what();
      EXPECT_EQ(error.source(), "save.json");
      EXPECT_FALSE(error.reason().empty());
      EXPECT_EQ(std::string(error.what()), "save.json:" + std::to_string(c.line) + ":" +
                                               std::to_string(c.column) + ": " + error.reason());
    }
  }
}

TEST(JsonText, NumbersBeyondTheRangeNulBytesAndDuplicateKeysAreRefusedAtTheirPlace) {
  using namespace std::string_literals;
  // The text is a std::string with the s suffix because a plain literal would end at its first
  // NUL. A number out of range is reported at its first character, a repeated key at its opening
  // quote.
  const struct {
    std::string text;
    DuplicateKeys keys;
    const char* message;
  } cases[] = {
      {"{\"a\": 1e999}", DuplicateKeys::LastWins,
       "p.json:1:7: the number 1e999 is beyond the range of a double"},
      {"{\"a\": [1,\n -2.5E+400]}", DuplicateKeys::LastWins,
       "p.json:2:2: the number -2.5E+400 is beyond the range of a double"},
      {"{\"a\": 1" + std::string(400, '0') + "}", DuplicateKeys::LastWins,
       "p.json:1:7: the number 1000000000000000000000000000000000000000"},  // whole, too
      {"{\"a\": 1}\0{\"b\": 2}"s, DuplicateKeys::LastWins,
       "p.json:1:9: unexpected NUL byte after the JSON value"},
      {"{\"a\": 1}\n\0"s, DuplicateKeys::LastWins, "p.json:2:1: unexpected NUL byte after the JSON value"},
      {"{\"a\": 1\0}"s, DuplicateKeys::LastWins, "p.json:1:8: unexpected NUL byte"},
      {"{\"a\": 1} {}", DuplicateKeys::LastWins, "p.json:1:10: syntax error"},
      {"{\"a\": 1,\n \"b\": {\"a\": 2, \"a\": 3}}", DuplicateKeys::Refuse,
       "p.json:2:16: the key \"a\" is given twice in one object (first at 2:8)"},
      {"{\"x\\\"\": 1, \"x\\\"\": 2}", DuplicateKeys::Refuse,
       "p.json:1:12: the key \"x\\\"\" is given twice in one object (first at 1:2)"},
  };
  for (const auto& c : cases) {
    try {
      ParseJson(c.text, "p.json", c.keys);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const JsonError& error) {
      // Only the start of the message is compared, so an expected text may stop early, as the one
      // for the 401-digit number does.
      EXPECT_EQ(std::string(error.what()).substr(0, std::string(c.message).size()), c.message)
          << error.what();
    }
  }
  // The same keys in different objects, or anywhere with the default, are fine.
  EXPECT_EQ(
      ParseJson(R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}]})", "p.json", DuplicateKeys::Refuse).size(), 2u);
  EXPECT_EQ(ParseJson(R"({"a": 1, "a": 2})").at("a"), 2);
  EXPECT_EQ(ParseJson(R"({"a": 1e-999})").at("a"), 0.0);  // below the range: zero, as the runtime reads it
}

// Random texts of nested objects, small and large, whose keys repeat: each
// must give the tree the JSON library's own reader gives, member for member
// and in order (a repeated key keeps its first place and takes the last value).
TEST(JsonText, ObjectsLargeAndSmallWithRepeatedKeysReadAsTheLibraryReadsThem) {
  std::mt19937 rng(5);
  // Gives 0 to n - 1, both included.
  const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // Objects past a few members are searched another way: sizes around that edge, and one large.
  const int sizes[] = {0, 1, 3, 7, 8, 9, 20, 300};
  // A lambda cannot name itself, so it receives itself as self; the recursion also needs the
  // return type spelled out.
  const auto object = [&](const auto& self, int depth) -> std::string {
    // Only the outermost object can draw the size 300; nested ones stop at 20, which bounds the
    // text.
    const int size = sizes[pick(depth == 0 ? 8 : 7)];
    std::string text = "{";
    for (int i = 0; i < size; ++i) {
      if (i) text += ",";
      // Keys come from slightly more names than there are members, so repeats are common: 8
      // members draw from 8 + 2 + 1 = 11 names.
      text += "\"k" + std::to_string(pick(size + size / 4 + 1)) + "\":";
      // From depth 2 on only numbers and strings are drawn, which ends the recursion.
      const int kind = depth < 2 ? pick(4) : pick(2);
      if (kind == 0) text += std::to_string(pick(1000));
      // The member's position is part of the value, so the dump shows which of several repeats
      // won.
      if (kind == 1) text += "\"v" + std::to_string(i) + "\"";
      if (kind == 2) text += self(self, depth + 1);
      if (kind == 3) text += "[" + self(self, depth + 1) + "," + self(self, depth + 1) + "]";
    }
    return text + "}";
  };
  for (int round = 0; round < 60; ++round) {
    const std::string text = object(object, 0);
    EXPECT_EQ(DumpJson(ParseJson(text)), DumpJson(Json::parse(text))) << text;
  }
}

TEST(JsonText, RepeatedKeysAreFoundInLargeObjectsAndNotAcrossSiblings) {
  // Writes members for the half-open range: members(0, 2) gives "k0":0,"k1":1, without braces.
  auto members = [](int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i)
      text += (i > from ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text;
  };
  // Siblings and nested objects of the same large size share no keys with each other.
  const std::string siblings = "{\"a\":[{" + members(0, 40) + "},{" + members(0, 40) + ",\"in\":{" +
                               members(0, 40) + "}}],\"b\":{" + members(0, 40) + "}}";
  // 41 is the 40 numbered members plus "in".
  EXPECT_EQ(ParseJson(siblings, "p.json", DuplicateKeys::Refuse).at("a").at(1).size(), 41u);
  // The 31st member repeats the 18th of the same object.
  const std::string repeated = "{\"top\":{" + members(0, 30) + ",\"k17\":0}}";
  try {
    ParseJson(repeated, "p.json", DuplicateKeys::Refuse);
    ADD_FAILURE() << "no error";
  } catch (const JsonError& error) {
    // The text is a single line, so a zero-based offset plus one is the column. Searching with
    // both quotes matches the whole key only.
    const std::size_t first = repeated.find("\"k17\"") + 1, again = repeated.rfind("\"k17\"") + 1;
    EXPECT_EQ(std::string(error.what()), "p.json:1:" + std::to_string(again) +
                                             ": the key \"k17\" is given twice in one object (first at 1:" +
                                             std::to_string(first) + ")");
  }
  // A fault in the text itself is told before a repeated key met earlier.
  try {
    ParseJson("{\"a\":1,\"a\":2,", "p.json", DuplicateKeys::Refuse);
    ADD_FAILURE() << "no error";
  } catch (const JsonError& error) {
    EXPECT_EQ(std::string(error.what()).find("twice"), std::string::npos) << error.what();
  }
}

TEST(JsonText, TopLevelMustBeAnObject) {
  for (const char* text : {"[1]", "  5", "\"s\"", "null", "\n\ntrue"}) {
    EXPECT_THROW(FromJson<Level>(text), JsonError) << text;
  }
  try {
    // The position is that of the value itself, after the newline and two spaces. With no source
    // name given, the message begins at the line number.
    FromJson<Level>("\n  [1]");
    ADD_FAILURE();
  } catch (const JsonError& error) {
    EXPECT_EQ(std::string(error.what()), "2:3: " + error.reason());
  }
  try {
    FromJsonValue<Level>(Json::array(), "remote");
    ADD_FAILURE();
  } catch (const JsonError& error) {
    // A tree already parsed carries no positions, so the line is 0 and the message leaves line and
    // column out.
    EXPECT_EQ(error.line(), 0);
    EXPECT_EQ(std::string(error.what()), "remote: " + error.reason());
  }
}

TEST(JsonText, BadTextLeavesTheRecordUntouched) {
  Level level;
  level.LevelNo = 42;
  // LevelNo is complete and valid before the text breaks off, so this holds only if the whole text
  // is parsed before the first member is assigned.
  EXPECT_THROW(FromJsonOverwrite(R"({"LevelNo": 3, "Name": )", level), JsonError);
  EXPECT_EQ(level.LevelNo, 42);
}

TEST(JsonText, DumpKeepsOrderAndUtf8) {
  const Json json = ParseJson(R"({"z": 1, "a": {"y": [true, null], "b": "é"}})");
  EXPECT_EQ(DumpJson(json), R"({"z":1,"a":{"y":[true,null],"b":"é"}})");
  // The second argument is the number of spaces per level.
  EXPECT_EQ(DumpJsonPretty(json, 1),
            "{\n \"z\": 1,\n \"a\": {\n  \"y\": [\n   true,\n   null\n  ],\n  \"b\": \"é\"\n }\n}");
  // Bad UTF-8 made in code is replaced rather than failing the dump.
  EXPECT_EQ(DumpJson(Json("a\xff")), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace hunt
