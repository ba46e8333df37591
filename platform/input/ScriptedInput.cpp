#include "platform/input/ScriptedInput.hpp"

#include <algorithm>
#include <utility>

namespace hunt {
namespace {

// Frames are at least a millisecond apart; this only absorbs the rounding of
// summed float frame times, so "for 0.5" at 60 fps lasts exactly 30 frames.
constexpr double kActionTimeTolerance = 1e-6;

}  // namespace

void ScriptedInput::Queue(std::vector<Edge>& to, bool down, KeyCode key, std::string_view button) {
  to.push_back(Edge{down, key, std::string(button)});
}

void ScriptedInput::Press(std::string_view button) {
  Queue(next_, true, KeyCode::None, button);
  Queue(later_, false, KeyCode::None, button);
}

void ScriptedInput::Hold(std::string_view button) { Queue(next_, true, KeyCode::None, button); }
void ScriptedInput::Release(std::string_view button) { Queue(next_, false, KeyCode::None, button); }

void ScriptedInput::PressKey(KeyCode key) {
  if (key == KeyCode::None) return;
  Queue(next_, true, key, {});
  Queue(later_, false, key, {});
}

void ScriptedInput::HoldKey(KeyCode key) {
  if (key != KeyCode::None) Queue(next_, true, key, {});
}

void ScriptedInput::ReleaseKey(KeyCode key) {
  if (key != KeyCode::None) Queue(next_, false, key, {});
}

void ScriptedInput::SetAxis(std::string_view axis, float value) { SetAxis(axis, value, -1); }

void ScriptedInput::SetAxis(std::string_view axis, float value, double seconds) {
  std::erase_if(axes_, [axis](const Axis& a) { return a.name == axis; });
  if (value == 0 || seconds == 0) return;
  axes_.push_back(Axis{std::string(axis), value, seconds, 0, false});
}

void ScriptedInput::Poll(InputSink& sink, const InputClock& clock) {
  for (const Edge& e : next_) {
    if (e.key != KeyCode::None) {
      e.down ? sink.KeyDown(e.key) : sink.KeyUp(e.key);
    } else {
      e.down ? sink.ButtonDown(e.button) : sink.ButtonUp(e.button);
    }
  }
  next_.clear();
  std::swap(next_, later_);

  for (Axis& a : axes_) {
    if (a.seconds > 0 && !a.started) {
      // Counted from the frame before this one: the last frame the script saw.
      a.until = clock.now - clock.deltaTime + a.seconds;
      a.started = true;
    }
    if (a.seconds > 0 && clock.now > a.until + kActionTimeTolerance) {
      a.value = 0;  // over: dropped below
      continue;
    }
    sink.AddAxis(a.name, a.value);
  }
  std::erase_if(axes_, [](const Axis& a) { return a.value == 0; });
}

}  // namespace hunt
