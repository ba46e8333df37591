// Running scripts against a fake world: every verb and check passes when the
// world agrees and fails, at its line and for its reason, when it does not;
// waits keep their clocks; marks, input records, quits and reports.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/script/Parser.hpp"
#include "app/script/ScriptRunner.hpp"
#include "tests/app/FakeScriptHost.hpp"

namespace hunt::app::test {
namespace {

using ::testing::HasSubstr;

// Each test gets a new fixture, so objects, preferences and records changed by one script can't
// reach another test. Within a test the host lives on between runs, and a test that counts frames
// from zero assigns a fresh FakeScriptHost first. That also drops the objects, bindings and frame
// hook set up here.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() {
    // The click writes a preference, so a script can prove through "expect pref Clicked 1" that
    // the button's action really ran.
    host.objects["Canvas/Play"] = {true, "Play", true, [this] { host.prefs["Clicked"] = int32_t{1}; }};
    host.objects["Canvas/Locked"] = {true, "Locked", false, {}};
    // Present but inactive, unlike 'Nothing', which no test adds. The checks need both, since a
    // missing object satisfies "expect missing" but not "expect inactive".
    host.objects["Panel"] = {false, "", true, {}};
    host.objects["Score"] = {true, "Score: 120", true, {}};
    host.prefs["Coins"] = int32_t{300};
    host.prefs["Volume"] = 0.5f;
    host.prefs["Name"] = std::string("Ann");
    // The three bound fields have different types, so set and expect are tried against a whole
    // number, a truth value and a fraction.
    host.state.Bind("constant.ModeNo", modeNo);
    host.state.Bind("constant.isGameStart", isGameStart);
    host.state.Bind("constant.zoomValue", zoomValue);
    // An ad is up from the beginning, so "ad watch" can pass without a call to show one. Watching
    // ends it, which is why "ad close" straight after is refused.
    host.adOnScreen = true;
    host.colors["Timer"] = Color(1, 0, 0, 1);
    // The one call with an answer. It leaves a return record, while a call without an entry here
    // leaves none.
    host.answers["isRewardedVideoAvailable"] = true;
    // Gives the scripts two events at known frames. The start command runs frame 1, so
    // "wait-frames 8" stops at frame 9, just short of the analytics record, while "wait 1" ends at
    // frame 61, past both events. Moving either frame number changes which table rows pass.
    host.onFrame = [](FakeScriptHost& h) {
      if (h.times.frame == 10) {
        // The parameters are a list of name and value pairs, and a script reaches into them with
        // param.LevelNo=3.
        h.Record("analytics",
                 {{"event", "level_start"}, {"params", Json::array({Json::array({"LevelNo", 3})})}});
      }
      // Comes after the analytics record, so "analytics then log" holds and "log then analytics"
      // doesn't.
      if (h.times.frame == 30) h.Log("Level 1 ready");
    };
  }

  // Parsing happens before RunScript is entered, so an exception from the parser would escape to
  // the test instead of becoming a RunOutcome.
  RunOutcome Run(std::string_view text) { return RunScript(ParseScript(text, "t.hunt", "."), host); }

  FakeScriptHost host;
  int modeNo = 1;
  bool isGameStart = false;
  // A float that scripts compare with the plain number 20, so a whole number in a check must match
  // a fractional field.
  float zoomValue = 20;
};

struct Case {
  const char* script;
  int failLine;        // 0: passes
  const char* reason;  // a part of the failure's reason
};

// Adds the table row to the fixture, so every row runs in its own newly built world.
class ScriptRunnerCaseTest : public ScriptRunnerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScriptRunnerCaseTest, PassesOrFailsAtItsLineForItsReason) {
  const Case& c = GetParam();
  const RunOutcome o = Run(c.script);
  // A row that should pass has no reason to compare, so it ends here after printing the line,
  // reason and details of an unexpected failure.
  if (c.failLine == 0) {
    EXPECT_TRUE(o.passed) << c.script << "\nfailed at " << o.line << ": " << o.reason << "\n"
                          << ::testing::PrintToString(o.details);
    return;
  }
  // Not an assertion that stops the test: if the script wrongly passes, the line and reason are
  // still compared and shown.
  EXPECT_FALSE(o.passed) << c.script;
  EXPECT_EQ(o.line, c.failLine) << c.script << ": " << o.reason;
  // Only a part has to match, so a row may give the command alone or just the host's words.
  EXPECT_THAT(o.reason, HasSubstr(c.reason)) << c.script;
}

