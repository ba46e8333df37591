// `hunt run` end to end over a small test build: the report and exit status,
// errors found before anything runs, each script's own process and settings,
// crashes, profiles, options and transcripts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "app/Cli.hpp"
#include "app/RunCommand.hpp"
#include "app/ScriptProcess.hpp"
#include "app/TempFolder.hpp"
#include "tests/app/TestWorld.hpp"

namespace hunt::app::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Opened as binary so that comparisons and hashes see the exact bytes. A file that cannot be
// opened gives an empty string, not an error, so two missing files would compare equal; the
// callers assert the run's status first.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// 64-bit FNV-1a, as 16 hexadecimal digits: a short name for a transcript's exact bytes.
std::string Fnv1a(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325;
  for (const char c : bytes) {
    // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed: 0xC3
    // would otherwise enter as 0xFFFFFFFFFFFFFFC3 and change the upper bits.
    hash ^= static_cast<unsigned char>(c);
    // Unsigned overflow wraps modulo 2^64, as the hash requires. The xor must come before this
    // multiplication; the other order is plain FNV-1 and gives other values.
    hash *= 0x100000001b3;
  }
  std::ostringstream text;
  // Padding keeps the name at 16 digits: a hash of 0xab prints as 00000000000000ab. setw lasts for
  // one output, so it has to stand with the hash.
  text << std::hex << std::setw(16) << std::setfill('0') << hash;
  return text.str();
}

// Without HUNT_SOURCE_DIR the tests that read files of the source tree have to run from its root.
std::filesystem::path SourceDir() {
  const char* source = std::getenv("HUNT_SOURCE_DIR");
  return source ? source : ".";
}

// Gives each test its own folder, constants and streams. Run drives RunScripts over the small test
// world and clears both streams first; tests that call RunCli go through the command line instead
// and must clear the streams themselves, since RunCli's output is added to what is there.
class RunCommandTest : public ::testing::Test {
 protected:
  // Writes a file under the test's folder; returns its path.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder.path() / name;
    // Lets a name carry folders, such as "worlds/late.json".
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when a run
    // opens it. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Path(const std::string& name) const { return (folder.path() / name).string(); }

