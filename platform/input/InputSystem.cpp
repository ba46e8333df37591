/*
 * Each frame BeginFrame clears the old edges and raw axis values, polls the scripted source and
 * then the optional second one, and works out the axis values that the reads return. Sources
 * report into Receiver, which looks up the named entry and applies the edge or adds the value.
 * Button and key edges take effect during the poll, but axes are settled only after both sources
 * have reported, because their contributions are summed. Reads and Receiver share the lookups that
 * warn, so an unknown name is logged once whichever side uses it first.
 */
#include "platform/input/InputSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Debug.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {
namespace {

template <class Entry>
Entry* FindIn(std::vector<Entry>& entries, std::string_view name) {
  for (Entry& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

template <class Entry>
const Entry* FindIn(const std::vector<Entry>& entries, std::string_view name) {
  for (const Entry& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

// True the first time a name is seen: the caller warns then, and never again.
bool FirstTime(std::vector<std::string>& seen, std::string_view name) {
  if (std::find(seen.begin(), seen.end(), name) != seen.end()) return false;
  seen.emplace_back(name);
  return true;
}

// With sensitivity and gravity 3 and dt 0.1, a value of 0 with target 1 goes to 0.3, and a value
// of 1 with target 0 falls to 0.7. At value 0.6 and target -1, snap restarts from 0 and gives
// -0.3; without snap the value moves at the gravity until it has crossed 0, here to 0.3.
float Smooth(float value, float target, const AxisSettings& s, float dt) {
  if (s.snap && target != 0 && value != 0 && (value > 0) != (target > 0)) value = 0;
  // Away from 0 at the sensitivity; back toward 0, or down to a smaller
  // value of the same sign, at the gravity.
  const bool outward =
      target != 0 && (value == 0 || (value > 0) == (target > 0)) && std::fabs(target) > std::fabs(value);
  return Mathf::MoveTowards(value, target, (outward ? s.sensitivity : s.gravity) * dt);
}

// Edges that do not change the state (a down while held, an up while not
// held) are dropped: two sources or a repeated command cannot double a press.
void Down(bool& held, bool& down) {
  if (held) return;
  held = true;
  down = true;
}

void Up(bool& held, bool& up) {
  if (!held) return;
  held = false;
  up = true;
}

}  // namespace

InputSystem::InputSystem() {
  RegisterAxis("Horizontal");
  RegisterAxis("Vertical");
  RegisterAxis("Mouse X", AxisSettings::Delta());
  RegisterAxis("Mouse Y", AxisSettings::Delta());
  RegisterAxis("Mouse ScrollWheel", AxisSettings::Delta());
  for (const char* button : {"Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel"}) RegisterButton(button);
}

InputSystem::~InputSystem() = default;

// ---------------------------------------------------------------- the rig

void InputSystem::RegisterAxis(std::string_view name, AxisSettings settings) {
  if (AxisEntry* existing = FindAxis(name)) {
    existing->settings = settings;
    return;
  }
  // Adding or removing an entry can move the others, so a pointer from FindAxis or FindButton is
  // good only until the rig next changes; callers look the name up each time.
  axes_.push_back(AxisEntry{std::string(name), settings, 0, 0});
}

void InputSystem::RegisterButton(std::string_view name) {
  if (!FindButton(name)) buttons_.push_back(ButtonEntry{std::string(name), {}});
}

void InputSystem::UnregisterAxis(std::string_view name) {
  std::erase_if(axes_, [name](const AxisEntry& a) { return a.name == name; });
}

// The held state goes with the entry: a button registered again starts released, and the up that
// ends the earlier press is then dropped.
void InputSystem::UnregisterButton(std::string_view name) {
  std::erase_if(buttons_, [name](const ButtonEntry& b) { return b.name == name; });
}

InputSystem::AxisEntry* InputSystem::FindAxis(std::string_view name) { return FindIn(axes_, name); }
const InputSystem::AxisEntry* InputSystem::FindAxis(std::string_view name) const {
  return FindIn(axes_, name);
}
InputSystem::ButtonEntry* InputSystem::FindButton(std::string_view name) { return FindIn(buttons_, name); }
const InputSystem::ButtonEntry* InputSystem::FindButton(std::string_view name) const {
  return FindIn(buttons_, name);
}

InputSystem::AxisEntry* InputSystem::AxisOrWarn(std::string_view name) {
  AxisEntry* axis = FindAxis(name);
  // The list is tested only after the lookup fails, so registered names never reach it. A name
  // stays listed even if it is registered later, and gives no second warning if it is unregistered
  // again.
  if (!axis && FirstTime(warnedAxes_, name))
    Debug::LogWarning("Input axis \"" + std::string(name) + "\" is not registered; it reads 0.");
  return axis;
}

InputSystem::ButtonEntry* InputSystem::ButtonOrWarn(std::string_view name) {
  ButtonEntry* button = FindButton(name);
  if (!button && FirstTime(warnedButtons_, name))
    Debug::LogWarning("Input button \"" + std::string(name) + "\" is not registered; it reads false.");
  return button;
}

// ------------------------------------------------------------------ reads

float InputSystem::Axis(std::string_view name) {
  const AxisEntry* axis = AxisOrWarn(name);
  return axis ? axis->value : 0.0f;
}

float InputSystem::AxisRaw(std::string_view name) {
  const AxisEntry* axis = AxisOrWarn(name);
  return axis ? axis->raw : 0.0f;
}

bool InputSystem::Button(std::string_view name) {
  const ButtonEntry* button = ButtonOrWarn(name);
  return button && button->state.held;
}

bool InputSystem::ButtonDown(std::string_view name) {
  const ButtonEntry* button = ButtonOrWarn(name);
  return button && button->state.down;
}

bool InputSystem::ButtonUp(std::string_view name) {
  const ButtonEntry* button = ButtonOrWarn(name);
  return button && button->state.up;
}

InputSystem::Edges InputSystem::KeyState(KeyCode key) const {
  const auto index = static_cast<std::size_t>(key);
  // None reads as not pressed because Receiver never writes its slot; values past the table get
  // empty edges.
  return index < kKeyCodeCount ? keys_[index] : Edges{};
}

// -------------------------------------------------------------- the frame

void InputSystem::BeginFrame() {
  // Only the edges are cleared; held must survive, since sources report changes and not what is
  // still down.
  for (ButtonEntry& b : buttons_) b.state.down = b.state.up = false;
  for (Edges& k : keys_) k.down = k.up = false;
  for (AxisEntry& a : axes_) a.raw = 0;

  const TimeState& time = Engine::current().time();
  const InputClock clock{time.unscaledTime, time.unscaledDeltaTime};
  // Both sources drive the same held flag, with no count per source: an up from either one ends a
  // press that the other began.
  scripted_.Poll(receiver_, clock);
  if (source_) source_->Poll(receiver_, clock);

  for (AxisEntry& a : axes_) {
    if (a.settings.kind == AxisKind::Delta) {
      a.value = a.raw;
      continue;
    }
    // Clamped after the sum, so 0.8 and 0.7 from two sources read 1. A raw value inside the dead
    // zone becomes 0 before smoothing, which lets the axis settle back to rest.
    a.raw = Mathf::Clamp(a.raw, -1.0f, 1.0f);
    if (std::fabs(a.raw) < a.settings.dead) a.raw = 0;
    a.value = Smooth(a.value, a.raw, a.settings, time.unscaledDeltaTime);
  }
}

void InputSystem::Receiver::ButtonDown(std::string_view name) {
  if (ButtonEntry* b = system_.ButtonOrWarn(name)) Down(b->state.held, b->state.down);
}

void InputSystem::Receiver::ButtonUp(std::string_view name) {
  if (ButtonEntry* b = system_.ButtonOrWarn(name)) Up(b->state.held, b->state.up);
}

void InputSystem::Receiver::KeyDown(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  if (key != KeyCode::None && index < kKeyCodeCount)
    Down(system_.keys_[index].held, system_.keys_[index].down);
}

void InputSystem::Receiver::KeyUp(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  if (key != KeyCode::None && index < kKeyCodeCount) Up(system_.keys_[index].held, system_.keys_[index].up);
}

void InputSystem::Receiver::AddAxis(std::string_view name, float value) {
  if (AxisEntry* a = system_.AxisOrWarn(name)) a->raw += value;
}

}  // namespace hunt