// The commands that act, each with a row that works and, for many, one that is refused. A
// refusal's reason starts with the command as written, then a colon and the cause. The showRVInter
// row also fixes the order of its records: the call, then the completed callback, then the failed
// one. There args.0 picks the first argument.
INSTANTIATE_TEST_SUITE_P(
    Verbs, ScriptRunnerCaseTest,
    ::testing::Values(
        Case{"start\nexpect scene 0", 0, ""}, Case{"start scene GamePlay\nexpect scene 2", 0, ""},
        Case{"start scene 9", 1, "start scene 9: no such scene"},
        Case{"start\nwait 1\nexpect record log msg=\"Level 1 ready\"", 0, ""},
        Case{"start\nwait-frames 5\nexpect no record analytics", 0, ""},
        Case{"start\nwait-frames 8\nexpect record analytics", 3, "expect record analytics"},  // frame 9
        Case{"start\nwait-game 0.5\nexpect log \"Level 1 ready\"", 0, ""},
        Case{"start\nload-scene 1\nexpect scene MainMenu", 0, ""},
        Case{"start\nload-scene Credits", 2, "load-scene Credits: no such scene"},
        Case{"start\nset constant.ModeNo 2\nexpect state constant.ModeNo 2", 0, ""},
        Case{"start\nset constant.ModeNo two", 2, "constant.ModeNo takes a whole number, not 'two'"},
        Case{"start\nset constant.Nope 1", 2, "no game-state field 'constant.Nope'"},
        Case{"start\nclick Canvas/Play\nexpect pref Clicked 1", 0, ""},
        Case{"start\nclick Canvas/Locked", 2, "click Canvas/Locked: the button is not clickable"},
        Case{"start\nclick Nothing", 2, "no object 'Nothing'"},
        Case{"start\npress Fire\nhold key Space\nrelease key Space", 0, ""},
        Case{"start\naxis Horizontal 1 for 0.5\naim Score", 0, ""},
        Case{"start\naim Nothing", 2, "aim Nothing: no object 'Nothing'"},
        Case{"start\nnetwork none\nfocus lost\nfocus gained\nbackground 30\norientation Portrait", 0, ""},
        Case{"start\nad watch", 0, ""},
        Case{"start\nad watch\nad close", 3, "ad close: no full-screen ad is on screen"},
        Case{"start\nmark", 0, ""}, Case{"start\nbanner click", 2, "banner click: no banner is on screen"},
        Case{"start\ncall isRewardedVideoAvailable\nexpect record return name=isRewardedVideoAvailable "
             "value=true",
             0, ""},
        Case{"start\ncall isInterestitialAvailable\nexpect no record return", 0, ""},  // no answer: none
        Case{"start\ncall showRVInter Gameplay\n"
             "expect order call name=showRVInter args.0=Gameplay then callback "
             "callback=rewardedAdCompleted "
             "then callback name=showRVInter callback=rewardedFailedCallback",
             0, ""}));

