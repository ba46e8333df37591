/*
 * Reports arriving between two polls are gathered as an ordered queue of edges and one running sum
 * per axis, and Poll drains both into the sink. The held state outlives the drain: it filters out
 * repeated edges and gives the walking axes their value at each poll.
 */
#include "app/desktop/DesktopInput.hpp"

#include <algorithm>

namespace hunt::app {

DesktopInput::DesktopInput() {
  edges_.reserve(64);
  deltas_.reserve(8);
  heldButtons_.reserve(8);
}

void DesktopInput::Key(KeyCode key, bool down) {
  if (key == KeyCode::None || key == KeyCode::Count_) return;
  bool& held = keys_[static_cast<size_t>(key)];
  if (held == down) return;
  held = down;
  edges_.push_back({true, down, key, {}});
}

bool DesktopInput::ButtonHeld(std::string_view name) const {
  return std::find(heldButtons_.begin(), heldButtons_.end(), name) != heldButtons_.end();
}

// The name is kept as a view, so its characters must outlive both the hold and the queued edge.
void DesktopInput::Button(std::string_view name, bool down) {
  const auto at = std::find(heldButtons_.begin(), heldButtons_.end(), name);
  // Found and already down, or absent and already up: nothing changed. Past this check a release
  // has a valid iterator to erase.
  if ((at != heldButtons_.end()) == down) return;
  if (down) {
    heldButtons_.push_back(name);
  } else {
    heldButtons_.erase(at);
  }
  edges_.push_back({false, down, KeyCode::None, name});
}

void DesktopInput::Move(std::string_view name, float delta) {
  for (Delta& d : deltas_) {
    if (d.name == name) {
      d.value += delta;
      return;
    }
  }
  deltas_.push_back({name, delta});
}

// Goes through Key and Button so that the next Poll also reports each release.
void DesktopInput::ReleaseAll() {
  for (size_t k = 0; k < keys_.size(); ++k)
    if (keys_[k]) Key(static_cast<KeyCode>(k), false);
  while (!heldButtons_.empty()) Button(heldButtons_.back(), false);
}

void DesktopInput::Poll(InputSink& sink, const InputClock& /*clock*/) {
  for (const Edge& e : edges_) {
    if (e.isKey) {
      if (e.down) {
        sink.KeyDown(e.key);
      } else {
        sink.KeyUp(e.key);
      }
    } else if (e.down) {
      sink.ButtonDown(e.name);
    } else {
      sink.ButtonUp(e.name);
    }
  }
  edges_.clear();
  for (const Delta& d : deltas_)
    if (d.value != 0) sink.AddAxis(d.name, d.value);
  deltas_.clear();
  const auto stick = [this](KeyCode plus, KeyCode plusArrow, KeyCode minus, KeyCode minusArrow) {
    // Opposite keys cancel: D with A gives 1 - 1 = 0, while D with the right arrow still gives 1.
    return static_cast<float>(int{KeyHeld(plus) || KeyHeld(plusArrow)} -
                              int{KeyHeld(minus) || KeyHeld(minusArrow)});
  };
  const float horizontal = stick(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
  const float vertical = stick(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
  if (horizontal != 0) sink.AddAxis("Horizontal", horizontal);
  if (vertical != 0) sink.AddAxis("Vertical", vertical);
}

}  // namespace hunt::app
