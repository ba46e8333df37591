#pragma once
// RgbImage: a captured frame, 8-bit RGB, rows from the top. Screenshots are
// written as RGB: a window's back buffer may carry alpha 0.
//
//   RgbImage(width, height)         black
//   width(), height(), pixels(), at(x, y) -> {r, g, b}
//   WritePng(path) -> error text ("" when written)
//   RgbImage::ReadPng(path, error)  the image, or an empty one with the reason in `error`
//   Diff(other, tolerance)          the pixels where some channel is off by more than
//                                   `tolerance`, and an image that shows them (red on grey)
//   IsBlank(spread)                 every pixel within `spread` of the first: nothing was drawn

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hunt {

struct ImageDiff;

class RgbImage {
 public:
  RgbImage() = default;
  RgbImage(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::array<uint8_t, 3> at(int x, int y) const;
  void set(int x, int y, std::array<uint8_t, 3> rgb);

  std::string WritePng(const std::string& path) const;
  static RgbImage ReadPng(const std::string& path, std::string& error);

  ImageDiff Diff(const RgbImage& other, int tolerance) const;
  bool IsBlank(int spread = 2) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

struct ImageDiff {
  int differing = 0;  // pixels off by more than the tolerance (all of them when the sizes differ)
  RgbImage image;     // the first image dimmed, the differing pixels red
};

}  // namespace hunt
