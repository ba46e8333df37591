// The game's landscape screen in windows of every shape: bars on the long
// side only, centred, and window points mapped into the frame.

#include "app/desktop/Letterbox.hpp"

#include <gtest/gtest.h>

namespace hunt::app {
namespace {

TEST(LetterboxTest, FitsTheScreensShapeCentredWithBars) {
  struct Case {
    const char* name;
    PixelSize window, aspect;
    Letterbox want;
  };
  const Case cases[] = {
      {"the same shape: no bars", {1280, 720}, {1280, 720}, {0, 0, 1280, 720}},
      {"the same shape, larger", {1920, 1080}, {1280, 720}, {0, 0, 1920, 1080}},
      {"wider: bars left and right", {1600, 720}, {1280, 720}, {160, 0, 1280, 720}},
      {"taller: bars above and below", {1280, 1024}, {1280, 720}, {0, 152, 1280, 720}},
      {"a portrait window", {720, 1280}, {1280, 720}, {0, 437, 720, 405}},
      {"no aspect yet: the whole window", {800, 600}, {0, 0}, {0, 0, 800, 600}},
      {"a window of no size", {0, 600}, {1280, 720}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Letterbox box = Letterbox::Fit(c.window, c.aspect);
    EXPECT_EQ(box.x, c.want.x);
    EXPECT_EQ(box.y, c.want.y);
    EXPECT_EQ(box.width, c.want.width);
    EXPECT_EQ(box.height, c.want.height);
  }
}

TEST(LetterboxTest, WindowPointsLandInTheFrameOrOnTheBars) {
  const Letterbox box = Letterbox::Fit({1600, 720}, {1280, 720});
  const Letterbox::Point centre = box.ToFrame(800, 360);
  EXPECT_FLOAT_EQ(centre.x, 640);
  EXPECT_FLOAT_EQ(centre.y, 360);
  EXPECT_TRUE(box.Contains(centre));
  EXPECT_TRUE(box.Contains(box.ToFrame(160, 0)));
  EXPECT_FALSE(box.Contains(box.ToFrame(159, 360)));   // the left bar
  EXPECT_FALSE(box.Contains(box.ToFrame(1440, 360)));  // the right bar
}

}  // namespace
}  // namespace hunt::app
