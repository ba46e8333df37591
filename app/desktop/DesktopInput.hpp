#pragma once
// DesktopInput: the window's mouse and keyboard as one more source of the
// input system. The window's event loop reports what happened; the input
// system polls at the start of the next frame and sees it then, in order.
//
//   Key(key, down)            a key's edge (repeats of a held key are ignored)
//   Button(name, down)        a virtual button's edge ("Zoom", "PressedForShoot")
//   Move(name, delta)         adds to a delta axis ("Mouse X", "Mouse ScrollWheel")
//   ReleaseAll()              every held key and button goes up (the window lost focus)
//   Poll(sink, clock)         InputSource
//
// WASD and the arrow keys are also the walking axes: "Horizontal" and
// "Vertical" read 1, -1 or 0 while their keys are held, as a stick would.
// Names are the game's own literals, so a steady game reports without
// allocating.

#include <array>
#include <string_view>
#include <vector>

#include "platform/input/InputSource.hpp"
#include "platform/input/KeyCode.hpp"

namespace hunt::app {

class DesktopInput final : public InputSource {
 public:
  DesktopInput();

  void Key(KeyCode key, bool down);
  void Button(std::string_view name, bool down);
  void Move(std::string_view name, float delta);
  void ReleaseAll();

  bool KeyHeld(KeyCode key) const { return keys_[static_cast<size_t>(key)]; }
  bool ButtonHeld(std::string_view name) const;

  void Poll(InputSink& sink, const InputClock& clock) override;

 private:
  struct Edge {
    bool isKey = false;
    bool down = false;
    KeyCode key = KeyCode::None;
    std::string_view name;
  };
  struct Delta {
    std::string_view name;
    float value = 0;
  };

  std::vector<Edge> edges_;
  std::vector<Delta> deltas_;
  std::vector<std::string_view> heldButtons_;
  std::array<bool, kKeyCodeCount> keys_{};
};

}  // namespace hunt::app
