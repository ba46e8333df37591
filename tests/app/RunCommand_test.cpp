// `hunt run` end to end over a small test build: the report and exit status,
// errors found before anything runs, each script's own process and settings,
// crashes, profiles, options and transcripts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Cli.hpp"
#include "app/RunCommand.hpp"
#include "app/TempFolder.hpp"
#include "tests/app/TestWorld.hpp"

namespace hunt::app::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class RunCommandTest : public ::testing::Test {
 protected:
  // Writes a file under the test's folder; returns its path.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder.path() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Path(const std::string& name) const { return (folder.path() / name).string(); }

  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    std::vector<std::string_view> views(args.begin(), args.end());
    return RunScripts(views, out, err, TestWorld(constants));
  }

  TempFolder folder = TempFolder::Make("hunt-run-test-");
  TestConstants constants;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(RunCommandTest, ReportsOneLinePerScriptThenTheTotals) {
  const std::string pass = Write("pass.hunt", "start\nwait 1\nexpect scene Boot\n");
  const std::string fail = Write("fail.hunt", "# fails on line 3\nstart\nexpect scene 1\nwait 1\n");
  EXPECT_EQ(Run({pass, fail, pass}), 1);
  const std::string report = out.str();
  EXPECT_THAT(report, StartsWith("PASS " + pass + "\nFAIL " + fail +
                                 ":3: expect scene 1\n"
                                 "  expected: active scene 1\n"
                                 "  found: active scene 0 \"Boot\"\n"
                                 "  last records:\n"
                                 "    {\"f\":0,"));
  EXPECT_THAT(report, HasSubstr("\nPASS " + pass + "\n2 passed, 1 failed\n"));
  EXPECT_EQ(err.str(), "");

  EXPECT_EQ(Run({pass}), 0);
  EXPECT_EQ(out.str(), "PASS " + pass + "\n1 passed, 0 failed\n");
}

