/*
 * Brings up EGL without a window or surface and gives the context a framebuffer object to draw
 * into, since it has no default one. Make goes through the EGL steps in order, undoing the earlier
 * ones when a later one fails, and then hands display and context to the object, whose destructor
 * takes over the cleanup. Resize rebuilds the framebuffer and Capture reads it back. The GL calls
 * act on whatever context is current, so this one must be current on the calling thread for all of
 * them.
 */
#include "platform/render/HeadlessContext.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace hunt {
namespace {

// eglGetError also resets the stored error, so call this directly after the failing call and only
// once. A code of 0x3003 ends the text with "(EGL error 0x3003)".
std::string EglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::Make(int width, int height, std::string& error) {
  // Asking with EGL_NO_DISPLAY lists the client extensions, which are known before any display
  // exists; null means EGL does not support that query.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
    error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless): install libegl-mesa0";
    return nullptr;
  }
  auto getDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getDisplay) {
    error = "EGL cannot name a platform display (eglGetPlatformDisplayEXT)";
    return nullptr;
  }
  EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error = EglError("eglInitialize on the surfaceless platform");
    return nullptr;
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  // No match is not an error: configs then stays 0 and the context is created with
  // EGL_NO_CONFIG_KHR. The framebuffer picks its own formats, so nothing here depends on the
  // config's.
  EGLConfig config = nullptr;
  EGLint configs = 0;
  eglChooseConfig(display, configAttributes, &config, 1, &configs);
  // eglCreateContext makes a context for the API bound at that moment, so this has to come first.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = EglError("eglBindAPI(GL ES)");
    eglTerminate(display);
    return nullptr;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context =
      eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    error = EglError("eglCreateContext(GL ES 3.0)");
    eglTerminate(display);
    return nullptr;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error = EglError("eglMakeCurrent without a surface");
    eglDestroyContext(display, context);
    eglTerminate(display);
    return nullptr;
  }
  // The constructor is private, out of reach of make_unique. From here on the object owns display
  // and context, so the return below needs no cleanup of its own.
  std::unique_ptr<HeadlessContext> c(new HeadlessContext());
  c->display_ = display;
  c->context_ = context;
  c->width_ = std::max(1, width);
  c->height_ = std::max(1, height);
  c->MakeFramebuffer();
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the offscreen framebuffer is not complete";
    return nullptr;
  }
  error.clear();
  return c;
}

// The GL objects go first, while the context is still current. The context is then released,
// because destroying a current one is put off until it is no longer current.
HeadlessContext::~HeadlessContext() {
  DropFramebuffer();
  auto display = static_cast<EGLDisplay>(display_);
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, static_cast<EGLContext>(context_));
  eglTerminate(display);
}

// Reads width_ and height_, which must be set and at least 1, and leaves the new framebuffer bound
// for drawing and for Capture.
void HeadlessContext::MakeFramebuffer() {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void HeadlessContext::DropFramebuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &framebuffer_);
  framebuffer_ = color_ = depth_ = 0;
}

// Sizes are clamped before the comparison, so asking for 0 x 0 on a 1 x 1 framebuffer changes
// nothing. After a real change the old picture is gone.
void HeadlessContext::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  DropFramebuffer();
  width_ = width;
  height_ = height;
  MakeFramebuffer();
}

// Reads the framebuffer bound at the time, waiting for pending drawing to finish, and leaves the
// pack alignment at 1.
RgbImage HeadlessContext::Capture() const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  RgbImage image(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // GL returns the bottom row first, so the rows are reversed: in a 4 x 3 image, pixel (1, 0)
      // comes from row 2, at byte (2 * 4 + 1) * 4 = 36. Alpha is dropped.
      const size_t from =
          (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
      image.set(x, y, {rgba[from], rgba[from + 1], rgba[from + 2]});
    }
  return image;
}

}  // namespace hunt