INSTANTIATE_TEST_SUITE_P(
    Checks, ScriptRunnerCaseTest,
    ::testing::Values(
        Case{"start\nexpect active Score\nexpect inactive Panel", 0, ""},
        Case{"start\nexpect active Panel", 2, "expect active Panel"},
        Case{"start\nexpect inactive Score", 2, "expect inactive Score"},
        Case{"start\nexpect inactive Nothing", 2, "expect inactive Nothing"},  // missing is not inactive
        Case{"start\nexpect exists Panel\nexpect missing Nothing", 0, ""},
        Case{"start\nexpect missing Panel", 2, "expect missing Panel"},
        Case{"start\nexpect text Score \"Score: 120\"\nexpect text Score ~ \"[0-9]+$\"", 0, ""},
        Case{"start\nexpect text Score \"Score: 12\"", 2, "expect text Score"},
        Case{"start\nexpect text Score ~ \"^[0-9]+$\"", 2, "expect text Score ~"},
        Case{"start\nexpect text Nothing x", 2, "no object 'Nothing'"},
        Case{"start\nexpect pref Coins 300\nexpect pref Volume 0.5\nexpect pref Name Ann\nexpect pref X "
             "absent",
             0, ""},
        Case{"start\nexpect pref Coins 250", 2, "expect pref Coins 250"},
        Case{"start\nexpect pref Coins absent", 2, "expect pref Coins absent"},
        Case{"start\nexpect pref Coins \"300\"", 2, "expect pref Coins"},  // quoted: the string "300"
        Case{"start\nexpect state constant.isGameStart false\nexpect state constant.zoomValue 20", 0, ""},
        Case{"start\nexpect state constant.ModeNo 2", 2, "expect state constant.ModeNo 2"},
        Case{"start\nexpect state constant.Nope 2", 2, "no game-state field"},
        Case{"start\nexpect scene Startup", 0, ""}, Case{"start\nexpect scene 1", 2, "expect scene 1"},
        Case{"start\nexpect timescale 1\nexpect timescale 1.0", 0, ""},
        Case{"start\nexpect timescale 0.0001", 2, "expect timescale 0.0001"},
        Case{"start\nwait 1\nexpect record analytics event=level_start param.LevelNo=3", 0, ""},
        Case{"start\nwait 1\nexpect record analytics param.LevelNo=4", 3,
             "expect record analytics param.LevelNo=4"},
        Case{"start\nexpect no record analytics\nwait 1\nexpect no record analytics", 4, "expect no record"},
        Case{"start\nwait 1\nexpect count 1 record analytics\nexpect count 0 record scene call=unloaded", 0,
             ""},
        Case{"start\nwait 1\nexpect count 2 record analytics", 3, "expect count 2 record analytics"},
        Case{"start\nwait 1\nexpect log \"Level 1 ready\"\nexpect log ~ \"^Level\"\nexpect no log Ready", 0,
             ""},
        Case{"start\nwait 1\nexpect log \"Level 1\"", 3, "expect log \"Level 1\""},
        Case{"start\nwait 1\nexpect no log \"Level 1 ready\"", 3, "expect no log"},
        Case{"start\nwait 1\nexpect no log ~ ready$", 3, "expect no log ~"},
        Case{"start\nexpect quit", 2, "expect quit"},
        // Order: each pattern matched by a later record than the one before.
        Case{"start\nwait 1\nexpect order scene then analytics event=level_start then log msg=\"Level 1 "
             "ready\"",
             0, ""},
        Case{"start\nwait 1\nexpect order log then analytics", 3, "expect order log then analytics"},
        Case{"start\nwait 1\nmark\nexpect order scene then log", 4, "expect order scene then log"},
        Case{"start\nwait 1\nexpect order log then log", 3, "expect order"},  // one line cannot serve twice
        Case{"start\nwait-until order analytics then log within 1", 0, ""},
        // Colour: each channel within half an 8-bit step; alpha only when given.
        Case{"start\nexpect color Timer 1 0 0\nexpect color Timer 0.999 0.0019 0 1", 0, ""},
        Case{"start\nexpect color Timer 0.99 0 0", 2, "expect color Timer 0.99 0 0"},
        Case{"start\nexpect color Timer 1 0 0 0.5", 2, "expect color Timer 1 0 0 0.5"},
        Case{"start\nexpect color Score 1 1 1", 2, "expect color Score 1 1 1: 'Score' has no text or image"},
        // wait-until takes any check.
        Case{"start\nwait-until log \"Level 1 ready\"\nexpect count 1 record log", 0, ""},
        Case{"start\nwait-until record analytics within 0.1", 2, "(not within 0.1 s)"},
        Case{"start\nwait-until text Nothing x", 2, "no object 'Nothing'"},
        Case{"start\nwait-until active Score within 0", 0, ""}));

