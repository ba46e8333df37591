/*
 * Keeps a frame as one packed byte array, three bytes per pixel with no row padding, and loads,
 * saves and compares such frames. The constructor sizes the array from the two dimensions and the
 * pixel methods compute offsets from the width, so width_, height_ and pixels_ must stay in step.
 * Reading and setting a pixel do no bounds check, so callers keep x and y inside the image. The
 * implementation macros make the stb headers emit their function bodies here, which may happen in
 * just one translation unit of a program.
 */
#include "platform/render/RgbImage.hpp"

#include <cstdlib>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

namespace hunt {

RgbImage::RgbImage(int width, int height)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3, 0) {}

std::array<uint8_t, 3> RgbImage::at(int x, int y) const {
  // In an image 10 wide, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

void RgbImage::set(int x, int y, std::array<uint8_t, 3> rgb) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  pixels_[i] = rgb[0];
  pixels_[i + 1] = rgb[1];
  pixels_[i + 2] = rgb[2];
}

std::string RgbImage::WritePng(const std::string& path) const {
  if (empty()) return path + ": no image to write";
  if (stbi_write_png(path.c_str(), width_, height_, 3, pixels_.data(), width_ * 3) == 0)
    return path + ": cannot be written";
  return {};
}

RgbImage RgbImage::ReadPng(const std::string& path, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 3 makes stb convert any channel layout to RGB, so the copy below can rely on w * h *
  // 3 bytes.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
  if (!data) {
    error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read");
    return {};
  }
  RgbImage image(w, h);
  std::copy(data, data + image.pixels_.size(), image.pixels_.begin());
  stbi_image_free(data);
  error.clear();
  return image;
}

ImageDiff RgbImage::Diff(const RgbImage& other, int tolerance) const {
  ImageDiff d;
  if (other.width_ != width_ || other.height_ != height_) {
    // Pixels can't be paired when the sizes differ, so the larger area counts as the difference.
    d.differing =
        width_ * height_ > other.width_ * other.height_ ? width_ * height_ : other.width_ * other.height_;
    d.image = *this;
    return d;
  }
  d.image = RgbImage(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const auto a = at(x, y), b = other.at(x, y);
      bool off = false;
      for (int c = 0; c < 3; ++c)
        off = off || std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > tolerance;
      if (off) {
        ++d.differing;
        d.image.set(x, y, {255, 0, 0});
      } else {
        // The grey runs from 40 for black to 765 / 6 + 40 = 167 for white, so it can't overflow a
        // byte or pass for the red.
        const auto grey = static_cast<uint8_t>(
            (static_cast<int>(a[0]) + static_cast<int>(a[1]) + static_cast<int>(a[2])) / 6 + 40);
        d.image.set(x, y, {grey, grey, grey});
      }
    }
  return d;
}

bool RgbImage::IsBlank(int spread) const {
  if (empty()) return true;
  const auto first = at(0, 0);
  for (size_t i = 0; i < pixels_.size(); ++i)
    if (std::abs(static_cast<int>(pixels_[i]) - static_cast<int>(first[i % 3])) > spread) return false;
  return true;
}

}  // namespace hunt
