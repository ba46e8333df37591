// Scripts into commands: words, quotes and comments; the arguments each
// command keeps; and every way a script is refused before it runs, with the
// place named.

#include <gtest/gtest.h>

#include "app/script/Match.hpp"
#include "app/script/Parser.hpp"

namespace hunt::app {
namespace {

// Parses under a fixed name and folder: t.hunt opens each error message, and /scripts is what
// relative paths are joined to. No error list is passed, so a bad script throws ScriptError.
Script Parse(std::string_view text, const ParseOptions& options = {}) {
  return ParseScript(text, "t.hunt", "/scripts", options);
}

TEST(ParserTest, ReadsWordsQuotesCommentsAndPlaces) {
  // Fourteen lines make twelve commands: the comment line and the empty line give none, but still
  // count towards line numbers. The seed line ends in \r\n, and the \r must not become part of the
  // number.
  const Script s = Parse(
      "# a comment line\n"
      "seed 7\r\n"
      "profile worlds/offline.json\n"
      "pref string Name \"A \\\"quoted\\\" name\"   # trailing comment\n"
      "start scene MainMenu\n"
      "\n"
      "  click \"Canvas/Play Button\"\n"
      "press key Space\n"
      "axis Horizontal -0.5 for 2\n"
      "wait-until log ~ \"^Level [0-9]+$\" within 5\n"
      "expect record analytics event=level_start param.LevelNo=3 msg=\"a b\" name~^lev\n"
      "expect pref Coins \"300\"\n"
      "expect pref Gone absent\n"
      "expect text Score#1 \"#1\"\n");
  // Fatal, since the checks below index up to commands[11].
  ASSERT_EQ(s.commands.size(), 12u);
  EXPECT_EQ(std::get<cmd::Seed>(s.commands[0].args).seed, 7u);
  // The script wrote worlds/offline.json; the parser has already joined it to the script's folder.
  EXPECT_EQ(std::get<cmd::UseProfile>(s.commands[1].args).path, "/scripts/worlds/offline.json");
  const auto& pref = std::get<cmd::Pref>(s.commands[2].args);
  EXPECT_EQ(pref.key, "Name");
  // The outer quotes are gone and each \" has become a plain quote. The trailing comment left
  // nothing behind.
  EXPECT_EQ(std::get<std::string>(pref.value), "A \"quoted\" name");
  // A scene given by name keeps -1 as its index.
  EXPECT_EQ(std::get<cmd::StartScene>(s.commands[3].args).scene, (SceneRef{-1, "MainMenu"}));

  // This line is indented by two spaces. Lines and columns count from 1, so the command stands at
  // 7:3, and its text starts at the word click without the indent.
  const Command& click = s.commands[4];
  EXPECT_EQ(std::get<cmd::Click>(click.args).path, "Canvas/Play Button");
  EXPECT_EQ(click.at.line, 7);
  EXPECT_EQ(click.at.column, 3);
  EXPECT_EQ(click.text, "click \"Canvas/Play Button\"");

  // The flag is true for a key, as the script said press key.
  EXPECT_EQ(std::get<cmd::Press>(s.commands[5].args).input, (InputTarget{true, "Space"}));
  const auto& axis = std::get<cmd::Axis>(s.commands[6].args);
  EXPECT_EQ(axis.value, -0.5f);
  EXPECT_EQ(axis.seconds, 2.0);

  const auto& until = std::get<cmd::WaitUntil>(s.commands[7].args);
  EXPECT_EQ(until.within, 5);
  // The condition keeps its own words as written, quotes included, but neither wait-until nor the
  // within 5 that was split off.
  EXPECT_EQ(until.condition.text, "log ~ \"^Level [0-9]+$\"");
  const auto& log = std::get<check::Log>(until.condition.check);
  EXPECT_TRUE(log.text.Matches("Level 12"));
  // The pattern ends in $, so text after the number must stop the match. This shows that the
  // anchors survive the quoting.
  EXPECT_FALSE(log.text.Matches("Level 12 done"));

  const auto& record = std::get<check::Record>(std::get<cmd::Expect>(s.commands[8].args).condition.check);
  EXPECT_EQ(record.pattern.kind, "analytics");
  // Fields keep the order of the script, which the indexes below rely on: event, param.LevelNo,
  // msg, name.
  ASSERT_EQ(record.pattern.fields.size(), 4u);
  EXPECT_EQ(record.pattern.fields[1].field, "param.LevelNo");
  EXPECT_FALSE(record.pattern.fields[1].value.quoted);
  EXPECT_EQ(record.pattern.fields[2].value.text, "a b");
  // The quotes open in the middle of the word, after msg=. They keep the space inside the value
  // and still mark it as quoted, which matters later because a quoted value matches strings only.
  EXPECT_TRUE(record.pattern.fields[2].value.quoted);
  EXPECT_TRUE(record.pattern.fields[3].regex);

  // Quoting is kept here too, so "300" asks for a string preference and would not match the number
  // 300.
  const auto& quoted = std::get<check::Pref>(std::get<cmd::Expect>(s.commands[9].args).condition.check);
  EXPECT_TRUE(quoted.value->quoted);
  // absent is stored as an empty optional, which keeps it apart from an expected value of any
  // text.
  EXPECT_FALSE(std::get<check::Pref>(std::get<cmd::Expect>(s.commands[10].args).condition.check).value);
  // `#` inside a word is text, not a comment.
  EXPECT_EQ(std::get<check::Text>(std::get<cmd::Expect>(s.commands[11].args).condition.check).path,
            "Score#1");
}

TEST(ParserTest, GameStateMaySetBeforeStartLikeAfterIt) {
  // The game state lives for the whole process, set-up commands still follow.
  const Script s = Parse("set constant.ModeNo 2\nseed 3\nstart\nset constant.ModeNo 1\n");
  ASSERT_EQ(s.commands.size(), 4u);
  const auto& early = std::get<cmd::SetState>(s.commands[0].args);
  EXPECT_EQ(early.field, "constant.ModeNo");
  // The value stays text at this stage; it is not turned into a number by the parser.
  EXPECT_EQ(early.value, "2");
  EXPECT_EQ(std::get<cmd::Seed>(s.commands[1].args).seed, 3u);
  EXPECT_EQ(std::get<cmd::SetState>(s.commands[3].args).value, "1");
}

TEST(ParserTest, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  // Each value sits on or just inside a limit. 0.000e-999 is taken because its digits are all
  // zero, so nothing is lost, whereas 1e-999 is refused below as a number that would vanish.
  // -3.4e38 is just within the largest float, about 3.4028e38. 86400 seconds is one day and
  // 31536000 is 365 days.
  const Script s = Parse(
      "fps 1000\npref float Zero 0.000e-999\npref float Tiny 1e-30\npref float Big -3.4e38\nstart\n"
      "wait 86400\nwait-frames 1000000\nbackground 31536000\nwait-until quit within 0\n");
  EXPECT_EQ(std::get<cmd::Fps>(s.commands[0].args).fps, 1000);
  EXPECT_EQ(std::get<float>(std::get<cmd::Pref>(s.commands[1].args).value), 0.0f);
  EXPECT_EQ(std::get<float>(std::get<cmd::Pref>(s.commands[2].args).value), 1e-30f);
  EXPECT_EQ(std::get<float>(std::get<cmd::Pref>(s.commands[3].args).value), -3.4e38f);
  EXPECT_EQ(std::get<cmd::Wait>(s.commands[5].args).seconds, 86400);
  EXPECT_EQ(std::get<cmd::WaitFrames>(s.commands[6].args).frames, 1000000);
  EXPECT_EQ(std::get<cmd::Background>(s.commands[7].args).seconds, 31536000);
  // Zero is a valid limit, and must not be mistaken for a limit left out, which gives 60.
  EXPECT_EQ(std::get<cmd::WaitUntil>(s.commands[8].args).within, 0);
}

TEST(ParserTest, ReadsTheFacadesOperationsBannerClicksOrdersAndColours) {
  // Line n of the script is commands[n - 1] here, as no line is empty or a comment.
  const Script s = Parse(
      "start\n"
      "call showRVInter \"Gameplay\"\n"
      "call ShowBanner MainMenu_Banner MediumRectangle TopRight BottomCenter true false\n"
      "call logLevelProgression LevelFailed Challenge 3 AnimalEscape\n"
      "call isRewardedVideoAvailable\n"
      "banner click\n"
      "banner click mrec\n"
      "expect order ad call=show then ad event=opened msg=\"then\" then log msg~^Zentavo\n"
      "expect color Timer 1 0 0\n"
      "wait-until color Timer 1 0.5 0 0.25 within 3\n");
  const auto& rv = std::get<cmd::Call>(s.commands[1].args);
  EXPECT_EQ(rv.operation->name, "showRVInter");
  EXPECT_EQ(rv.args, (std::vector<CallArg>{std::string("Gameplay")}));
  const auto& banner = std::get<cmd::Call>(s.commands[2].args);
  // Enum names are stored as their numbers: MediumRectangle is 1, TopRight 3 and BottomCenter 7.
  // The two booleans stay booleans, a different type in CallArg from 1 and 0.
  EXPECT_EQ(banner.args, (std::vector<CallArg>{std::string("MainMenu_Banner"), 1, 3, 7, true, false}));
  // The numbers alone do not say which enum they belong to, so ArgsJson needs the operation as
  // well to turn them back into names.
  EXPECT_EQ(DumpJson(ArgsJson(*banner.operation, banner.args)),
            R"(["MainMenu_Banner","MediumRectangle","TopRight","BottomCenter",true,false])");
  // The two 3s come from different places: the first is Challenge as an enum number, the second is
  // the whole number written in the script.
  EXPECT_EQ(std::get<cmd::Call>(s.commands[3].args).args, (std::vector<CallArg>{1, 3, 3, 6}));
  EXPECT_TRUE(std::get<cmd::Call>(s.commands[4].args).args.empty());
  // With no format given, banner is filled in.
  EXPECT_EQ(std::get<cmd::BannerClick>(s.commands[5].args).format, "banner");
  EXPECT_EQ(std::get<cmd::BannerClick>(s.commands[6].args).format, "mrec");
  const auto& order = std::get<check::Order>(std::get<cmd::Expect>(s.commands[7].args).condition.check);
  // The bare word then separates patterns, so two of them make three patterns.
  ASSERT_EQ(order.patterns.size(), 3u);
  EXPECT_EQ(ShowPattern(order.patterns[1]), "ad event=opened msg=\"then\"");  // a quoted then is a value
  EXPECT_EQ(ShowPattern(order.patterns[2]), "log msg~^Zentavo");
  const auto& red = std::get<check::Color>(std::get<cmd::Expect>(s.commands[8].args).condition.check);
  // Three numbers give a colour whose alpha is filled in as 1, while withAlpha stays false to
  // record that the script did not ask about alpha.
  EXPECT_EQ(red.expected, Color(1, 0, 0, 1));
  EXPECT_FALSE(red.withAlpha);
  const auto& until = std::get<cmd::WaitUntil>(s.commands[9].args);
  EXPECT_EQ(until.within, 3);
  // The fourth number, 0.25, sets withAlpha. The within 3 after it must be taken off first, or
  // within would be read as one more word of the colour.
  EXPECT_TRUE(std::get<check::Color>(until.condition.check).withAlpha);
}

TEST(ParserTest, WithinIsOnlyTheLastTwoBareWords) {
  // In the first wait the last word is a quoted within, so it is the text to look for and no limit
  // is read. Both waits therefore fall back to 60 seconds.
  const Script s = Parse("start\nwait-until text Label \"within\"\nwait-until quit\n");
  EXPECT_EQ(std::get<cmd::WaitUntil>(s.commands[1].args).within, 60);
  EXPECT_EQ(std::get<check::Text>(std::get<cmd::WaitUntil>(s.commands[1].args).condition.check).expected.text,
            "within");
  EXPECT_EQ(std::get<cmd::WaitUntil>(s.commands[2].args).within, 60);
}

// A script that must be refused and how its message must begin. Comparing only the beginning lets
// a case stop before a long list of allowed words.
struct Refusal {
  const char* script;
  const char* error;  // the start of the message
};

class ParserRefusalTest : public ::testing::TestWithParam<Refusal> {};

// Each case is a test of its own, so one failure does not hide the others.
TEST_P(ParserRefusalTest, NamesThePlaceAndWhatWasExpected) {
  ParseOptions options;
  // Makes constant.ModeNo the only known field. That is how constant.Nope, well formed but
  // unknown, gets a different message from ModeNo, which lacks the constant. prefix.
  options.isStateField = [](std::string_view f) { return f == "constant.ModeNo"; };
  try {
    Parse(GetParam().script, options);
    // Reached only if the parser threw nothing. ScriptError is the one type caught, so another
    // exception also fails the test.
    FAIL() << "accepted: " << GetParam().script;
  } catch (const ScriptError& e) {
    // Cuts the message to the length of the expected start; substr copes with a shorter message,
    // which then simply differs. The whole message is printed on failure, as the cut could hide
    // the difference.
    EXPECT_EQ(std::string(e.what()).substr(0, std::string(GetParam().error).size()), GetParam().error)
        << "whole message: " << e.what();
  }
}

// Places are line:column. A wrong word is named where it starts: in wait 1 2 the extra 2 is at
// column 8. A missing word is placed one space after the last one: wait ends at column 4, so its
// number is expected at 6. Inside a word the place is finer: the bad escape in "a\qb" is named at
// its backslash, column 14, and msg~[z-a] at the pattern after the ~, column 23. Quoting counts as
// well: wait "1" is refused although the text is a number.
INSTANTIATE_TEST_SUITE_P(
    Errors, ParserRefusalTest,
    ::testing::Values(
        // Unknown words.
        Refusal{"start\njump 3", "t.hunt:2:1: expected a command (seed, profile,"},
        Refusal{"start\nexpect frobnicate x", "t.hunt:2:8: expected a check (active,"},
        Refusal{"start\nexpect no thing", "t.hunt:2:11: expected record or log after no, not 'thing'"},
        Refusal{"start\nwait-until", "t.hunt:2:12: expected a condition: a check"},
        Refusal{"start\nnetwork 5g", "t.hunt:2:9: expected none, carrier or wifi, not '5g'"},
        Refusal{"start\nfocus away", "t.hunt:2:7: expected lost or gained"},
        Refusal{"start\norientation Sideways", "t.hunt:2:13: expected LandscapeLeft, LandscapeRight,"},
        Refusal{"start\nad skip", "t.hunt:2:4: expected watch, close, click or fail, not 'skip'"},
        // Arity.
        Refusal{"start\nwait", "t.hunt:2:6: expected a number of seconds from 0 to 86400"},
        Refusal{"start\nwait 1 2", "t.hunt:2:8: expected the end of the line, not '2'"},
        Refusal{"start\nmark now", "t.hunt:2:6: expected the end of the line, not 'now'"},
        Refusal{"start\nexpect quit please", "t.hunt:2:13: expected the end of the line"},
        Refusal{"start\nclick", "t.hunt:2:7: expected an object (NAME or A/B/C)"},
        Refusal{"start\naxis H 0.5 for", "t.hunt:2:16: expected a number of seconds"},
        Refusal{"start\naxis H 0.5 during 2", "t.hunt:2:12: expected for S or the end of the line"},
        Refusal{"start\nexpect text Label", "t.hunt:2:19: expected the text (or ~ REGEX)"},
        Refusal{"start\nexpect count 2 log x", "t.hunt:2:16: expected record, not 'log'"},
        // Numbers.
        Refusal{"start\nwait abc", "t.hunt:2:6: expected a number of seconds from 0 to 86400, not 'abc'"},
        Refusal{"start\nwait -1", "t.hunt:2:6: expected a number of seconds from 0 to 86400, not '-1'"},
        Refusal{"start\nwait \"1\"", "t.hunt:2:6: expected a number of seconds"},
        Refusal{"start\nwait-frames 1.5",
                "t.hunt:2:13: expected a number of frames from 0 to 1000000, not '1.5'"},
        Refusal{"start\nwait-until quit within soon",
                "t.hunt:2:24: expected a number of seconds from 0 to 86400 after within"},
        Refusal{"start\nexpect count -1 record x", "t.hunt:2:14: expected a number of records"},
        Refusal{"start\nexpect timescale fast", "t.hunt:2:18: expected a time scale"},
        Refusal{"start\nload-scene -2", "t.hunt:2:12: expected a build index of 0 or more"},
        Refusal{"seed -4", "t.hunt:1:6: expected a seed (a whole number of 0 or more), not '-4'"},
        Refusal{"fps 0.5", "t.hunt:1:5: expected frames per second (a number from 1 to 1000), not '0.5'"},
        Refusal{"pref int Coins 3.5", "t.hunt:1:16: expected a whole number (32 bits), not '3.5'"},
        Refusal{"pref int Coins 99999999999", "t.hunt:1:16: expected a whole number (32 bits)"},
        Refusal{"pref float Volume loud",
                "t.hunt:1:19: expected a number within the range of a float, not 'loud'"},
        Refusal{"pref long Coins 3", "t.hunt:1:6: expected int, float or string, not 'long'"},
        Refusal{"start\naxis H x", "t.hunt:2:8: expected an axis value (a number), not 'x'"},
        // Time and counts out of their range: no clock may overflow, no wait run without end.
        Refusal{"start\nwait 1e12", "t.hunt:2:6: expected a number of seconds from 0 to 86400, not '1e12'"},
        Refusal{"start\nwait 86400.5", "t.hunt:2:6: expected a number of seconds from 0 to 86400"},
        Refusal{"start\nwait Infinity", "t.hunt:2:6: expected a number of seconds from 0 to 86400"},
        Refusal{"start\nwait NaN", "t.hunt:2:6: expected a number of seconds from 0 to 86400"},
        Refusal{"start\nwait-game 1e300", "t.hunt:2:11: expected a number of seconds from 0 to 86400"},
        Refusal{"start\nwait-frames 2147483647",
                "t.hunt:2:13: expected a number of frames from 0 to 1000000"},
        Refusal{"start\nwait-frames 1000001", "t.hunt:2:13: expected a number of frames from 0 to 1000000"},
        Refusal{"start\nwait-until quit within 1e9",
                "t.hunt:2:24: expected a number of seconds from 0 to 86400"},
        Refusal{"start\naxis H 1 for 1e9", "t.hunt:2:14: expected a number of seconds from 0 to 86400"},
        Refusal{"start\nbackground 1e13",
                "t.hunt:2:12: expected a number of seconds from 0 to 31536000, not '1e13'"},
        Refusal{"start\nbackground 1e18", "t.hunt:2:12: expected a number of seconds from 0 to 31536000"},
        Refusal{"fps 1e7", "t.hunt:1:5: expected frames per second (a number from 1 to 1000), not '1e7'"},
        Refusal{"fps Infinity", "t.hunt:1:5: expected frames per second (a number from 1 to 1000)"},
        Refusal{"pref float A 1e999",
                "t.hunt:1:14: expected a number within the range of a float, not '1e999'"},
        Refusal{"pref float A -1e39", "t.hunt:1:14: expected a number within the range of a float"},
        Refusal{"pref float A 1e-999",
                "t.hunt:1:14: expected a number within the range of a float, not '1e-999'"},
        Refusal{"pref float A 0.0001e-60", "t.hunt:1:14: expected a number within the range of a float"},
        Refusal{"pref float A Infinity", "t.hunt:1:14: expected a number within the range of a float"},
        Refusal{"pref float A NaN", "t.hunt:1:14: expected a number within the range of a float"},
        // Quotes and regular expressions.
        Refusal{"start\nexpect log \"abc",
                "t.hunt:2:12: expected a closing \" for the quote that starts here"},
        Refusal{"start\nclick A\"b", "t.hunt:2:8: expected a closing \""},
        Refusal{"start\nexpect log \"a\\qb\"", "t.hunt:2:14: expected \\\" or \\\\ after a backslash"},
        Refusal{"start\nexpect log ~ \"(\"", "t.hunt:2:14: expected a valid regular expression, not '('"},
        Refusal{"start\nexpect record log msg~[z-a]", "t.hunt:2:23: expected a valid regular expression"},
        // Record fields.
        Refusal{"start\nexpect record scene call",
                "t.hunt:2:21: expected FIELD=VALUE or FIELD~REGEX, not 'call'"},
        Refusal{"start\nexpect record scene =x", "t.hunt:2:21: expected FIELD=VALUE"},
        Refusal{"start\nexpect record scene \"a=b\"", "t.hunt:2:21: expected FIELD=VALUE"},
        // The facade's operations, banner clicks, orders and colours.
        Refusal{
            "start\ncall showRVinter x",
            "t.hunt:2:6: expected a game-facing operation of the facade (initZentavo, ShowInterestitial,"},
        Refusal{"start\ncall", "t.hunt:2:6: expected a game-facing operation of the facade ("},
        Refusal{"start\ncall showRVInter", "t.hunt:2:18: expected placeHolderName (a text)"},
        Refusal{
            "start\ncall isRewardedVideoAvailable now",
            "t.hunt:2:31: expected the end of the line (isRewardedVideoAvailable takes no arguments), not "
            "'now'"},
        Refusal{"start\ncall logEvent a b",
                "t.hunt:2:17: expected the end of the line (logEvent takes eventName), not 'b'"},
        Refusal{"start\ncall setAdBreakCallBack yes",
                "t.hunt:2:25: expected runOnlyOnce (true or false), not 'yes'"},
        Refusal{"start\ncall logEventWithIntValueParameter e p 1.5",
                "t.hunt:2:40: expected parameterValue (a whole number), not '1.5'"},
        Refusal{
            "start\ncall initZentavo Middle TopCenter true",
            "t.hunt:2:18: expected AdmobBannerPosition (one of Top, Bottom, TopLeft, TopRight, BottomLeft, "
            "BottomRight, Center), not 'Middle'"},
        Refusal{"start\ncall initZentavo 1 TopCenter true",
                "t.hunt:2:18: expected AdmobBannerPosition (one of"},
        Refusal{"start\nbanner tap", "t.hunt:2:8: expected click, not 'tap'"},
        Refusal{"start\nbanner click popup", "t.hunt:2:14: expected banner or mrec, not 'popup'"},
        Refusal{"start\nexpect order ad call=show",
                "t.hunt:2:27: expected then and a second record pattern (an order needs two)"},
        Refusal{"start\nexpect order then ad", "t.hunt:2:14: expected a record kind"},
        Refusal{"start\nexpect order ad then", "t.hunt:2:22: expected a record kind"},
        Refusal{"start\nexpect order ad then then log", "t.hunt:2:22: expected a record kind"},
        Refusal{"start\nexpect color Timer 1 0", "t.hunt:2:24: expected blue (a number from 0 to 1)"},
        Refusal{"start\nexpect color Timer 255 0 0",
                "t.hunt:2:20: expected red (a number from 0 to 1), not '255'"},
        Refusal{"start\nexpect color Timer 1 0 0 1 1", "t.hunt:2:28: expected the end of the line, not '1'"},
        // Order and game state.
        Refusal{"wait 1", "t.hunt:1:1: expected start before 'wait'"},
        Refusal{"expect quit", "t.hunt:1:1: expected start before 'expect'"},
        Refusal{"start\nseed 3",
                "t.hunt:2:1: expected set-up commands (seed, profile, pref, fps) before start, "
                "which is on line 1"},
        Refusal{"start\n\nstart scene 1",
                "t.hunt:3:1: expected one start only; the application started on line 1"},
        Refusal{"start\nset ModeNo 2",
                "t.hunt:2:5: expected a game-state field (constant.FIELD), not 'ModeNo'"},
        Refusal{"start\nset constant.Nope 2", "t.hunt:2:5: expected a game-state field of this build"},
        Refusal{"start\nexpect state constant.Nope 2",
                "t.hunt:2:14: expected a game-state field of this build"}));

TEST(ParserTest, AnOverLongPatternIsRefusedAtItsPlaceAndShownCut) {
  // 5000 + 1 + 5000 = 10001 bytes, with balanced brackets, so the length is the reason for the
  // refusal and not the syntax.
  const std::string deep = std::string(5000, '(') + "a" + std::string(5000, ')');
  try {
    Parse("start\nexpect log ~ \"" + deep + "\"\n");
    FAIL() << "accepted";
  } catch (const ScriptError& e) {
    // Compares the whole message, unlike the cases above: the pattern is cut to its first 60
    // characters with its full length beside it, so a huge pattern cannot flood the output. Column
    // 14 is the opening quote.
    EXPECT_EQ(std::string(e.what()), "t.hunt:2:14: expected a valid regular expression, not '" +
                                         std::string(60, '(') +
                                         "...' (10001 bytes): it is 10001 bytes long, more than the 1000 a "
                                         "pattern may have");
  }
}

TEST(ParserTest, CollectsOneErrorPerBadLineAndKeepsTheGoodOnes) {
  std::vector<ScriptError> errors;
  const Script s = ParseScript("strat\nwait 1\nwait x y\nexpect \"quit\nmark\n", "t.hunt", ".", {}, &errors);
  ASSERT_EQ(errors.size(), 3u);
  // 30 is the length of the expected text, which leaves out the list of commands that follows.
  EXPECT_EQ(std::string(errors[0].what()).substr(0, 30), "t.hunt:1:1: expected a command");
  EXPECT_EQ(errors[1].line(), 3);  // the first error of a line only
  // Column 6 is the x. The y after it would be an error too, but is not reported.
  EXPECT_EQ(errors[1].column(), 6);
  EXPECT_EQ(errors[2].line(), 4);
  ASSERT_EQ(s.commands.size(), 2u);  // after a broken first line, not "start before 'wait'"
  EXPECT_EQ(s.commands[0].at.line, 2);
  EXPECT_EQ(s.commands[1].at.line, 5);
}

TEST(ParserTest, RefusesOnlyWhatIsWrongInAScriptThatIsOtherwiseFine) {
  // The first error wins; lines before it are fine.
  try {
    Parse("start\nwait 1\nexpect scene 0\nwait x\nwait y\n");
    FAIL();
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 4);
    EXPECT_EQ(e.column(), 6);
  }
}

}  // namespace
}  // namespace hunt::app
