#pragma once
// HeadlessContext: a GL ES 3.0 context with no display at all, through
// EGL's surfaceless platform (Mesa's software rasteriser on a machine
// without a GPU), rendering into an offscreen framebuffer of its own.
//
//   HeadlessContext::Make(width, height, error)   current on this thread; null with the reason
//   Resize(width, height)                         a new framebuffer size (kept when unchanged)
//   width(), height()
//   Capture()                                     the framebuffer as an RGB image, rows from the top
//
// The framebuffer stays bound while the context lives, so a renderer's Draw
// lands in it. Mesa's thread count follows LP_NUM_THREADS, read when the
// first context of the process is made.

#include <memory>
#include <string>

#include "platform/render/RgbImage.hpp"

namespace hunt {

class HeadlessContext {
 public:
  static std::unique_ptr<HeadlessContext> Make(int width, int height, std::string& error);
  ~HeadlessContext();
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  RgbImage Capture() const;

 private:
  HeadlessContext() = default;
  void MakeFramebuffer();
  void DropFramebuffer();

  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace hunt
