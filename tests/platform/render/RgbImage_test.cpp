// Frames compared: the tolerance per channel, sizes that differ, blank
// frames, and a round trip through a PNG file.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/render/RgbImage.hpp"

namespace hunt {
namespace {

// Images are built in memory, altered at one pixel, and judged by Diff or IsBlank. The file test
// writes a small image, reads it back and lets Diff at tolerance 0 show that no channel moved.
// WritePng reports through the string it returns and ReadPng through its error argument; an empty
// string means success in both.
TEST(RgbImageTest, APixelDiffersWhenAChannelIsOffByMoreThanTheTolerance) {
  struct Case {
    std::array<uint8_t, 3> other;
    int differing;
  };
  const Case cases[] = {
      {{100, 100, 100}, 0},
      {{112, 88, 100}, 0},  // 12 off either way: the same
      {{100, 100, 113}, 1},
      {{87, 100, 100}, 1},
  };
  RgbImage a(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) a.set(x, y, {100, 100, 100});
  for (const Case& c : cases) {
    RgbImage b = a;
    b.set(3, 1, c.other);
    const ImageDiff diff = a.Diff(b, 12);
    EXPECT_EQ(diff.differing, c.differing);
    if (c.differing) {
      EXPECT_EQ(diff.image.at(3, 1), (std::array<uint8_t, 3>{255, 0, 0}));
    }
  }
  // The count is 4 x 3 = 12, the pixels of the larger image, not the 8 that both have. The
  // tolerance of 12 is the same number by coincidence.
  EXPECT_EQ(a.Diff(RgbImage(4, 3), 12).differing, 12);  // another size: every pixel
}

TEST(RgbImageTest, BlankIsOneColourWithinTheSpread) {
  RgbImage image(8, 8);
  EXPECT_TRUE(image.IsBlank());
  image.set(5, 5, {2, 2, 2});
  EXPECT_TRUE(image.IsBlank());
  // One channel at 9 is enough, while 2 in all three passed above, so the limit lies between them.
  image.set(5, 5, {0, 0, 9});
  EXPECT_FALSE(image.IsBlank());
  EXPECT_TRUE(RgbImage().IsBlank());
}

TEST(RgbImageTest, PngRoundTripAndUnreadableFiles) {
  RgbImage image(3, 2);
  image.set(2, 1, {10, 200, 30});
  const auto path = std::filesystem::temp_directory_path() / "hunt_rgbimage_test.png";
  ASSERT_EQ(image.WritePng(path.string()), "");
  std::string error;
  const RgbImage back = RgbImage::ReadPng(path.string(), error);
  std::filesystem::remove(path);
  EXPECT_EQ(error, "");
  EXPECT_EQ(back.Diff(image, 0).differing, 0);
  EXPECT_TRUE(RgbImage::ReadPng("/nonexistent/frame.png", error).empty());
  EXPECT_NE(error.find("/nonexistent/frame.png"), std::string::npos);
  EXPECT_NE(RgbImage().WritePng(path.string()), "");
}

}  // namespace
}  // namespace hunt
