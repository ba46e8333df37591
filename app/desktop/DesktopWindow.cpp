#include "app/desktop/DesktopWindow.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>

namespace hunt::app {

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, PixelSize size,
                                                   std::string& error) {
  // GL ES through EGL on X11 as well: the same driver path as the headless
  // context, so a window's frames match the reference images.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // X11 alone when there is no Wayland display: SDL would try it first and
  // complain. SDL_VIDEODRIVER in the environment still decides.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!wayland || !*wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL cannot start its video: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drivers that open no visible
  // window: a game running there would play to nobody.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver.empty() || driver == "offscreen" || driver == "dummy") {
    error = "no display to open a window on (SDL's video driver is '" + driver + "')";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the offscreen framebuffer has the depth
  w->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = std::string("the window cannot open: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no GL ES 3.0 context for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The frame loop paces itself to the game's frame rate.
  SDL_GL_SetSwapInterval(0);
  return w;
}

DesktopWindow::~DesktopWindow() {
  if (context_) {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize DesktopWindow::Drawable() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

Letterbox DesktopWindow::letterbox() const { return Letterbox::Fit(Drawable(), aspect_); }

Letterbox::Point DesktopWindow::ToFrame(float windowX, float windowY) const {
  // Window points and drawable pixels differ on a high-density screen.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const PixelSize drawable = Drawable();
  const float sx = w > 0 ? static_cast<float>(drawable.width) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(drawable.height) / static_cast<float>(h) : 1.0f;
  return letterbox().ToFrame(windowX * sx, windowY * sy);
}

uint32_t DesktopWindow::id() const { return SDL_GetWindowID(window_); }

void DesktopWindow::BeginFrame() {
  const Letterbox box = letterbox();
  if (box.width != target_.width || box.height != target_.height || !framebuffer_) {
    if (!framebuffer_) {
      glGenFramebuffers(1, &framebuffer_);
      glGenRenderbuffers(1, &color_);
      glGenRenderbuffers(1, &depth_);
    }
    target_ = {box.width, box.height};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, target_.width, target_.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target_.width, target_.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void DesktopWindow::Present() {
  const Letterbox box = letterbox();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // The window's rows count from the bottom, as the framebuffer's do.
  const PixelSize drawable = Drawable();
  const int bottom = drawable.height - box.y - box.height;
  glBlitFramebuffer(0, 0, target_.width, target_.height, box.x, bottom, box.x + box.width,
                    bottom + box.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  SDL_GL_SwapWindow(window_);
}

void DesktopWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace hunt::app
