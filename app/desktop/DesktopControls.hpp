#pragma once
// DesktopControls: the window's events as the game's touch controls and the
// window's own commands. The control map (also in the README):
//
//   mouse drag (left button held)   look, as a thumb drags on the phone's screen
//   left button hold, release       fire: the rifle fires on release once the scope is up
//                                   ("PressedForShoot"); on an on-screen button, a click;
//                                   on a slider (the music volume), a drag along it
//   right button                    the scope, as its on-screen button ("Zoom")
//   wheel                           the scope's zoom steps ("Mouse ScrollWheel")
//   W A S D, arrow keys             walk ("Horizontal", "Vertical")
//   Left Shift                      run and hold breath; R reload; Q next rifle
//   Escape                          pause, and resume from the pause panel
//   F11                             fullscreen and back
//   closing the window              quit
//
// Clicks on the full-screen ad's close button close it, on a banner or a
// medium rectangle click it. Losing the window's focus releases every held
// control and tells the game it lost focus; gaining it tells it so, as a
// phone's app switcher would.
//
//   DesktopControls(engine, window, input)   all three outlive it
//   Handle(event)                            one SDL event
//   pointer()                                the pointer in frame pixels, for hover and press
//   quit()                                   the window was closed

#include <vector>

#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/Slider.hpp"
#include "platform/render/Renderer.hpp"

union SDL_Event;

namespace hunt {
class Button;
class Engine;
}  // namespace hunt

namespace hunt::app {

class DesktopInput;
class DesktopWindow;

class DesktopControls {
 public:
  DesktopControls(Engine& engine, DesktopWindow& window, DesktopInput& input)
      : engine_(engine), window_(window), input_(input) {}

  void Handle(const SDL_Event& event);
  const Pointer& pointer() const { return pointer_; }
  bool quit() const { return quit_; }

  // Mouse pixels to look axis units: a full turn is a long drag, not a flick.
  static constexpr float kLookPerPixel = 0.1f;

 private:
  void MovePointer(float windowX, float windowY);
  void LeftDown();
  void LeftUp();
  void Drag();     // the dragged slider follows the pointer
  bool ClickAd();  // the pointer on an ad; true when it took the click
  void Escape();

  Engine& engine_;
  DesktopWindow& window_;
  DesktopInput& input_;
  Pointer pointer_;
  int pressed_ = 0;      // the instance id of the button the left press went down on (0: none)
  bool firing_ = false;  // the left press went down on the hunt, not on a button
  Ref<Slider> dragged_;  // the slider the left press went down on
  float dragLeft_ = 0, dragRight_ = 0;
  bool quit_ = false;
  std::vector<ScreenAd> ads_;
};

}  // namespace hunt::app