TEST_F(RunCommandTest, ScriptErrorsAreFoundBeforeAnythingRuns) {
  const std::string good = Write("good.hunt", "start\nwait 1\n");
  const std::string bad = Write("bad.hunt", "start\nwait 1\nwait x\n");
  const std::string data = Path("data");
  EXPECT_EQ(Run({good, bad, "--data-dir", data}), 2);
  EXPECT_EQ(err.str(), bad + ":3:6: expected a number of seconds (0 or more), not 'x'\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(data));  // the good script did not run either

  // Fields the build's game state does not have are script errors too.
  const std::string field = Write("field.hunt", "start\nset constant.Nope 1\n");
  EXPECT_EQ(Run({field}), 2);
  EXPECT_THAT(err.str(), HasSubstr(field + ":2:5: expected a game-state field of this build"));
}

TEST_F(RunCommandTest, UnreadableScriptsAreUsageErrors) {
  EXPECT_EQ(Run({Path("missing.hunt")}), 2);
  EXPECT_EQ(err.str(), "hunt run: cannot read script '" + Path("missing.hunt") + "': no such file\n");
  EXPECT_EQ(Run({folder.path().string()}), 2);
  EXPECT_THAT(err.str(), HasSubstr("it is a folder"));
  EXPECT_EQ(out.str(), "");
}

TEST_F(RunCommandTest, OptionsAreChecked) {
  const std::string s = Write("s.hunt", "start\n");
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  for (const Case& c : {
           Case{{}, "hunt run: no script given"},
           Case{{s, "--memory", "--data-dir", "x"}, "hunt run: --data-dir and --memory exclude each other"},
           Case{{s, "--seed", "-1"}, "hunt run: --seed: '-1' is not a whole number of 0 or more"},
           Case{{s, "--fps", "0"}, "hunt run: --fps: '0' is not a number of at least 1"},
           Case{{s, "--fps"}, "hunt run: --fps needs a value"},
           Case{{s, "--fast"}, "hunt run: unknown option '--fast'"},
           Case{{s, "--transcript", Path("no/such/folder/t.jsonl")},
                "hunt run: cannot write the transcript to"},
       }) {
    EXPECT_EQ(Run(c.args), 2) << c.error;
    EXPECT_THAT(err.str(), StartsWith(c.error));
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_THAT(out.str(), StartsWith("usage: hunt run SCRIPT..."));
}

TEST_F(RunCommandTest, EachScriptStartsFromAFreshProcessAndFreshSettings) {
  const std::string first = Write("first.hunt",
                                  "start\nexpect pref Boots 1\nset constant.menuChoice 3\n"
                                  "expect state constant.menuChoice 3\n");
  const std::string second = Write("second.hunt",
                                   "start\nexpect pref Boots 1\nexpect state constant.menuChoice 0\n"
                                   "expect state constant.isGameStart false\n");
  EXPECT_EQ(Run({first, second}), 0) << out.str();
  EXPECT_EQ(constants.menuChoice, 0);  // the runner's own process never ran a script

  // With --data-dir the settings carry over from script to script.
  const std::string counts = Write("counts.hunt", "start\nexpect pref Boots 1\n");
  EXPECT_EQ(Run({counts, counts, "--data-dir", Path("data")}), 1);
  EXPECT_THAT(out.str(), HasSubstr("found: Boots 2 (int)"));
  EXPECT_EQ(Run({counts, counts, "--memory"}), 0);
}

TEST_F(RunCommandTest, ACrashIsThatScriptsFailureWithTheSignalNamed) {
  const std::string crash = Write("crash.hunt", "start\nwait 1\nload-scene Crash\nwait 1\n");
  const std::string pass = Write("pass.hunt", "start\n");
  EXPECT_EQ(Run({crash, pass}), 1);
  // The scene loads at the end of load-scene's frame; its first start, in the wait's first frame, aborts.
  EXPECT_THAT(out.str(), StartsWith("FAIL " + crash + ":4: crashed: SIGABRT (Aborted)\n  last records:\n"));
  EXPECT_THAT(out.str(), HasSubstr("\"call\":\"loaded\",\"index\":2,\"name\":\"Crash\""));
  EXPECT_THAT(out.str(), HasSubstr("PASS " + pass + "\n1 passed, 1 failed\n"));
}

TEST_F(RunCommandTest, ProfilesAreValidatedBeforeTheRunAndFoundBesideTheScript) {
  // The script's own profile is read from the script's folder, wherever the runner runs.
  Write("worlds/late.json", R"({"device":{"start_utc":"2031-02-03T04:05:06Z"}})");
  const std::string late =
      Write("worlds/late.hunt", "profile late.json\nstart\nexpect record scene utc~^2031-02-03\n");
  EXPECT_EQ(Run({late}), 0) << out.str();

  Write("worlds/bad.json", R"({"ad_network":{"formats":{"banner":{"fill":2}}}})");
  const std::string bad = Write("worlds/bad.hunt", "seed 1\nprofile   bad.json\nstart\n");
  EXPECT_EQ(Run({bad}), 2);
  EXPECT_THAT(err.str(), StartsWith(bad + ":2:11: expected a valid profile: "));
  EXPECT_THAT(err.str(), HasSubstr("ad_network.formats.banner.fill"));
  EXPECT_EQ(out.str(), "");

  const std::string plain = Write("plain.hunt", "start\nexpect record scene utc~^2031\n");
  Write("unknown.json", R"({"device":{"colour":"red"}})");
  EXPECT_EQ(Run({plain, "--profile", Path("unknown.json")}), 2);
  EXPECT_THAT(err.str(), StartsWith("hunt run: --profile: "));
  EXPECT_THAT(err.str(), HasSubstr("device.colour"));
  // The command line's profile is a default; the script's own wins.
  EXPECT_EQ(Run({plain, "--profile", Path("worlds/late.json")}), 0) << out.str();
  Write("worlds/early.json", R"({"device":{"start_utc":"2020-01-01T00:00:00Z"}})");
  EXPECT_EQ(Run({late, "--profile", Path("worlds/early.json")}), 0) << out.str();
}

TEST_F(RunCommandTest, TranscriptsAreWholeAndTheSameForTheSameSeedScriptAndProfile) {
  Write("world.json", R"({"device":{"start_utc":"2027-06-01T08:00:00Z"}})");
  const std::string dice = Write("dice.hunt", "profile world.json\nstart\nwait 3\nbackground 10\nwait 1\n");
  const std::string seeded =
      Write("seeded.hunt", "profile world.json\nseed 5\nstart\nwait 3\nbackground 10\nwait 1\n");
  const std::string one = Path("one.jsonl");
  const std::string two = Path("two.jsonl");
  ASSERT_EQ(Run({dice, "--transcript", one}), 0);
  ASSERT_EQ(Run({dice, "--transcript", two}), 0);
  const std::string transcript = ReadFile(one);
  EXPECT_EQ(transcript, ReadFile(two));
  EXPECT_THAT(transcript, HasSubstr("\"msg\":\"ready after 2 s\""));
  EXPECT_THAT(transcript,
              HasSubstr("\"k\":\"scene\",\"call\":\"unload\""));  // the shutdown belongs to the run

  // Several scripts: one file each; the command line's seed is a default a script's seed overrides.
  const std::string many = Path("many.jsonl");
  ASSERT_EQ(Run({dice, seeded, dice, "--seed", "5", "--transcript", many}), 0);
  EXPECT_FALSE(std::filesystem::exists(many));
  EXPECT_EQ(ReadFile(many + ".1"), ReadFile(many + ".2"));
  EXPECT_EQ(ReadFile(many + ".1"), ReadFile(many + ".3"));
  EXPECT_NE(ReadFile(many + ".1"), transcript);  // seed 5 throws other dice than seed 1
  ASSERT_EQ(Run({seeded, "--seed", "1", "--transcript", two}), 0);
  EXPECT_EQ(ReadFile(two), ReadFile(many + ".1"));

  // '-': the last script's transcript alone on stdout, the report on stderr.
  ASSERT_EQ(Run({seeded, dice, "--transcript", "-"}), 0);
  EXPECT_EQ(out.str(), transcript);
  EXPECT_EQ(err.str(), "PASS " + seeded + "\nPASS " + dice + "\n2 passed, 0 failed\n");
}

TEST_F(RunCommandTest, TheCommandLineRunsScriptsAgainstTheBuild) {
  const std::string s =
      Write("build.hunt", "start\nwait 1\nexpect scene 0\nexpect record scene call=loaded index=0\n");
  std::vector<std::string_view> args{"run", s};
  EXPECT_EQ(RunCli(args, out, err), 0) << out.str() << err.str();
  EXPECT_EQ(out.str(), "PASS " + s + "\n1 passed, 0 failed\n");
  std::ostringstream usage;
  std::vector<std::string_view> help{"--help"};
  EXPECT_EQ(RunCli(help, usage, err), 0);
  EXPECT_THAT(usage.str(), HasSubstr("hunt run SCRIPT..."));
}

TEST_F(RunCommandTest, ATranscriptThatCannotBeWrittenFailsTheRun) {
  const std::string s = Write("full.hunt", "start\nwait 1\n");
  struct Case {
    std::vector<std::string_view> args;
    int status;
  };
  const Case cases[] = {
      {{"--seconds", "1", "--memory", "--transcript", "/dev/full"}, 1},
      {{"run", s, "--transcript", "/dev/full"}, 2},
  };
  for (const Case& c : cases) {
    err.str("");
    EXPECT_EQ(RunCli(c.args, out, err), c.status) << c.args[0];
    EXPECT_THAT(err.str(), HasSubstr("cannot write the transcript to '/dev/full'")) << c.args[0];
  }
}

// The whole build, with the outside services answering from their own
// thread: the threads' timing must not reach the transcript.
TEST_F(RunCommandTest, TheBuildsTranscriptIsTheSameEveryTimeWithCallbacksFromAnotherThread) {
  const char* source = std::getenv("HUNT_SOURCE_DIR");
  const std::filesystem::path profile =
      std::filesystem::path(source ? source : ".") / "content/profiles/other_thread.json";
  ASSERT_TRUE(std::filesystem::exists(profile)) << profile;
  const std::string s = Write("menu.hunt", "profile " + profile.string() +
                                               "\nstart\nwait-until scene MainMenu within 30\nwait 20\n"
                                               "background 40\nwait 10\n");
  std::string first;
  for (int run = 0; run < 3; ++run) {
    const std::string transcript = Path("run" + std::to_string(run) + ".jsonl");
    std::vector<std::string_view> args{"run", s, "--transcript", transcript};
    ASSERT_EQ(RunCli(args, out, err), 0) << out.str() << err.str();
    if (run == 0) {
      first = ReadFile(transcript);
      EXPECT_THAT(first, HasSubstr("\"provider\":\"mediation\",\"call\":\"init\""));
    } else {
      EXPECT_EQ(ReadFile(transcript), first) << "run " << run;
    }
  }
}

}  // namespace
}  // namespace hunt::app::test