  int Run(std::vector<std::string> args) {
    // After each call the streams hold that run's output alone, so a test that needs an earlier
    // report must copy it first.
    out.str("");
    err.str("");
    // The views point into args, which is a copy owned by this call and outlives RunScripts.
    std::vector<std::string_view> views(args.begin(), args.end());
    // The status seen by the tests is 0 when all scripts pass, 1 when a script fails and 2 when
    // the options or scripts are refused before the run.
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
  // A failure does not stop the scripts after it, and a script named twice is run, reported and
  // counted twice.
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
  // The faulty script comes second, so a runner that checked scripts one by one would already have
  // run the good one and created the data folder.
  EXPECT_EQ(Run({good, bad, "--data-dir", data}), 2);
  // Line and column count from 1: in "wait x" the x is at column 6.
  EXPECT_EQ(err.str(), bad + ":3:6: expected a number of seconds from 0 to 86400, not 'x'\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(data));  // the good script did not run either

  // Every script's every error, in one pass; the scripts without any do not run either.
  const std::string worse = Write("worse.hunt", "strat\nwait 1\nwait x\nexpect sceen 1\nprofile nope.json\n");
  EXPECT_EQ(Run({bad, good, Path("missing.hunt"), worse, "--data-dir", data}), 2);
  // Errors follow the order of the command line, with the unreadable file in its place between the
  // two faulty scripts; the good script adds nothing.
  EXPECT_THAT(err.str(),
              StartsWith(bad + ":3:6: expected a number of seconds from 0 to 86400, not 'x'\n" +
                         "hunt run: cannot read script '" + Path("missing.hunt") + "': no such file\n" +
                         worse + ":1:1: expected a command (seed, profile, pref, fps, start, "));
  EXPECT_THAT(err.str(), HasSubstr("\n" + worse + ":3:6: expected a number of seconds"));
  EXPECT_THAT(err.str(), HasSubstr("\n" + worse + ":4:8: expected a check"));
  EXPECT_THAT(err.str(), HasSubstr("\n" + worse + ":5:9: expected a valid profile: "));
  EXPECT_THAT(err.str(), Not(HasSubstr(":2:1: expected start")));  // the broken first line may be the start
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(data));

  // A script of errors shows the first twenty and counts the rest.
  std::string many = "start\n";
  for (int i = 0; i < 25; ++i) many += "wait x\n";
  const std::string noisy = Write("noisy.hunt", many);
  EXPECT_EQ(Run({noisy}), 2);
  EXPECT_THAT(err.str(), HasSubstr(noisy + ":21:6: expected a number"));
  EXPECT_THAT(err.str(), Not(HasSubstr(noisy + ":22:6:")));
  EXPECT_THAT(err.str(), ::testing::EndsWith(noisy + ": 5 more errors not shown\n"));

  // Fields the build's game state does not have are script errors too.
  const std::string field = Write("field.hunt", "start\nset constant.Nope 1\n");
  EXPECT_EQ(Run({field}), 2);
  // Column 5 is where the field name begins, after "set ".
  EXPECT_THAT(err.str(), HasSubstr(field + ":2:5: expected a game-state field of this build"));
}

TEST_F(RunCommandTest, UnreadableScriptsAreUsageErrors) {
  EXPECT_EQ(Run({Path("missing.hunt")}), 2);
  EXPECT_EQ(err.str(), "hunt run: cannot read script '" + Path("missing.hunt") + "': no such file\n");
  // A folder exists but cannot be read as a script, so it gets a message of its own rather than
  // "no such file".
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
  // Bad values, missing values, unknown options and clashes all give status 2. The numbers include
  // forms that parse as a double but lie outside the range, such as 1e300 and NaN.
  for (const Case& c : {
           Case{{}, "hunt run: no script given"},
           Case{{s, "--memory", "--data-dir", "x"}, "hunt run: --data-dir and --memory exclude each other"},
           Case{{s, "--seed", "-1"}, "hunt run: --seed: '-1' is not a whole number of 0 or more"},
           Case{{s, "--fps", "0"}, "hunt run: --fps: '0' is not a number from 1 to 1000"},
           Case{{s, "--fps", "1e300"}, "hunt run: --fps: '1e300' is not a number from 1 to 1000"},
           Case{{s, "--fps", "NaN"}, "hunt run: --fps: 'NaN' is not a number from 1 to 1000"},
           Case{{s, "--timeout", "0"},
                "hunt run: --timeout: '0' is not a number of seconds above 0 and at most 86400"},
           Case{{s, "--timeout", "1e9"}, "hunt run: --timeout: '1e9' is not a number of seconds above 0"},
           Case{{s, "--timeout", "soon"}, "hunt run: --timeout: 'soon' is not a number of seconds above 0"},
           Case{{s, "--timeout"}, "hunt run: --timeout needs a value"},
           Case{{s, "--fps"}, "hunt run: --fps needs a value"},
           Case{{s, "--fast"}, "hunt run: unknown option '--fast'"},
           Case{{s, "--transcript", Path("no/such/folder/t.jsonl")},
                "hunt run: cannot write the transcript to"},
       }) {
    EXPECT_EQ(Run(c.args), 2) << c.error;
    // A prefix is compared because some rows stop short of the full message: the '1e9' row leaves
    // out the upper limit, and the transcript row leaves out the path and reason.
    EXPECT_THAT(err.str(), StartsWith(c.error));
  }
  // Help is a success and needs no script, although an empty command line is an error.
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_THAT(out.str(), StartsWith("usage: hunt run SCRIPT..."));
}

TEST_F(RunCommandTest, EachScriptStartsFromAFreshProcessAndFreshSettings) {
  const std::string first = Write("first.hunt",
                                  "start\nexpect pref Boots 1\nset constant.menuChoice 3\n"
                                  "expect state constant.menuChoice 3\n");
  // Run after the first script, this one would see menuChoice 3 and Boots 2 if anything carried
  // over.
  const std::string second = Write("second.hunt",
                                   "start\nexpect pref Boots 1\nexpect state constant.menuChoice 0\n"
                                   "expect state constant.isGameStart false\n");
  EXPECT_EQ(Run({first, second}), 0) << out.str();
  // Scripts write to their own process's copy of the constants, so the fixture's copy must still
  // hold its first value.
  EXPECT_EQ(constants.menuChoice, 0);  // the runner's own process never ran a script

  // With --data-dir the settings carry over from script to script.
  const std::string counts = Write("counts.hunt", "start\nexpect pref Boots 1\n");
  // The second run finds the settings the first one left, so Boots is 2 where the script expects 1
  // and the whole run gives status 1.
  EXPECT_EQ(Run({counts, counts, "--data-dir", Path("data")}), 1);
  EXPECT_THAT(out.str(), HasSubstr("found: Boots 2 (int)"));
  // With --memory the same pair passes, because each script begins with empty settings again.
  EXPECT_EQ(Run({counts, counts, "--memory"}), 0);
}

TEST_F(RunCommandTest, AScriptPastItsWallTimeFailsAtItsLineAndItsProcessIsKilled) {
  // A whole day at 1000 frames per second: far longer than the limit.
  const std::string slow = Write("slow.hunt", "fps 1000\nstart\nwait 1\nwait 86400\nwait 1\n");
  const std::string pass = Write("pass.hunt", "start\n");
  // The wait asks for 86400 x 1000 = 86.4 million frames, while the limit is half a second of real
  // time. The limit is wall time, not game time, so the script's clock cannot use it up.
  EXPECT_EQ(Run({slow, pass, "--timeout", "0.5"}), 1);
  EXPECT_THAT(out.str(),
              StartsWith("FAIL " + slow +
                         ":4: timed out: still running after 0.5 s of wall time (--timeout), on this "
                         "line; the script's process was killed\n  last records:\n"));
  // The limit applies to the slow script alone; the next one still runs and passes.
  EXPECT_THAT(out.str(), HasSubstr("PASS " + pass + "\n1 passed, 1 failed\n"));
}

// The folders in `tmp` whose names start with `prefix`.
std::vector<std::string> FoldersIn(const std::filesystem::path& tmp, const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(tmp)) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test that does not scan the name.
    if (name.rfind(prefix, 0) == 0) found.push_back(name);
  }
  return found;
}

