#pragma once
// InputSystem: the touch-controls rig. It holds the registered virtual axes
// and buttons, every key's state and the pointer lock, and at the start of
// each frame takes the edges and axis values its sources gave since the last
// one. Game code reads it through TouchInput, Input and Cursor (Input.hpp).
//
//   The rig
//     RegisterAxis(name, settings), RegisterButton(name)   again: new settings, state kept
//     UnregisterAxis(name), UnregisterButton(name)
//     HasAxis(name), HasButton(name)
//   Reads (the current frame)
//     Axis(name), AxisRaw(name)                   smoothed / raw value
//     Button(name), ButtonDown(name), ButtonUp(name)
//     Key(key), KeyDown(key), KeyUp(key)
//   Pointer
//     lockState(), SetLockState(mode), cursorVisible(), SetCursorVisible(v)
//   Sources
//     scripted()                                  always polled first
//     SetSource(source)                           one more source (the desktop), null: none
//
// Invariants:
//   - A button or key is held from the frame it went down until the frame it
//     went up; down is true only in the frame it went down, up only in the
//     frame it went up. A down and an up reported together give one of each.
//     A down while held or an up while not held changes nothing.
//   - Smoothed axes read in [-1, 1] and move toward their raw value at
//     `sensitivity` per second, back toward 0 at `gravity`, in unscaled time
//     (so controls still answer while the game is paused). Delta axes read the
//     frame's movement as reported: unclamped, not smoothed.
//   - An unregistered name reads 0 or false, and logs one warning per name
//     (per kind), so a misspelt control shows up in the transcript instead of
//     silently doing nothing. Sources reporting to such a name are ignored
//     the same way.
//   - The standard rig is registered from the start: smoothed "Horizontal"
//     and "Vertical"; delta "Mouse X", "Mouse Y" and "Mouse ScrollWheel";
//     buttons "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel". A game's
//     own controls register when its scene builds them.
//   - Reads and frame starts do not allocate: names are looked up in place.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace hunt {

enum class AxisKind {
  Smoothed,  // keys and sticks: [-1, 1], eased toward the raw value
  Delta,     // pointer-like movement per frame: as reported, unclamped
};

struct AxisSettings {
  AxisKind kind = AxisKind::Smoothed;
  float sensitivity = 3;  // units per second toward a raw value away from 0
  float gravity = 3;      // units per second back toward 0 (or a smaller raw value)
  float dead = 0.001f;    // raw values nearer 0 than this read 0
  bool snap = true;       // a raw value of the other sign restarts from 0 at once

  static AxisSettings Delta() { return AxisSettings{AxisKind::Delta, 0, 0, 0, false}; }
};

enum class CursorLockMode {
  None,      // free
  Locked,    // held at the centre of the view
  Confined,  // kept inside the window
};

class InputSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kInput;

  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void RegisterAxis(std::string_view name, AxisSettings settings = {});
  void RegisterButton(std::string_view name);
  void UnregisterAxis(std::string_view name);
  void UnregisterButton(std::string_view name);
  bool HasAxis(std::string_view name) const { return FindAxis(name) != nullptr; }
  bool HasButton(std::string_view name) const { return FindButton(name) != nullptr; }

  float Axis(std::string_view name);
  float AxisRaw(std::string_view name);
  bool Button(std::string_view name);
  bool ButtonDown(std::string_view name);
  bool ButtonUp(std::string_view name);
  bool Key(KeyCode key) const { return KeyState(key).held; }
  bool KeyDown(KeyCode key) const { return KeyState(key).down; }
  bool KeyUp(KeyCode key) const { return KeyState(key).up; }

  CursorLockMode lockState() const { return lockState_; }
  void SetLockState(CursorLockMode mode) { lockState_ = mode; }
  bool cursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

  ScriptedInput& scripted() { return scripted_; }
  void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }

  void BeginFrame() override;

 private:
  struct Edges {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
  };
  struct AxisEntry {
    std::string name;
    AxisSettings settings;
    float raw = 0;
    float value = 0;
  };
  struct ButtonEntry {
    std::string name;
    Edges state;
  };

  // What the sources report into during BeginFrame (the read names above
  // are taken, so the sink is a small object of its own).
  class Receiver final : public InputSink {
   public:
    explicit Receiver(InputSystem& system) : system_(system) {}
    void ButtonDown(std::string_view name) override;
    void ButtonUp(std::string_view name) override;
    void KeyDown(KeyCode key) override;
    void KeyUp(KeyCode key) override;
    void AddAxis(std::string_view name, float value) override;

   private:
    InputSystem& system_;
  };

  AxisEntry* FindAxis(std::string_view name);
  const AxisEntry* FindAxis(std::string_view name) const;
  ButtonEntry* FindButton(std::string_view name);
  const ButtonEntry* FindButton(std::string_view name) const;
  AxisEntry* AxisOrWarn(std::string_view name);
  ButtonEntry* ButtonOrWarn(std::string_view name);
  Edges KeyState(KeyCode key) const;

  std::vector<AxisEntry> axes_;
  std::vector<ButtonEntry> buttons_;
  std::array<Edges, kKeyCodeCount> keys_{};
  std::vector<std::string> warnedAxes_;
  std::vector<std::string> warnedButtons_;
  CursorLockMode lockState_ = CursorLockMode::None;
  bool cursorVisible_ = true;
  ScriptedInput scripted_;
  Receiver receiver_{*this};
  std::unique_ptr<InputSource> source_;
};

}  // namespace hunt
