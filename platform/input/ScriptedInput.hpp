#pragma once
// ScriptedInput: the input source of headless runs and tests. The scenario
// runner turns `press`, `hold`, `release` and `axis` commands into these
// calls between frames; the next frame sees them.
//
//   Buttons (by virtual-button name) and keys
//     Press(name), PressKey(key)       down next frame, up the frame after (held one frame)
//     Hold(name), HoldKey(key)         down next frame, held until released
//     Release(name), ReleaseKey(key)   up next frame
//   Axes
//     SetAxis(name, value)             reported every frame until set again; 0 stops it
//     SetAxis(name, value, seconds)    the same for `seconds` of unscaled time from the
//                                      last frame run, then 0
//   Poll(sink, clock)                  the input system's side
//
// A hold and a release given before one frame give that frame one press and
// one release. For axes of the delta kind the value is the movement each
// frame, so a timed value keeps turning a view for as long as it lasts.

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputSource.hpp"

namespace hunt {

class ScriptedInput final : public InputSource {
 public:
  void Press(std::string_view button);
  void Hold(std::string_view button);
  void Release(std::string_view button);
  void PressKey(KeyCode key);
  void HoldKey(KeyCode key);
  void ReleaseKey(KeyCode key);

  void SetAxis(std::string_view axis, float value);
  void SetAxis(std::string_view axis, float value, double seconds);

  void Poll(InputSink& sink, const InputClock& clock) override;

 private:
  struct Edge {
    bool down = false;
    KeyCode key = KeyCode::None;  // None: a virtual button
    std::string button;
  };
  struct Axis {
    std::string name;
    float value = 0;
    double seconds = 0;  // < 0: until changed
    double until = 0;    // unscaled time it lasts to, once polled
    bool started = false;
  };

  void Queue(std::vector<Edge>& to, bool down, KeyCode key, std::string_view button);

  std::vector<Edge> next_;   // edges for the next poll
  std::vector<Edge> later_;  // edges for the poll after it (the ends of presses)
  std::vector<Axis> axes_;
};

}  // namespace hunt