TEST_F(RunCommandTest, AnInterruptedRunRemovesItsTemporaryFolderAndTheNextRemovesAKilledOnes) {
  const std::string slow = Write("slow.hunt", "fps 1000\nstart\nwait 86400\n");
  const std::filesystem::path tmp = folder.path() / "tmp";
  // Must exist before FoldersIn looks at it, since directory_iterator throws for a missing folder.
  std::filesystem::create_directories(tmp);
  // Starts `hunt run slow.hunt` in a process of its own, temporary folders in
  // tmp; returns once the script's folder is there.
  auto start = [&]() -> pid_t {
    // A real process is needed because the test ends it with signals. The child sets TMPDIR in its
    // own environment only and leaves through _exit, so it does not go on into the rest of the
    // tests.
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("TMPDIR", tmp.c_str(), 1);
      std::ostringstream o, e;
      std::vector<std::string_view> args{slow};
      ::_exit(RunScripts(args, o, e, TestWorld(constants)));
    }
    // The folder's name carries the runner's process id, so the wait looks for this run's folder
    // and not for one left by another.
    const std::string mine = "hunt-run-" + std::to_string(pid) + "-";
    // Polls every 10 ms for at most 1000 rounds, about 10 s. Signalling earlier could hit the run
    // before there is a folder to clean up.
    for (int i = 0; i < 1000 && FoldersIn(tmp, mine).empty(); ++i) ::usleep(10000);
    // An EXPECT, not an ASSERT: the lambda returns a value, and the caller still needs the pid to
    // end and reap the child.
    EXPECT_EQ(FoldersIn(tmp, mine).size(), 1u);
    return pid;
  };
  for (const int signal : {SIGINT, SIGTERM}) {
    const pid_t pid = start();
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The run must die of the signal itself after cleaning up, not exit with a status of its own,
    // so that whoever started it can see it was interrupted.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << SignalName(signal) << " " << status;
    EXPECT_THAT(FoldersIn(tmp, "hunt-run-"), ::testing::IsEmpty()) << SignalName(signal);
  }
  // Killed outright, a run cannot clean up: the next run does.
  const pid_t killed = start();
  ::kill(killed, SIGKILL);
  ::waitpid(killed, nullptr, 0);
  // Confirms that the killed run did leave its folder; otherwise the check after the next run
  // would prove nothing.
  ASSERT_EQ(FoldersIn(tmp, "hunt-run-").size(), 1u);
  ::setenv("TMPDIR", tmp.c_str(), 1);
  // The status is kept so that TMPDIR can be unset before anything is checked, and later tests get
  // the usual temporary folder.
  const int status = Run({Write("quick.hunt", "start\n")});
  ::unsetenv("TMPDIR");
  EXPECT_EQ(status, 0) << out.str();
  EXPECT_THAT(FoldersIn(tmp, "hunt-run-"), ::testing::IsEmpty());
}

