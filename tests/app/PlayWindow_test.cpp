// `hunt play` in a real window on a virtual X server: the window opens, the
// mouse clicks through the start-up's test ad and the menu into a hunt, and
// the screen then shows the hunt, not the menu. Skipped without the X tools.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/RunCommand.hpp"
#include "app/TempFolder.hpp"
#include "app/desktop/PlayCommand.hpp"
#include "platform/render/RgbImage.hpp"

namespace hunt::app::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string folder = rest.substr(0, colon);
    if (!folder.empty() && ::access((folder + "/" + tool).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    rest.erase(0, colon + 1);
  }
  return false;
}

// An X window dump as an RGB image; empty when it cannot be read.
RgbImage ReadXwd(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto field = [&](size_t i) {
    const size_t at = i * 4;
    return at + 4 > bytes.size() ? 0u
                                 : (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                       (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
  };
  const uint32_t header = field(0), width = field(4), height = field(5), lsbFirst = field(7) == 0;
  const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), colors = field(19);
  const uint32_t masks[3] = {field(14), field(15), field(16)};
  const size_t pixels = size_t{header} + size_t{colors} * 12;
  // A depth-24 screen dumps 4 bytes a pixel, whatever bits it says it uses.
  if (bitsPerPixel < 24 || bitsPerPixel > 32 || width == 0 || width > 8192 || height > 8192 ||
      bytesPerLine < width * 4 || bytes.size() < pixels + size_t{bytesPerLine} * height)
    return {};
  RgbImage image(static_cast<int>(width), static_cast<int>(height));
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &bytes[pixels + size_t{y} * bytesPerLine + size_t{x} * 4];
      const uint32_t v =
          lsbFirst ? uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24)
                   : (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
      std::array<uint8_t, 3> rgb{};
      for (int c = 0; c < 3; ++c) {
        uint32_t m = masks[c], value = v & m;
        while (m && !(m & 1)) {
          m >>= 1;
          value >>= 1;
        }
        rgb[static_cast<size_t>(c)] = static_cast<uint8_t>(value);
      }
      image.set(static_cast<int>(x), static_cast<int>(y), rgb);
    }
  return image;
}

bool Near(std::array<uint8_t, 3> got, std::array<int, 3> want) {
  for (size_t c = 0; c < 3; ++c)
    if (std::abs(int{got[c]} - want[c]) > 24) return false;
  return true;
}

class PlayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
      if (!OnPath(tool))
        GTEST_SKIP() << tool << " is not installed (scripts/setup installs it): no window test";
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    server_ = ::fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
      ::close(pipe[0]);
      const std::string fd = std::to_string(pipe[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe[1]);
    // The server writes its number and then, separately, a newline: closing
    // the pipe before the newline arrives would kill it, so read up to it.
    std::string number;
    char c = 0;
    while (number.size() < 16 && ::read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipe[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    ASSERT_EQ(c, '\n') << "Xvfb's display number was cut short: " << number;
    display_ = ":" + number;
  }
  void TearDown() override {
    if (game_ > 0) {
      ::kill(game_, SIGKILL);
      ::waitpid(game_, nullptr, 0);
    }
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
  }

  int X(const std::string& command) const {
    return std::system(("DISPLAY=" + display_ + " " + command + " >/dev/null 2>&1").c_str());
  }
  RgbImage Screen() const {
    const std::string path = (folder_.path() / "screen.xwd").string();
    if (X("xwd -root -silent -out " + path) != 0) return {};
    return ReadXwd(path);
  }
  // Polls the screen until `ready` holds, for at most `limit`.
  RgbImage WaitFor(const std::function<bool(const RgbImage&)>& ready, std::chrono::seconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    RgbImage shot;
    while (std::chrono::steady_clock::now() < end) {
      shot = Screen();
      if (!shot.empty() && ready(shot)) return shot;
      std::this_thread::sleep_for(200ms);
    }
    return {};
  }
  std::string Transcript() const { return (folder_.path() / "window.jsonl").string(); }
  void ClickAt(int x, int y) const {
    X("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
      " mousedown 1 sleep 0.1 mouseup 1");
  }

  TempFolder folder_ = TempFolder::Make("hunt-window-test-");
  pid_t server_ = -1, game_ = -1;
  std::string display_;
};

TEST_F(PlayWindowTest, ClicksThroughTheStartUpAndTheMenuIntoAHunt) {
  std::fflush(nullptr);
  game_ = ::fork();
  ASSERT_GE(game_, 0);
  if (game_ == 0) {
    ::setenv("DISPLAY", display_.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    const std::string transcript = Transcript();
    const std::string_view args[] = {"--memory", "--transcript", transcript};
    std::ostringstream out;
    const int status = Play(args, out, std::cerr, BuildWorld());
    ::_exit(status);
  }
  ASSERT_EQ(X("xdotool search --sync --name '^Hunt$'"), 0) << "no window";

  // The start-up's test ad, a blue card head on its dark screen: its close button.
  const auto ad = [](const RgbImage& s) { return Near(s.at(300, 150), {41, 107, 219}); };
  ASSERT_FALSE(WaitFor(ad, 20s).empty()) << "the start-up's test ad never showed";
  ClickAt(1228, 52);
  // The menu with its orange Tap to play button, which starts a career hunt.
  const auto menu = [&](const RgbImage& s) { return !ad(s) && Near(s.at(500, 510), {249, 177, 58}); };
  const RgbImage menuShot = WaitFor(menu, 15s);
  ASSERT_FALSE(menuShot.empty()) << "the menu never showed";
  ClickAt(640, 540);
  // The hunt's start panel, its orange Start button; the hunt goes on without it.
  const auto start = [](const RgbImage& s) { return Near(s.at(560, 460), {249, 177, 58}); };
  ASSERT_FALSE(WaitFor(start, 15s).empty()) << "the gameplay screen never showed";
  ClickAt(640, 480);
  const auto hunt = [&](const RgbImage& s) { return !start(s) && !menu(s) && !s.IsBlank(); };
  ASSERT_FALSE(WaitFor(hunt, 10s).empty()) << "the Start button did not start the hunt";
  const RgbImage huntShot = Screen();
  ASSERT_FALSE(huntShot.empty());
  EXPECT_FALSE(huntShot.IsBlank());
  // The hunt's sky and ground, not the menu's panels.
  EXPECT_GT(huntShot.Diff(menuShot, 12).differing, 1280 * 720 / 2);

  // The right button raises the scope (black beyond its glass) and lowers it again.
  const auto scoped = [](const RgbImage& s) { return Near(s.at(100, 360), {5, 5, 5}); };
  X("xdotool mousemove 640 360 click 3");
  EXPECT_FALSE(WaitFor(scoped, 5s).empty()) << "the right button did not raise the scope";
  X("xdotool click 3");
  EXPECT_FALSE(WaitFor([&](const RgbImage& s) { return !scoped(s); }, 5s).empty()) << "nor lower it";

  // A narrower window: the game's screen keeps its shape, black bars above and below.
  X("xdotool search --name '^Hunt$' windowsize --sync %1 1000 720");
  const auto barred = [](const RgbImage& s) {
    return Near(s.at(500, 20), {0, 0, 0}) && Near(s.at(500, 700), {0, 0, 0}) &&
           !Near(s.at(500, 360), {0, 0, 0});
  };
  EXPECT_FALSE(WaitFor(barred, 5s).empty()) << "no letterbox in a narrower window";

  // The window losing its focus and getting it back is the game's focus.
  X("xdotool search --maxdepth 0 --name '' windowfocus");
  std::this_thread::sleep_for(300ms);
  X("xdotool search --name '^Hunt$' windowfocus");
  std::this_thread::sleep_for(300ms);

  // Asked to quit as a desktop asks (SDL hears it as the window's close), the game ends.
  ::kill(game_, SIGTERM);
  int status = -1;
  for (int i = 0; i < 50 && ::waitpid(game_, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(WIFEXITED(status)) << "the game did not end when its window closed";
  game_ = -1;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The focus records since the hunt's scene came (the start-up ad's own come before).
  std::ifstream in(Transcript());
  std::vector<std::string> focus;
  bool hunting = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find(R"("k":"scene")") != std::string::npos &&
        line.find(R"("name":"GamePlay")") != std::string::npos)
      hunting = true;
    if (hunting && line.find(R"("k":"focus")") != std::string::npos)
      focus.push_back(line.substr(line.find(R"("value")")));
  }
  EXPECT_THAT(focus, ElementsAre(R"("value":false})", R"("value":true})"));
}

}  // namespace
}  // namespace hunt::app::test