TEST_F(ScriptRunnerTest, WaitsCountTheirOwnClocks) {
  ASSERT_TRUE(Run("start\nwait 1\n").passed);
  EXPECT_EQ(host.times.frame, 61u);  // start's frame, then 60

  // The frame count must begin again at zero, or the frames of the last script would add to the
  // next expectation.
  host = FakeScriptHost{};
  host.timeScale = 0.5f;
  ASSERT_TRUE(Run("start\nwait-game 1\n").passed);
  // At half speed one second of game time takes two real seconds: 120 frames, plus the one of
  // start.
  EXPECT_EQ(host.times.frame, 121u);

  host = FakeScriptHost{};
  host.fps = 30;
  // wait-frames ignores the frame rate: 1 frame for start and 7 for the wait, whether they last
  // 1/30 or 1/60 s.
  ASSERT_TRUE(Run("fps 30\nstart\nwait-frames 7\n").passed);
  EXPECT_EQ(host.times.frame, 8u);

  host = FakeScriptHost{};
  // With the game clock stopped, wait-game could never end by itself. The limit on real time is
  // what turns it into a failure.
  host.timeScale = 0;
  const RunOutcome frozen = Run("start\nwait-game 1\n");
  EXPECT_THAT(frozen.reason, HasSubstr("1 s of game time did not pass within 3600 s of real time"));
  // A tolerance is needed because the clock also holds start's own frame and moves in whole
  // frames.
  EXPECT_NEAR(host.times.unscaledTime, 3600, 0.1);
}

TEST_F(ScriptRunnerTest, WaitUntilStopsAtTheFrameItHoldsAndRunsNoneWhenItAlreadyDoes) {
  ASSERT_TRUE(Run("start\nwait-until log \"Level 1 ready\"\n").passed);
  // The condition is tested after each frame, so the wait ends on the very frame that writes the
  // line and not one later.
  EXPECT_EQ(host.times.frame, 30u);
  host = FakeScriptHost{};
  // Scene 0 is already loaded, so the condition has to be tested before the first frame is run.
  ASSERT_TRUE(Run("start\nwait-until scene 0\n").passed);
  EXPECT_EQ(host.times.frame, 1u);  // start's frame only
}

// The fixture already holds Coins 300 and Name Ann. Finding 10 and Bo shows that the script's
// preferences replace what the host had.
TEST_F(ScriptRunnerTest, SetUpReachesTheHostBeforeStart) {
  ASSERT_TRUE(
      Run("seed 42\nfps 30\npref int Coins 10\npref string Name Bo\nstart\nexpect pref Coins 10\n").passed);
  EXPECT_EQ(host.seed, 42u);
  EXPECT_EQ(host.fps, 30);
  // std::get throws if the preference was stored as another type, so this checks the kind as well
  // as the value.
  EXPECT_EQ(std::get<std::string>(host.prefs["Name"]), "Bo");
}

TEST_F(ScriptRunnerTest, InputCommandsRecordWhatTheScriptDidBeforeTheyAct) {
  ASSERT_TRUE(Run("start\nclick Canvas/Play\npress Fire\nhold key Space\nrelease key Space\n"
                  "axis Horizontal -1 for 0.5\naim Score\nnetwork none\n")
                  .passed);
  // Keeps only the input records, without the frame and kind, so the comparison doesn't depend on
  // when each command ran.
  std::vector<std::string> inputs;
  for (const Json& r : host.records) {
    if (r["k"] == "input") {
      // A copy, because the host's own records must stay whole while fields are removed.
      Json fields = r;
      fields.erase("f");
      fields.erase("k");
      inputs.push_back(DumpJson(fields));
    }
  }
  // The text is compared exactly, so the order of the fields counts too. Seven commands follow
  // start but only six records are expected: "network none" changes the device and is no player
  // input.
  EXPECT_EQ(inputs, (std::vector<std::string>{
                        R"({"call":"click","path":"Canvas/Play"})", R"({"call":"press","name":"Fire"})",
                        R"({"call":"hold","key":"Space"})", R"({"call":"release","key":"Space"})",
                        R"({"call":"axis","name":"Horizontal","value":-1.0,"for":0.5})",
                        R"({"call":"aim","path":"Score"})"}));
  // The host did receive all seven, in script order, including the network change.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"click Canvas/Play", "press Fire", "hold key Space",
                                                  "release key Space", "axis Horizontal -1 for 0.5",
                                                  "aim Score", "network none"}));
}

