#pragma once
// InputSource: where the input system's buttons, keys and axes come from.
// The scripted source drives headless runs and tests; a desktop backend will
// be another source. Sources know nothing of frames: the input system polls
// every source once at the start of each frame, and the edges a source gives
// then are what that frame sees.
//
//   InputSink            what a source reports into, during a poll
//     ButtonDown(name), ButtonUp(name)   a virtual button's edges
//     KeyDown(key), KeyUp(key)           a key's edges
//     AddAxis(name, value)               this frame's raw contribution to an axis
//   InputSource
//     Poll(sink, clock)                  report everything since the last poll
//
// Edges are given in the order they happened; a down and an up in one poll
// still count as one press and one release. An axis a source does not report
// in a poll is 0 for that source: sticks report while held, deltas only when
// they moved.

#include <string_view>

#include "platform/input/KeyCode.hpp"

namespace hunt {

class InputSink {
 public:
  virtual void ButtonDown(std::string_view name) = 0;
  virtual void ButtonUp(std::string_view name) = 0;
  virtual void KeyDown(KeyCode key) = 0;
  virtual void KeyUp(KeyCode key) = 0;
  virtual void AddAxis(std::string_view name, float value) = 0;

 protected:
  ~InputSink() = default;
};

// The frame a poll belongs to, in unscaled seconds: input follows real time,
// so a paused game (time scale near 0) still reads its controls.
struct InputClock {
  double now = 0;        // unscaled time of the frame being begun
  double deltaTime = 0;  // unscaled time since the previous frame
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(InputSink& sink, const InputClock& clock) = 0;
};

}  // namespace hunt