TEST_F(RunCommandTest, ACrashIsThatScriptsFailureWithTheSignalNamed) {
  const std::string crash = Write("crash.hunt", "start\nwait 1\nload-scene Crash\nwait 1\n");
  const std::string pass = Write("pass.hunt", "start\n");
  // The crash takes down the script's process, not the runner, which goes on to the passing script
  // and the totals.
  EXPECT_EQ(Run({crash, pass}), 1);
  // The scene loads at the end of load-scene's frame; its first start, in the wait's first frame, aborts.
  EXPECT_THAT(out.str(), StartsWith("FAIL " + crash + ":4: crashed: SIGABRT (Aborted)\n  last records:\n"));
  // The record of the load was written before the abort, so records must reach the runner while
  // the script is running, not at its end.
  EXPECT_THAT(out.str(), HasSubstr("\"call\":\"loaded\",\"index\":2,\"name\":\"Crash\""));
  EXPECT_THAT(out.str(), HasSubstr("PASS " + pass + "\n1 passed, 1 failed\n"));
}

TEST_F(RunCommandTest, ProfilesAreValidatedBeforeTheRunAndFoundBesideTheScript) {
  // The script's own profile is read from the script's folder, wherever the runner runs.
  Write("worlds/late.json", R"({"device":{"start_utc":"2031-02-03T04:05:06Z"}})");
  // The profile is named without its folder, so it is found only if the path is resolved against
  // worlds/, where the script lies.
  const std::string late =
      Write("worlds/late.hunt", "profile late.json\nstart\nexpect record scene utc~^2031-02-03\n");
  EXPECT_EQ(Run({late}), 0) << out.str();

  Write("worlds/bad.json", R"({"ad_network":{"formats":{"banner":{"fill":2}}}})");
  const std::string bad = Write("worlds/bad.hunt", "seed 1\nprofile   bad.json\nstart\n");
  EXPECT_EQ(Run({bad}), 2);
  // Column 11 is the file name: seven letters of "profile" and three spaces come before it. The
  // message then gives the path of the faulty field inside the JSON.
  EXPECT_THAT(err.str(), StartsWith(bad + ":2:11: expected a valid profile: "));
  EXPECT_THAT(err.str(), HasSubstr("ad_network.formats.banner.fill"));
  EXPECT_EQ(out.str(), "");

  // Every fault of the JSON text is a script error with its place, never a crash.
  for (const auto& [text, place] : {std::pair{R"({"consent": {"latency": 1e999}})",
                                              "1:25: the number 1e999 is beyond the range of a double"},
                                    std::pair{"{\"store\": {},\n \"store\": {}}",
                                              "2:2: the key \"store\" is given twice in one object"}}) {
    // Replaces the profile that bad.hunt names, so one script serves for each fault.
    Write("worlds/bad.json", text);
    EXPECT_EQ(Run({bad}), 2) << text;
    EXPECT_THAT(err.str(), StartsWith(bad + ":2:11: expected a valid profile: " + Path("worlds/bad.json") +
                                      ": " + place));
  }

  const std::string plain = Write("plain.hunt", "start\nexpect record scene utc~^2031\n");
  Write("unknown.json", R"({"device":{"colour":"red"}})");
  // A fault in the command line's profile is reported under the option's name, with no script
  // position, because no script named it.
  EXPECT_EQ(Run({plain, "--profile", Path("unknown.json")}), 2);
  EXPECT_THAT(err.str(), StartsWith("hunt run: --profile: "));
  EXPECT_THAT(err.str(), HasSubstr("device.colour"));
  // The command line's profile is a default; the script's own wins.
  EXPECT_EQ(Run({plain, "--profile", Path("worlds/late.json")}), 0) << out.str();
  Write("worlds/early.json", R"({"device":{"start_utc":"2020-01-01T00:00:00Z"}})");
  // The late script expects 2031, so it would fail if the command line's 2020 start won over its
  // own profile.
  EXPECT_EQ(Run({late, "--profile", Path("worlds/early.json")}), 0) << out.str();
}