TEST_F(ScriptRunnerTest, ACallRecordsItsArgumentsItsAnswerAndTheCallbacksItHandsOver) {
  host.bannerOnScreen = true;
  // The quoted name stays one argument despite its space, and the bare words true and false become
  // JSON booleans instead of strings.
  ASSERT_TRUE(Run("start\nbanner click\nbanner click mrec\ncall ShowBanner \"MainMenu Banner\" Banner Top "
                  "BottomCenter true false\ncall isRewardedVideoAvailable\ncall setAdBreakCallBack false\n")
                  .passed);
  std::vector<std::string> records;
  for (const Json& r : host.records) {
    // start leaves scene records of its own, which would shift the list compared below.
    if (r["k"] == "scene") continue;
    Json fields = r;
    fields.erase("f");
    records.push_back(DumpJson(fields));
  }
  // Banner clicks leave no record here. Each call is recorded first, then its answer if the host
  // has one, then any callback it hands over.
  EXPECT_EQ(
      records,
      (std::vector<std::string>{
          R"({"k":"call","name":"ShowBanner","args":["MainMenu Banner","Banner","Top","BottomCenter",true,false]})",
          R"({"k":"call","name":"isRewardedVideoAvailable","args":[]})",
          R"({"k":"return","name":"isRewardedVideoAvailable","value":true})",
          R"({"k":"call","name":"setAdBreakCallBack","args":[false]})",
          R"({"k":"callback","name":"setAdBreakCallBack","callback":"YourAdBreakFuntion"})"}));
  // A click that names no banner goes to the host as "banner", the default.
  EXPECT_EQ(host.calls[0], "banner click banner");
  EXPECT_EQ(host.calls[1], "banner click mrec");
  EXPECT_EQ(host.calls[2], R"(call ShowBanner ["MainMenu Banner","Banner","Top","BottomCenter",true,false])");
  // Refusals are keyed by the command's verb, and the host's words follow the command in the
  // reason.
  host.refusals = {{"call", "no facade in the loaded scenes"}};
  EXPECT_EQ(Run("start\ncall hideBanner\n").reason, "call hideBanner: no facade in the loaded scenes");
}

TEST_F(ScriptRunnerTest, AFailedOrderTellsHowFarItGotAndWhatCameOutOfOrder) {
  // The scene record is at frame 0, the log line at 30 and the analytics record at 10. The first
  // two match in turn, but nothing from analytics comes after frame 30.
  const RunOutcome o = Run("start\nwait 1\nexpect order scene then log then analytics\n");
  // Stops here if the script passed, because the lines below index into the details.
  ASSERT_FALSE(o.passed);
  EXPECT_EQ(o.details[0], "expected: records in this order since the start: scene, then log, then analytics");
  EXPECT_EQ(o.details[1], "found: no record analytics after the record for log");
  EXPECT_THAT(o.details[2], HasSubstr("in order: {\"f\":0,\"k\":\"scene\""));
  EXPECT_THAT(o.details[3], HasSubstr("in order: {\"f\":30,\"k\":\"log\""));
  EXPECT_THAT(o.details[4], HasSubstr("out of order, before it: {\"f\":10,\"k\":\"analytics\""));
  // All four channels are given, so alpha is part of what is expected and printed. Timer is opaque
  // red, so red and green differ.
  const RunOutcome red = Run("start\nexpect color Timer 0 1 0 1\n");
  EXPECT_EQ(red.details[0], "expected: 'Timer' coloured 0 1 0 1");
  EXPECT_EQ(red.details[1], "found: 1 0 0 1");
}

TEST_F(ScriptRunnerTest, HostRefusalsFailTheCommand) {
  // One refusal for an input and one for a device change: both must come back in the same form,
  // command first.
  host.refusals = {{"press", "no button 'Jump'"}, {"network", "no device"}};
  EXPECT_EQ(Run("start\npress Jump\n").reason, "press Jump: no button 'Jump'");
  EXPECT_EQ(Run("start\nnetwork wifi\n").reason, "network wifi: no device");
}

TEST_F(ScriptRunnerTest, MarkHidesEarlierRecordsAndLogLines) {
  // Both events fall within the wait, before the mark, so the two "no" checks pass only because
  // the mark hides them.
  EXPECT_TRUE(
      Run("start\nwait 1\nmark\nexpect no log \"Level 1 ready\"\nexpect no record analytics\n").passed);
  // The opposite view of the same rule: a positive check can't be met by a line from before the
  // mark.
  const RunOutcome o = Run("start\nwait 1\nmark\nexpect log \"Level 1 ready\"\n");
  EXPECT_EQ(o.line, 4);
  // The wording follows the starting point: "since the mark" here, "since the start" in scripts
  // without one.
  EXPECT_THAT(o.details, ::testing::Contains("expected: a log line \"Level 1 ready\" since the mark"));
}

