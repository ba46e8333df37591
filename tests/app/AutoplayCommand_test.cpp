/*
 * Runs the autoplay command in child processes and judges it by its exit code and by what it
 * prints. Each test hands an option list to Autoplay, which gathers the code, output and error
 * text into an Outcome, and the checks then compare or search those texts. The career test is
 * repeated over different worlds through a test parameter, while the others cover seeding, short
 * runs and refused options. A change in the command's wording can therefore fail these tests even
 * when play is unchanged.
 */
#include "app/AutoplayCommand.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "app/ScriptProcess.hpp"

namespace hunt::app {
namespace {

struct Outcome {
  int code = 0;
  std::string out, err;
};

// Each run in a process of its own, as `hunt autoplay` runs: the game's
// static state starts afresh.
Outcome Autoplay(const std::vector<std::string>& args) {
  const CommandRun run = RunCommandInChild([&](std::ostream& out, std::ostream& err) {
    // The views only point into args, so args must stay alive until the command has finished.
    const std::vector<std::string_view> views(args.begin(), args.end());
    return RunAutoplay(views, out, err, BuildWorld());
  });
  // A child that did not exit normally has no usable status, so -1 stands for it and fails the
  // comparisons with 0 and 2.
  return {run.end.exited ? run.status : -1, run.out, run.err};
}

std::string Source(const std::string& relative) {
  const char* source = std::getenv("HUNT_SOURCE_DIR");
  return std::string(source ? source : ".") + "/" + relative;
}

// Everything but the wall clock's figure.
std::string WithoutWallTime(const std::string& text) {
  return std::regex_replace(text, std::regex("wall time [0-9.]+ s"), "wall time");
}

class AutoplayWorld : public testing::TestWithParam<const char*> {};

// The whole career from a cold start, and the challenge offered on the
// way, in each world the game must cope with.
TEST_P(AutoplayWorld, WinsTheCareerAndPlaysTheChallenge) {
  std::vector<std::string> args = {"--levels", "10"};
  // The empty parameter stands for the default world, so no profile option is passed for it.
  if (*GetParam()) args.insert(args.end(), {"--profile", Source(GetParam())});
  const Outcome run = Autoplay(args);
  ASSERT_EQ(run.code, 0) << run.err << run.out;
  for (int level = 1; level <= 10; ++level)
    EXPECT_NE(run.out.find("level " + std::to_string(level) + ": won, shots "), std::string::npos)
        << "level " << level << "\n"
        << run.out;
  EXPECT_TRUE(
      std::regex_search(run.out, std::regex("\nchallenge 1: (won|lost) [0-9]+ to [0-9]+, shots [1-9]")))
      << run.out;
  // Ten won levels give 10 and a won challenge makes it 11, hence 1[01]; the lost count is left
  // open.
  EXPECT_TRUE(std::regex_search(run.out, std::regex("\nsummary: 1[01] won, [0-9]+ lost, shots [1-9][0-9]*, "
                                                    "kills [1-9][0-9]*, coins \\+[1-9][0-9]*\n")))
      << run.out;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("\nads shown: .*interstitial [1-9]")));
  EXPECT_TRUE(std::regex_search(run.out, std::regex("\ngame time [0-9.]+ s, wall time [0-9.]+ s\n$")));
}

// One instantiation per world, so that the other-thread world's run is also
// picked by the ThreadSanitizer build.
std::string TenLevels(const testing::TestParamInfo<const char*>&) { return "TenLevels"; }
INSTANTIATE_TEST_SUITE_P(Online, AutoplayWorld, testing::Values(""), TenLevels);
INSTANTIATE_TEST_SUITE_P(OtherThread, AutoplayWorld, testing::Values("content/profiles/other_thread.json"),
                         TenLevels);

TEST(AutoplayCommand, SameSeedSameRunOtherSeedOtherRun) {
  const Outcome first = Autoplay({"--levels", "3", "--seed", "4"});
  const Outcome again = Autoplay({"--levels", "3", "--seed", "4"});
  const Outcome other = Autoplay({"--levels", "3", "--seed", "5"});
  ASSERT_EQ(first.code, 0) << first.err;
  // Wall time varies between runs even with one seed, so it is cut out before the texts are
  // compared.
  EXPECT_EQ(WithoutWallTime(first.out), WithoutWallTime(again.out));
  EXPECT_NE(WithoutWallTime(first.out), WithoutWallTime(other.out));
}

TEST(AutoplayCommand, FewerLevelsThanTheOfferPlayNoChallenge) {
  const Outcome run = Autoplay({"--levels", "2"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.find("\nchallenge "), std::string::npos);
  EXPECT_NE(run.out.find("(no challenge played)"), std::string::npos);
}

TEST(AutoplayCommand, BadOptionsAreNamed) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--levels", "0"}, "--levels: '0' is not a whole number from 1 to 10"},
      {{"--levels", "11"}, "--levels: '11' is not a whole number from 1 to 10"},
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number of 0 or more"},
      {{"--levels"}, "--levels needs a value"},
      {{"--profile", "/nonexistent/world.json"}, "--profile: /nonexistent/world.json"},
      {{"--fast"}, "unknown option '--fast'"},
  };
  // The values 0 and 11 lie just outside the range of 1 to 10. Each refusal must give exit code 2
  // and put its message on the error stream, with nothing on the output.
  for (const auto& c : cases) {
    const Outcome run = Autoplay(c.args);
    EXPECT_EQ(run.code, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace hunt::app
