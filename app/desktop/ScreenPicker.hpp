#pragma once
// ScreenPicker: which on-screen button a pointer in the frame is over, as a
// touch on the phone would find it. Canvases are laid out as the renderer
// lays them out (each fitted to the frame, centred), later widgets lie over
// earlier ones, and a visible image that is not part of a button stops the
// pointer there: a dialog's panel keeps clicks from the menu behind it.
//
//   ScreenPicker::ButtonAt(engine, frame, x, y)   the button to click; null over none
//   ScreenPicker::At(engine, frame, x, y)         the same, or the slider to drag with
//                                                 its track's left and right in frame pixels
//
// A button that is inactive, disabled or not interactable is found all the
// same (it covers what is behind it) but is not returned.

namespace hunt {
class Button;
class Engine;
class GameObject;
class Slider;
}  // namespace hunt

namespace hunt::app {

class ScreenPicker {
 public:
  // What the pointer reaches: a button, a slider (its own pictures part of
  // it), or neither.
  struct Picked {
    Button* button = nullptr;
    Slider* slider = nullptr;
    float sliderLeft = 0, sliderRight = 0;  // the slider's track, frame pixels
  };
  static Picked At(Engine& engine, int frameWidth, int frameHeight, float x, float y);
  static Button* ButtonAt(Engine& engine, int frameWidth, int frameHeight, float x, float y) {
    return At(engine, frameWidth, frameHeight, x, y).button;
  }
};

}  // namespace hunt::app