TEST_F(ScriptRunnerTest, AFailedCheckReportsExpectedFoundAndTheLastTenRecords) {
  // Logged before the script runs, yet still counted by a check "since the start", as that covers
  // every record when there is no mark.
  for (int i = 0; i < 15; ++i) host.Log("line " + std::to_string(i));
  const RunOutcome o = Run("start\nexpect record log msg=\"line 99\"\n");
  ASSERT_FALSE(o.passed);
  EXPECT_EQ(o.reason, "expect record log msg=\"line 99\"");
  // At least the expected and found lines, the "last records:" heading and ten records: 2 + 1 + 10
  // = 13.
  ASSERT_GE(o.details.size(), 13u);
  EXPECT_EQ(o.details[0], "expected: a record log msg=\"line 99\" since the start");
  // The fixture's own log line isn't due until frame 30 and start runs a single frame, so the
  // count stays at 15.
  EXPECT_EQ(o.details[1], "found: 0 matching, among 15 'log' records");
  // The nearest records of the kind, then the last ten of any kind.
  EXPECT_EQ(o.details[2], "the last 'log' records:");
  // Found by its text, because the number of lines in the block before it isn't fixed by this
  // test.
  const auto heading = std::find(o.details.begin(), o.details.end(), "last records:");
  ASSERT_NE(heading, o.details.end());
  // The heading and exactly ten records, with nothing after them.
  ASSERT_EQ(o.details.end() - heading, 11);
  EXPECT_THAT(*(heading + 1), HasSubstr("line 6"));
  EXPECT_THAT(o.details.back(), HasSubstr("\"k\":\"scene\""));
}

TEST_F(ScriptRunnerTest, AQuitMustBeChecked) {
  // The application asks to quit during frame 20.
  auto run = [this](std::string_view script) {
    // Every script needs a new host, or the quit request and frame count of the last one would
    // carry over.
    host = FakeScriptHost{};
    host.onFrame = [](FakeScriptHost& h) {
      if (h.times.frame == 20) h.quitRequested = true;
    };
    return Run(script);
  };
  // Checked, by expect or by wait-until.
  EXPECT_TRUE(run("start\nwait 1\nexpect quit\n").passed);
  // wait-until counts as a check of the quit just as expect does.
  EXPECT_TRUE(run("start\nwait-until quit\n").passed);
  // Not checked: the script fails at the command during which it happened.
  RunOutcome o = run("start\nwait-frames 5\nwait 1\nwait 1\n");
  EXPECT_FALSE(o.passed);
  EXPECT_EQ(o.line, 3);
  EXPECT_EQ(o.reason, "application quit");
  // Waits end once no frames come.
  EXPECT_EQ(host.times.frame, 20u);
  // A later failing check names the quit.
  o = run("start\nwait 1\nexpect scene 1\n");
  EXPECT_EQ(o.line, 3);
  // The note keeps the quit visible when another failure is the reported one.
  EXPECT_THAT(o.details, ::testing::Contains("note: the application asked to quit during line 2"));
  // Waiting for something else fails at once rather than after its limit.
  o = run("start\nwait-until log never\n");
  EXPECT_EQ(o.line, 2);
  EXPECT_THAT(o.reason, HasSubstr("(the application quit first)"));
  // Frame 20 is about a third of a second at 60 frames a second, far from any waiting limit.
  EXPECT_LT(host.times.unscaledTime, 1);
}

TEST_F(ScriptRunnerTest, ExceptionsFromTheWorldFailTheCommand) {
  host.onFrame = [](FakeScriptHost& h) {
    if (h.times.frame == 3) throw std::runtime_error("bad level data");
  };
  const RunOutcome o = Run("start\nwait 1\n");
  EXPECT_EQ(o.line, 2);
  // The exception is caught by the runner and its text put after the command and "error:", so a
  // fault in the world reads like any other failure.
  EXPECT_EQ(o.reason, "wait 1: error: bad level data");
}

TEST_F(ScriptRunnerTest, TellsTheLineOfEachCommandBeforeItRuns) {
  std::vector<int> lines;
  // The third argument is called with a line number for each command, set-up commands included.
  RunScript(ParseScript("# set-up\nseed 3\n\nstart\nwait 1\n", "t.hunt", "."), host,
            [&](int line) { lines.push_back(line); });
  EXPECT_EQ(lines, (std::vector<int>{2, 4, 5}));
}

}  // namespace
}  // namespace hunt::app::test
