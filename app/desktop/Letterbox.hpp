#pragma once
// Letterbox: where the game's landscape screen sits in a window of another
// shape: the largest rectangle of the screen's aspect that fits, centred,
// with black bars on the two other sides.
//
//   Letterbox::Fit(window, aspect)     the rectangle in window pixels (top-left origin)
//   ToFrame(windowX, windowY)          a window point in the rectangle's pixels
//   Contains(frameX, frameY)           whether a frame point is inside it

namespace hunt::app {

struct PixelSize {
  int width = 0;
  int height = 0;
};

struct Letterbox {
  int x = 0, y = 0;  // the top-left corner in the window
  int width = 0, height = 0;

  static Letterbox Fit(PixelSize window, PixelSize aspect);

  struct Point {
    float x = 0, y = 0;
  };
  Point ToFrame(float windowX, float windowY) const { return {windowX - float(x), windowY - float(y)}; }
  bool Contains(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < float(width) && p.y < float(height); }
};

}  // namespace hunt::app
