#pragma once
// ScreenPicker: which on-screen button a pointer in the frame is over, as a
// touch on the phone would find it. Canvases are laid out as the renderer
// lays them out (each fitted to the frame, centred), later widgets lie over
// earlier ones, and a visible image that is not part of a button stops the
// pointer there: a dialog's panel keeps clicks from the menu behind it.
//
//   ScreenPicker::ButtonAt(engine, frame, x, y)   the button to click; null over none
//
// A button that is inactive, disabled or not interactable is found all the
// same (it covers what is behind it) but is not returned.

namespace hunt {
class Button;
class Engine;
class GameObject;
}  // namespace hunt

namespace hunt::app {

class ScreenPicker {
 public:
  static Button* ButtonAt(Engine& engine, int frameWidth, int frameHeight, float x, float y);
};

}  // namespace hunt::app