TEST_F(RunCommandTest, TranscriptsAreWholeAndTheSameForTheSameSeedScriptAndProfile) {
  Write("world.json", R"({"device":{"start_utc":"2027-06-01T08:00:00Z"}})");
  // The same commands as in seeded.hunt but without a seed line, so the two differ in nothing but
  // where the seed comes from.
  const std::string dice = Write("dice.hunt", "profile world.json\nstart\nwait 3\nbackground 10\nwait 1\n");
  const std::string seeded =
      Write("seeded.hunt", "profile world.json\nseed 5\nstart\nwait 3\nbackground 10\nwait 1\n");
  const std::string one = Path("one.jsonl");
  const std::string two = Path("two.jsonl");
  ASSERT_EQ(Run({dice, "--transcript", one}), 0);
  ASSERT_EQ(Run({dice, "--transcript", two}), 0);
  const std::string transcript = ReadFile(one);
  // Equal bytes alone could also mean two empty files; the two checks that follow show that the
  // transcript has real content, up to the shutdown.
  EXPECT_EQ(transcript, ReadFile(two));
  EXPECT_THAT(transcript, HasSubstr("\"msg\":\"ready after 2 s\""));
  EXPECT_THAT(transcript,
              HasSubstr("\"k\":\"scene\",\"call\":\"unload\""));  // the shutdown belongs to the run

  // Several scripts: one file each; the command line's seed is a default a script's seed overrides.
  const std::string many = Path("many.jsonl");
  // The option gives dice.hunt seed 5, the same seed that seeded.hunt sets itself, so all three
  // transcripts must match.
  ASSERT_EQ(Run({dice, seeded, dice, "--seed", "5", "--transcript", many}), 0);
  // With several scripts the given name is just a stem: the files are many.jsonl.1 to .3, and none
  // has the bare name.
  EXPECT_FALSE(std::filesystem::exists(many));
  EXPECT_EQ(ReadFile(many + ".1"), ReadFile(many + ".2"));
  EXPECT_EQ(ReadFile(many + ".1"), ReadFile(many + ".3"));
  EXPECT_NE(ReadFile(many + ".1"), transcript);  // seed 5 throws other dice than seed 1
  // The script's own seed 5 must win over the 1 given here. A single script writes to the given
  // name without a number.
  ASSERT_EQ(Run({seeded, "--seed", "1", "--transcript", two}), 0);
  EXPECT_EQ(ReadFile(two), ReadFile(many + ".1"));

  // '-': the last script's transcript alone on stdout, the report on stderr.
  ASSERT_EQ(Run({seeded, dice, "--transcript", "-"}), 0);
  // dice.hunt comes last and has no seed, so stdout must equal its first transcript exactly; a
  // byte of seeded.hunt's transcript or of the report would break this.
  EXPECT_EQ(out.str(), transcript);
  EXPECT_EQ(err.str(), "PASS " + seeded + "\nPASS " + dice + "\n2 passed, 0 failed\n");
}

