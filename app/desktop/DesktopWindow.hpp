#pragma once
// DesktopWindow: the SDL2 window with its GL ES 3.0 context, resizable,
// with the game's landscape screen letterboxed inside it. A frame is drawn
// into an offscreen framebuffer of the letterbox's size, then copied into
// the window between black bars, so the renderer never needs to know the
// window's shape.
//
//   DesktopWindow::Open(title, size, error)   current on this thread; null with the reason
//   SetAspect(size)          the game's screen size: the shape to letterbox
//   letterbox()              where the game's screen is, in drawable pixels
//   ToFrame(x, y)            a window point (as SDL reports it) in frame pixels
//   BeginFrame()             binds the offscreen framebuffer, sized to the letterbox
//   Present()                copies it into the window and shows it
//   ToggleFullscreen()       desktop fullscreen and back
//   id()                     the SDL window id, to match events
//
// SDL is initialised for video by Open and shut down with the window.

#include <cstdint>
#include <memory>
#include <string>

#include "app/desktop/Letterbox.hpp"

struct SDL_Window;

namespace hunt::app {

class DesktopWindow {
 public:
  static std::unique_ptr<DesktopWindow> Open(const std::string& title, PixelSize size, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  void SetAspect(PixelSize size) { aspect_ = size; }
  Letterbox letterbox() const;
  Letterbox::Point ToFrame(float windowX, float windowY) const;
  void BeginFrame();
  void Present();
  void ToggleFullscreen();
  uint32_t id() const;

 private:
  DesktopWindow() = default;
  PixelSize Drawable() const;

  SDL_Window* window_ = nullptr;  // owned: destroyed with the object
  void* context_ = nullptr;       // SDL_GLContext, owned
  PixelSize aspect_{1280, 720};
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  PixelSize target_;
  bool fullscreen_ = false;
};

}  // namespace hunt::app
