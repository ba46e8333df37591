// `hunt play` without a window: bad options refused with their reason, and
// with no display one line saying so, then the game playing itself headless:
// the career, and a hunt with a screenshot of each key moment in the folder
// named.

#include "app/desktop/PlayCommand.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptProcess.hpp"
#include "app/TempFolder.hpp"
#include "platform/render/RgbImage.hpp"

namespace hunt::app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Ran {
  int status = -1;
  std::string out, err;
};

// In a child process, as the command runs (the GL driver keeps buffers of
// its own to the process's end), with no display.
Ran PlayWithoutDisplay(std::vector<std::string> args) {
  const CommandRun run = RunCommandInChild([&](std::ostream& out, std::ostream& err) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    const std::vector<std::string_view> views(args.begin(), args.end());
    return Play(views, out, err, BuildWorld());
  });
  EXPECT_TRUE(run.end.exited) << SignalName(run.end.signal);
  return {run.status, run.out, run.err};
}

TEST(PlayCommandTest, RefusesBadOptionsWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--seed", "-3"}, "--seed: '-3' is not a whole number"},
      {{"--seed"}, "--seed needs a value"},
      {{"--loud"}, "unknown option '--loud'"},
      {{"--memory", "--data-dir", "x"}, "--data-dir and --memory exclude each other"},
      {{"--profile", "/no/such/profile.json"}, "/no/such/profile.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const Ran ran = PlayWithoutDisplay(c.args);
    EXPECT_EQ(ran.status, 2);
    EXPECT_THAT(ran.err, HasSubstr(c.reason));
    EXPECT_EQ(ran.out, "");
  }
}

TEST(PlayCommandTest, WithoutADisplayPlaysItselfAndWritesItsKeyMoments) {
  const TempFolder folder = TempFolder::Make("hunt-play-test-");
  const std::string shots = (folder.path() / "shots").string();
  const Ran ran = PlayWithoutDisplay({"--shots", shots});
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_THAT(ran.out,
              StartsWith("hunt play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the game "
                         "plays itself headless, screenshots of its key moments in " +
                         shots + "/\n"));
  std::vector<std::string> names;
  std::vector<RgbImage> frames;
  for (const auto& entry : std::filesystem::directory_iterator(shots)) {
    std::string error;
    frames.push_back(RgbImage::ReadPng(entry.path().string(), error));
    names.push_back(entry.path().filename().string());
    EXPECT_EQ(error, "") << names.back();
  }
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names,
              ::testing::ElementsAre("1-start-up.png", "2-test-ad.png", "3-menu.png", "4-hunt-start.png",
                                     "5-hunt.png", "6-scope.png", "7-after-the-shot.png"));
  for (const RgbImage& frame : frames) EXPECT_EQ(frame.width(), 1280);
  // Only the start-up screen is plain: every other moment shows something.
  int blank = 0;
  for (const RgbImage& frame : frames) blank += frame.IsBlank() ? 1 : 0;
  EXPECT_LE(blank, 1);
}

}  // namespace
}  // namespace hunt::app