TEST_F(RunCommandTest, ATranscriptThatWouldOverwriteAScriptOrProfileIsRefused) {
  Write("worlds/w.json", "{}");
  const std::string own = Write("own.hunt", "profile worlds/w.json\nstart\n");
  const std::string other = Write("other.hunt", "start\n");
  std::filesystem::create_symlink(own, Path("link.hunt"));
  // The part shared by the script messages, from the quote that closes the transcript's path to
  // the one that opens the script's.
  const std::string script = "' is the script '";
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // What counts is the file, not its spelling: a path with "./" and "..", and a symbolic link, are
  // both recognised as own.hunt. Profiles are protected too, whether a script or the command line
  // names them.
  for (const Case& c : {
           Case{{own, "--transcript", own}, "'" + own + script + own + "'"},
           Case{{own, "--transcript", Path("./worlds/../own.hunt")}, script + own + "'"},
           Case{{own, "--transcript", Path("link.hunt")}, script + own + "'"},
           Case{{own, "--transcript", Path("worlds/w.json")},
                "' is the profile of " + own + ":1 '" + Path("worlds/w.json") + "'"},
           Case{{other, "--profile", Path("worlds/w.json"), "--transcript", Path("worlds/w.json")},
                "' is the profile '" + Path("worlds/w.json") + "'"},
           Case{{own, other, "--transcript", Path("t")}, ""},  // t.1 and t.2 are neither
       }) {
    const std::string before = ReadFile(own);
    const int status = Run(c.args);
    // The row with no error is the accepted one: two scripts write to t.1 and t.2, and neither is
    // an input.
    if (c.error.empty()) {
      EXPECT_EQ(status, 0) << err.str();
    } else {
      EXPECT_EQ(status, 2);
      EXPECT_THAT(err.str(), StartsWith("hunt run: --transcript: '"));
      EXPECT_THAT(err.str(), HasSubstr(c.error + "; the transcript would overwrite it\n"));
      EXPECT_EQ(out.str(), "");
    }
    // Checked in each row, because a refusal that came after the file had been opened for writing
    // would already have emptied the script.
    EXPECT_EQ(ReadFile(own), before);
  }
  // Among several scripts, each FILE.<n> is checked.
  const std::string second = Write("t.2", "start\n");
  // The name t itself clashes with nothing, but the second script's transcript would go to t.2,
  // which now holds that script. The accepted row above wrote a transcript there, which Write has
  // replaced.
  EXPECT_EQ(Run({other, second, "--transcript", Path("t")}), 2);
  EXPECT_THAT(err.str(), HasSubstr("'" + Path("t.2") + script + second + "'"));
}

TEST_F(RunCommandTest, TheCommandLineRunsScriptsAgainstTheBuild) {
  const std::string s =
      Write("build.hunt", "start\nwait 1\nexpect scene 0\nexpect record scene call=loaded index=0\n");
  // Goes through RunCli with the "run" word, so the options are split off as on a real command
  // line and no test world is passed in.
  std::vector<std::string_view> args{"run", s};
  EXPECT_EQ(RunCli(args, out, err), 0) << out.str() << err.str();
  EXPECT_EQ(out.str(), "PASS " + s + "\n1 passed, 0 failed\n");
  std::ostringstream usage;
  std::vector<std::string_view> help{"--help"};
  EXPECT_EQ(RunCli(help, usage, err), 0);
  EXPECT_THAT(usage.str(), HasSubstr("hunt run SCRIPT..."));
}

