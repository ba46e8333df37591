// `hunt screenshot` over the small test build: its options refused with
// their reason, nothing written when the moment never comes, and a frame
// written at the moment.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenshotCommand.hpp"
#include "app/ScriptProcess.hpp"
#include "app/TempFolder.hpp"
#include "platform/render/RgbImage.hpp"
#include "tests/app/TestWorld.hpp"

namespace hunt::app::test {
namespace {

using ::testing::HasSubstr;

// Runs the screenshot command against the small test build and checks its exit status, its
// messages and the picture on disk. Each test writes its script with Write, passes the arguments
// to Shoot, and then reads out and err, which hold the text of the latest run. Status 2 stands for
// refused arguments, 1 for a run that never reached the moment and 0 for a written frame. Scripts
// and pictures share one temporary folder per test, so a file left by one case is still there for
// the next.
class ScreenshotCommandTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder.path() / name;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is handed out. An existing file of that name is replaced, which lets a loop
    // reuse one name.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Path(const std::string& name) const { return (folder.path() / name).string(); }
  // In a child process, as the command runs: the GL driver keeps a few
  // buffers of its own to the end of the process, which the leak check
  // would otherwise count against the test.
  int Shoot(std::vector<std::string> args) {
    const CommandRun run = RunCommandInChild([&](std::ostream& childOut, std::ostream& childErr) {
      // The views only point into args, which is held by value and so outlives the run.
      const std::vector<std::string_view> views(args.begin(), args.end());
      return TakeScreenshot(views, childOut, childErr, TestWorld(constants));
    });
    // Replaces the text of the run before, so a message from an earlier case cannot satisfy a
    // later check.
    out.str(run.out);
    err.str(run.err);
    // A child ended by a signal fails here with the signal's name, rather than only as an
    // unexpected status.
    EXPECT_TRUE(run.end.exited) << SignalName(run.end.signal);
    return run.status;
  }

  TempFolder folder = TempFolder::Make("hunt-screenshot-test-");
  TestConstants constants;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(ScreenshotCommandTest, RefusesBadOptionsWithTheReason) {
  // The script itself is valid, so apart from the missing-script case each refusal comes from the
  // options.
  const std::string script = Write("boot.hunt", "start\nwait 1\n");
  const std::string png = Path("shot.png");
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{script, "--out", png}, "SCRIPT, --at and --out are needed"},
      {{script, "--at", "1"}, "SCRIPT, --at and --out are needed"},
      {{script, "--at", "-1", "--out", png}, "--at: '-1' is not a number"},
      {{script, "--at", "soon", "--out", png}, "--at: 'soon' is not a number"},
      {{script, "--at", "1", "--out", png, "--size", "8x8"}, "--size: '8x8' is not WxH"},
      {{script, "--at", "1", "--out", png, "--size", "640"}, "--size: '640' is not WxH"},
      {{script, "--at", "1", "--out", png, "--fast"}, "unknown option '--fast'"},
      {{script, script, "--at", "1", "--out", png}, "one script only"},
      {{script, "--at", "1", "--out"}, "--out needs a value"},
      {{Path("missing.hunt"), "--at", "1", "--out", png}, "cannot read script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(Shoot(c.args), 2);
    EXPECT_THAT(err.str(), HasSubstr(c.reason));
  }
  // One check after the loop is enough: the cases that give an output path all name this file, and
  // nothing removes it in between.
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(ScreenshotCommandTest, NothingIsWrittenWhenTheMomentNeverComes) {
  struct Case {
    const char* name;
    const char* script;
    const char* reason;
  };
  const Case cases[] = {
      {"the script fails first", "start\nexpect active Nowhere\nwait 5\n", "shot.hunt:2:"},
      {"the application quits during the script", "start scene 3\nwait 5\n", "application quit"},
      {"the application quits after the script", "start scene 3\n", "the application quit at 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = Write("shot.hunt", c.script);
    EXPECT_EQ(Shoot({script, "--at", "4", "--out", Path("shot.png")}), 1);
    EXPECT_THAT(err.str(), HasSubstr(c.reason));
    EXPECT_THAT(err.str(), HasSubstr("nothing written"));
    EXPECT_FALSE(std::filesystem::exists(Path("shot.png")));
  }
}

TEST_F(ScreenshotCommandTest, WritesTheFrameOfTheMoment) {
  struct Case {
    const char* name;
    const char* script;
    const char* at;
    const char* seconds;  // when the frame was taken
  };
  // The space before each time keeps it from matching the end of a longer number: " 0.5" is not
  // found in "10.5".
  const Case cases[] = {
      {"the moment comes during the script", "start\nwait 3\n", "0.5", " 0.5"},
      {"the application runs on after the script", "start\n", "1", " 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = Write("shot.hunt", c.script);
    const std::string png = Path("shot.png");
    // Without this the second case could pass by reading the first one's picture.
    std::filesystem::remove(png);
    // Stops the test on failure, as there would be no picture to read back.
    ASSERT_EQ(Shoot({script, "--at", c.at, "--out", png, "--size", "64x36"}), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("(64x36,"));
    EXPECT_THAT(out.str(), HasSubstr(c.seconds));
    EXPECT_THAT(out.str(), HasSubstr("GL ES: "));
    std::string error;
    const RgbImage image = RgbImage::ReadPng(png, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(image.width(), 64);
    EXPECT_EQ(image.height(), 36);
  }
}

}  // namespace
}  // namespace hunt::app::test
