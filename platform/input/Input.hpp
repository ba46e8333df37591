#pragma once
// The input layer as game code reads it: the touch-controls rig's named axes
// and buttons, the keys, and the pointer lock. Every call reaches the running
// engine's InputSystem, which takes each frame's input at the frame's start;
// see InputSystem.hpp for the rules (held, down, up, smoothing, the standard
// rig, unregistered names).
//
//   TouchInput (the rig)
//     GetAxis(name)                 smoothed: [-1, 1] for sticks and keys; deltas as moved
//     GetAxisRaw(name)              without smoothing
//     GetButton(name)               held
//     GetButtonDown(name)           went down this frame
//     GetButtonUp(name)             went up this frame
//     RegisterVirtualAxis(name, settings), RegisterVirtualButton(name)
//     UnRegisterVirtualAxis(name), UnRegisterVirtualButton(name)
//     AxisExists(name), ButtonExists(name)
//   Input (keys; the same axes and buttons as TouchInput)
//     GetKey(key), GetKeyDown(key), GetKeyUp(key)
//     GetAxis, GetAxisRaw, GetButton, GetButtonDown, GetButtonUp
//   Cursor
//     lockState(), setLockState(mode)     None, Locked, Confined
//     visible(), setVisible(v)

#include <string_view>

#include "platform/input/InputSystem.hpp"
#include "platform/input/KeyCode.hpp"

namespace hunt {

class TouchInput {
 public:
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static void RegisterVirtualAxis(std::string_view name, AxisSettings settings = {});
  static void RegisterVirtualButton(std::string_view name);
  static void UnRegisterVirtualAxis(std::string_view name);
  static void UnRegisterVirtualButton(std::string_view name);
  static bool AxisExists(std::string_view name);
  static bool ButtonExists(std::string_view name);
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  static float GetAxis(std::string_view name) { return TouchInput::GetAxis(name); }
  static float GetAxisRaw(std::string_view name) { return TouchInput::GetAxisRaw(name); }
  static bool GetButton(std::string_view name) { return TouchInput::GetButton(name); }
  static bool GetButtonDown(std::string_view name) { return TouchInput::GetButtonDown(name); }
  static bool GetButtonUp(std::string_view name) { return TouchInput::GetButtonUp(name); }
};

class Cursor {
 public:
  static CursorLockMode lockState();
  static void setLockState(CursorLockMode mode);
  static bool visible();
  static void setVisible(bool visible);
};

}  // namespace hunt
