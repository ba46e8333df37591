/*
 * Static fronts for touch controls, keys and the cursor, all forwarding to the one InputSystem of
 * the current engine. No state is kept here, so what one caller registers or sets through these
 * classes lands in the system that the others query.
 */
#include "platform/input/Input.hpp"

#include "platform/engine/core/Engine.hpp"

namespace hunt {
namespace {

// Looked up on each call and not cached, so calls follow whichever engine is current.
InputSystem& Rig() { return Engine::current().System<InputSystem>(); }

}  // namespace

float TouchInput::GetAxis(std::string_view name) { return Rig().Axis(name); }
float TouchInput::GetAxisRaw(std::string_view name) { return Rig().AxisRaw(name); }
bool TouchInput::GetButton(std::string_view name) { return Rig().Button(name); }
bool TouchInput::GetButtonDown(std::string_view name) { return Rig().ButtonDown(name); }
bool TouchInput::GetButtonUp(std::string_view name) { return Rig().ButtonUp(name); }

// Goes to the same system that GetAxis and AxisExists ask, under the name given here; axes and
// buttons have separate calls throughout.
void TouchInput::RegisterVirtualAxis(std::string_view name, AxisSettings settings) {
  Rig().RegisterAxis(name, settings);
}
void TouchInput::RegisterVirtualButton(std::string_view name) { Rig().RegisterButton(name); }
void TouchInput::UnRegisterVirtualAxis(std::string_view name) { Rig().UnregisterAxis(name); }
void TouchInput::UnRegisterVirtualButton(std::string_view name) { Rig().UnregisterButton(name); }
bool TouchInput::AxisExists(std::string_view name) { return Rig().HasAxis(name); }
bool TouchInput::ButtonExists(std::string_view name) { return Rig().HasButton(name); }

// Keys are asked for by KeyCode, not by a registered name as the virtual buttons are.
bool Input::GetKey(KeyCode key) { return Rig().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return Rig().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Rig().KeyUp(key); }

CursorLockMode Cursor::lockState() { return Rig().lockState(); }
void Cursor::setLockState(CursorLockMode mode) { Rig().SetLockState(mode); }
bool Cursor::visible() { return Rig().cursorVisible(); }
void Cursor::setVisible(bool visible) { Rig().SetCursorVisible(visible); }

}  // namespace hunt