TEST_F(RunCommandTest, ABadOverrideFromTheEnvironmentStopsEitherRunNamingTheVariable) {
  const std::string s = Write("s.hunt", "start\n");
  const std::string data = Path("data");
  ::setenv("HUNT_AdmobBannerID", " ", 1);
  const std::string transcript = Path("t.jsonl");
  std::vector<std::string_view> plain{"--data-dir", data, "--seconds", "1", "--transcript", transcript};
  // Without "run" this is the plain run, which plays the build without a script. Its data folder
  // and transcript are given so that an early start would leave something behind.
  const int plainStatus = RunCli(plain, out, err);
  const std::string plainError = err.str();
  // RunCli adds to the stream, so the first message is copied and cleared before the second run
  // writes its own.
  err.str("");
  std::vector<std::string_view> run{"run", s};
  const int runStatus = RunCli(run, out, err);
  ::unsetenv("HUNT_AdmobBannerID");
  // Both statuses are kept until the variable is unset, so that it cannot reach other tests. The
  // two messages differ in their prefix, which tells which kind of run refused.
  EXPECT_EQ(plainStatus, 2);
  EXPECT_EQ(plainError, "hunt: the environment: HUNT_AdmobBannerID: holds white space\n");
  EXPECT_FALSE(std::filesystem::exists(data));  // nothing was opened
  EXPECT_EQ(runStatus, 2);
  EXPECT_EQ(err.str(), "hunt run: the environment: HUNT_AdmobBannerID: holds white space\n");
  EXPECT_EQ(out.str(), "");
}

TEST_F(RunCommandTest, ThePlainRunChecksItsOptionsToo) {
  // Without a script, messages begin "hunt:" rather than "hunt run:", and --seconds takes 0,
  // unlike --timeout. Here the whole message is compared, not a prefix.
  for (const auto& [args, error] : {
           std::pair{std::vector<std::string_view>{"--data-dir", "d", "--memory"},
                     "hunt: --data-dir and --memory exclude each other\n"},
           std::pair{std::vector<std::string_view>{"--seconds", "Infinity"},
                     "hunt: --seconds: 'Infinity' is not a number from 0 to 86400\n"},
           std::pair{std::vector<std::string_view>{"--seconds", "-1"},
                     "hunt: --seconds: '-1' is not a number from 0 to 86400\n"},
           std::pair{std::vector<std::string_view>{"--fps", "1e300"},
                     "hunt: --fps: '1e300' is not a number from 1 to 1000\n"},
       }) {
    err.str("");
    EXPECT_EQ(RunCli(args, out, err), 2) << error;
    EXPECT_EQ(err.str(), error);
  }
}

