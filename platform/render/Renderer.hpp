#pragma once
// Renderer: draws what the engine's loaded scenes hold, one frame at a time,
// into whatever framebuffer is bound: a window's or a headless one. Any
// context can drive it; it owns no window and reads no input of its own.
//
//   Draw(engine, frame)        one frame of `frame.width` x `frame.height` pixels
//   Draw(engine, width, height)
//   name()                     the backend and, for GL, the driver's renderer and version
//   stats()                    what the last frame drew
//
// A Frame also carries what the engine cannot know: where the pointer is
// (buttons show hover and press) and the ads the outside world has on screen.
// A resize is only a new size: the next Draw uses it.
//
// Backends: NullRenderer (headless runs, no graphics at all) and
// GlesRenderer (GL ES 3.0 with GLSL ES 3.00, the only graphics API).

#include <cstdint>
#include <string>
#include <vector>

namespace hunt {

class Engine;

struct Pointer {
  bool present = false;
  float x = 0, y = 0;  // frame pixels from the top-left
  bool down = false;
};

// An ad on screen, as the outside world shows it.
struct ScreenAd {
  enum class Kind { FullScreen, Banner };
  Kind kind = Kind::FullScreen;
  std::string provider;  // "network", "mediation"
  std::string format;    // "interstitial", "rewarded", "rewarded_interstitial", "app_open", "banner", "mrec"
  // Banners: where and how big, in density-independent pixels.
  std::string position;  // "Top", "BottomLeft", "TopCenter", "Centered", ...
  int widthDp = 320, heightDp = 50;
  // Full-screen ads: how long it has played and lasts, and whether it pays a reward.
  double playedSeconds = 0;
  double lengthSeconds = 0;
  bool rewarded = false;
};

struct Frame {
  int width = 1280;
  int height = 720;
  Pointer pointer;
  std::vector<ScreenAd> ads;
};

struct RenderStats {
  uint64_t frames = 0;
  int views = 0;
  int drawCalls = 0;
  int worldItems = 0;     // primitives in view
  int terrainChunks = 0;  // chunks in view
  int64_t triangles = 0;  // submitted
  int uiItems = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual std::string name() const = 0;
  virtual void Draw(Engine& engine, const Frame& frame) = 0;
  void Draw(Engine& engine, int width, int height) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    Draw(engine, frame);
  }
  const RenderStats& stats() const { return stats_; }

 protected:
  Renderer() = default;
  RenderStats stats_;
};

}  // namespace hunt
