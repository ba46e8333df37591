// The window's mouse and keyboard as the input system sees them: edges in
// the order they came, once each, delta axes summed over a frame, the walking
// keys as a stick, and everything released when focus goes.

#include "app/desktop/DesktopInput.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hunt::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Recorder final : InputSink {
  std::vector<std::string> seen;
  void ButtonDown(std::string_view name) override { seen.push_back("down " + std::string(name)); }
  void ButtonUp(std::string_view name) override { seen.push_back("up " + std::string(name)); }
  void KeyDown(KeyCode key) override { seen.push_back("key down " + std::string(KeyCodeName(key))); }
  void KeyUp(KeyCode key) override { seen.push_back("key up " + std::string(KeyCodeName(key))); }
  void AddAxis(std::string_view name, float value) override {
    seen.push_back(std::string(name) + " " + std::to_string(value));
  }
};

std::vector<std::string> Poll(DesktopInput& input) {
  Recorder r;
  input.Poll(r, {});
  return r.seen;
}

TEST(DesktopInputTest, EdgesComeOnceInOrderAndDeltasAreSummed) {
  DesktopInput input;
  input.Button("PressedForShoot", true);
  input.Button("PressedForShoot", true);  // already held
  input.Key(KeyCode::R, true);
  input.Move("Mouse X", 0.5f);
  input.Move("Mouse X", 1.0f);
  input.Button("PressedForShoot", false);
  input.Key(KeyCode::R, false);
  input.Key(KeyCode::R, false);  // not held
  EXPECT_THAT(Poll(input), ElementsAre("down PressedForShoot", "key down R", "up PressedForShoot", "key up R",
                                       "Mouse X 1.500000"));
  EXPECT_THAT(Poll(input), IsEmpty());  // deltas last one frame
}

TEST(DesktopInputTest, WalkingKeysAreSticksWhileHeld) {
  struct Case {
    const char* name;
    std::vector<KeyCode> held;
    std::vector<std::string> axes;
  };
  const Case cases[] = {
      {"forward", {KeyCode::W}, {"Vertical 1.000000"}},
      {"back and left", {KeyCode::S, KeyCode::A}, {"Horizontal -1.000000", "Vertical -1.000000"}},
      {"arrows", {KeyCode::RightArrow, KeyCode::UpArrow}, {"Horizontal 1.000000", "Vertical 1.000000"}},
      {"opposites cancel", {KeyCode::A, KeyCode::D}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesktopInput input;
    for (KeyCode k : c.held) input.Key(k, true);
    Poll(input);  // the key edges
    EXPECT_EQ(Poll(input), c.axes);
    EXPECT_EQ(Poll(input), c.axes);  // still held: still walking
  }
}

TEST(DesktopInputTest, ReleaseAllLetsGoOfEverythingHeld) {
  DesktopInput input;
  input.Key(KeyCode::W, true);
  input.Button("Zoom", true);
  Poll(input);
  input.ReleaseAll();
  EXPECT_THAT(Poll(input), ElementsAre("key up W", "up Zoom"));
  EXPECT_FALSE(input.KeyHeld(KeyCode::W));
  EXPECT_FALSE(input.ButtonHeld("Zoom"));
}

}  // namespace
}  // namespace hunt::app