TEST_F(RunCommandTest, ATranscriptThatCannotBeWrittenFailsTheRun) {
  const std::string s = Write("full.hunt", "start\nwait 1\n");
  struct Case {
    std::vector<std::string_view> args;
    int status;
  };
  // /dev/full opens for writing but fails when data is written, as a full disk does, so the error
  // comes later than for a missing folder. The plain run reports it with status 1, the script run
  // with 2.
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
// thread: the threads' timing must not reach the transcript, from the cold
// start through the menu into a hunt and back to the menu, and along the
// whole career road (a win through the weapon bar, the needle's doubled
// reward and its video, to the next level) and the whole challenge road.
TEST_F(RunCommandTest, TheBuildsTranscriptIsTheSameEveryTimeWithCallbacksFromAnotherThread) {
  const std::filesystem::path profile = SourceDir() / "content/profiles/other_thread.json";
  // Stops at once with the path when the source tree is not where SourceDir looks, instead of
  // failing later inside a script.
  ASSERT_TRUE(std::filesystem::exists(profile)) << profile;
  const std::filesystem::path scenarios = SourceDir() / "tests/scenarios";
  struct Road {
    std::string script;
    std::vector<std::string> shows;  // in the first run's transcript
  };
  // The first script is written here because it needs the profile's full path; the other two are
  // scenario files used as they are.
  const Road roads[] = {
      {Write("menu.hunt", "profile " + profile.string() +
                              "\nstart\nwait-until scene MainMenu within 30\nwait 20\n"
                              "background 40\nwait 10\nclick GunsButtonPressed\n"
                              "click BuybtnPressed(2)\nclick CharcterPanel/directplaybtn\n"
                              "wait-until scene GamePlay within 10\nwait 5\n"
                              "click startBtn\nwait 1\nclick PauseButton\nclick pausePanel/homebtnpressed\n"
                              "wait-until scene MainMenu within 10\n"
                              "wait 5\n"),
       {"\"provider\":\"mediation\",\"call\":\"init\"", "\"event\":\"Level_No_1_Started\"",
        "\"event\":\"Home_Button_Pressed\""}},
      {(scenarios / "whole_career_other_thread.hunt").string(),
       {"\"event\":\"Two_X_Reward_Button_Pressed\"", "\"event\":\"Level_No_2_Started\""}},
      {(scenarios / "whole_challenge_other_thread.hunt").string(),
       {"\"event\":\"Multiplayer_Challenge_1Completed\""}},
  };
  for (const Road& road : roads) {
    ASSERT_TRUE(std::filesystem::exists(road.script)) << road.script;
    std::string first;
    // The first run sets the reference and the other two are compared with it. A difference that
    // depends on thread timing may not show in a single comparison.
    for (int run = 0; run < 3; ++run) {
      const std::string transcript = Path("run" + std::to_string(run) + ".jsonl");
      std::vector<std::string_view> args{"run", road.script, "--transcript", transcript};
      // The streams are not cleared between runs, so a failure prints the reports of the earlier
      // runs as well.
      ASSERT_EQ(RunCli(args, out, err), 0) << road.script << "\n" << out.str() << err.str();
      if (run == 0) {
        first = ReadFile(transcript);
        // Shows that the script really came as far as intended; three transcripts that all stopped
        // early would also be equal.
        for (const std::string& shown : road.shows) EXPECT_THAT(first, HasSubstr(shown)) << road.script;
      } else {
        EXPECT_EQ(ReadFile(transcript), first) << road.script << ", run " << run;
      }
    }
  }
}

// What the build does, pinned: a fixed script and profile through the whole
// build, whose transcript hashes to the value kept beside the script. Any
// change to the build's behaviour moves the hash, so the kept value changes
// only in a commit that says what changed and why.
TEST_F(RunCommandTest, ThePinnedRunsTranscriptHashesToTheKeptValue) {
  const std::filesystem::path pinned = SourceDir() / "tests/app/pinned";
  const std::string script = (pinned / "run.hunt").string();
  const std::string transcript = Path("pinned.jsonl");
  std::vector<std::string_view> args{"run", script, "--transcript", transcript};
  // A failed run stops the test here, so that a transcript cut short is not hashed and offered as
  // the new value.
  ASSERT_EQ(RunCli(args, out, err), 0) << out.str() << err.str();
  std::istringstream keptFile(ReadFile(pinned / "run.fnv1a"));
  std::string kept;
  // Reads up to the first white space, so the newline that echo puts at the end does not count. A
  // missing file leaves kept empty, which cannot equal a hash of 16 digits.
  keptFile >> kept;
  const std::string hash = Fnv1a(ReadFile(transcript));
  EXPECT_EQ(hash, kept) << "The pinned run's transcript has changed. To see it:\n"
                        << "  build/release/app/hunt run tests/app/pinned/run.hunt --transcript -\n"
                        << "If the change is meant, keep the new value and say in the commit why it moved:\n"
                        << "  echo " << hash << " > tests/app/pinned/run.fnv1a";
}

}  // namespace
}  // namespace hunt::app::test
