/*
 * Runs a state machine described by a shared, read-only controller. Game code sets parameters by
 * name and type, and Advance moves the current state's clock, then takes at most one transition
 * whose exit time and conditions hold. The parameter values sit in a list parallel to the
 * controller's parameters, so an index found in one is used in the other. A state of -1 means
 * there is none, as when no controller is set, and Advance then does nothing.
 */
#include "platform/engine/animation/Animator.hpp"

#include <algorithm>

#include "platform/engine/animation/AnimationSystem.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Frame times summed in floats land a hair short of a state's end; closer
// than this counts as there.
constexpr float kStateArrived = 1e-5f;

const char* TypeName(Type type) {
  switch (type) {
    case Type::Float:
      return "float";
    case Type::Int:
      return "int";
    case Type::Bool:
      return "bool";
    case Type::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

Animator::Animator(const Animator& other)
    : Behaviour(other), controller_(other.controller_), speed_(other.speed_) {
  // The copy shares the controller but begins in the default state with default values, whatever
  // the other was doing.
  Reset();
}

Animator::~Animator() {
  if (!registered_) return;
  if (Engine* engine = Engine::currentOrNull()) {
    if (AnimationSystem* system = engine->FindSystem<AnimationSystem>()) system->Remove(*this);
  }
}

void Animator::setRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  // Names that failed under the old controller may exist in the new one, so each may warn again.
  warned_.clear();
  Reset();
}

// Without a controller the value list becomes empty, so the loop never touches the null pointer.
// The animator's own speed is kept.
void Animator::Reset() {
  state_ = controller_ ? controller_->defaultState() : -1;
  stateTime_ = 0;
  values_.assign(controller_ ? controller_->parameterCount() : 0, Value{});
  for (size_t i = 0; i < values_.size(); ++i) {
    const AnimatorControllerParameter& p = controller_->parameter(static_cast<int>(i));
    values_[i] = Value{p.defaultFloat, p.defaultInt, p.defaultBool};
  }
}

void Animator::Rebind() { Reset(); }

// Gives the parameter's index, or -1 if it is missing or of another type; setters then do nothing
// and getters return 0 or false. The lookup comes before the check for earlier warnings, so a name
// once asked for with the wrong type still works with the right one. Each name warns once until
// another controller is set.
int Animator::Parameter(std::string_view name, Type type) const {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  if (index >= 0 && controller_->parameter(index).type == type) return index;
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return -1;
  warned_.emplace_back(name);
  std::string message = "Animator of '" + this->name() + "': ";
  if (!controller_) {
    message += "no controller, so parameter '" + std::string(name) + "' is ignored.";
  } else if (index < 0) {
    message += "parameter '" + std::string(name) + "' does not exist.";
  } else {
    message += "parameter '" + std::string(name) + "' is not a " + TypeName(type) + ".";
  }
  Debug::LogWarning(message);
  return -1;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (const int p = Parameter(name, Type::Int); p >= 0) values_[p].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int p = Parameter(name, Type::Int);
  return p >= 0 ? values_[p].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (const int p = Parameter(name, Type::Float); p >= 0) values_[p].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int p = Parameter(name, Type::Float);
  return p >= 0 ? values_[p].f : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (const int p = Parameter(name, Type::Bool); p >= 0) values_[p].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int p = Parameter(name, Type::Bool);
  return p >= 0 && values_[p].b;
}
void Animator::SetTrigger(std::string_view name) {
  // A trigger is a flag that stays up until a transition uses it or it is reset; setting it twice
  // before then counts once.
  if (const int p = Parameter(name, Type::Trigger); p >= 0) values_[p].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (const int p = Parameter(name, Type::Trigger); p >= 0) values_[p].b = false;
}

// Jumps without testing conditions or using up triggers. The fraction becomes seconds: 0.5 in a 2
// s state sets the clock to 1 s.
void Animator::Play(std::string_view state, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Debug::LogWarning("Animator of '" + name() + "': no state '" + std::string(state) + "' to play.");
    return;
  }
  state_ = index;
  stateTime_ = normalizedTime * controller_->state(index).length;
}

const std::string& Animator::GetCurrentStateName() const {
  static const std::string kNone;
  return state_ >= 0 ? controller_->state(state_).name : kNone;
}

float Animator::GetCurrentStateNormalizedTime() const {
  if (state_ < 0) return 0;
  const float length = controller_->state(state_).length;
  // A state of no length counts as finished, so an exit time of up to 1 is met at once.
  return length > 0 ? stateTime_ / length : 1.0f;
}

bool Animator::Holds(const RuntimeAnimatorController::Transition& t) const {
  // The clock is not wrapped, so an exit time of 0.9 in a 2 s state is met from 1.8 s on and stays
  // met in later frames.
  if (t.hasExitTime && GetCurrentStateNormalizedTime() + kStateArrived < t.exitTime) return false;
  // All conditions must hold; with none listed, the exit time alone decides, and without that the
  // transition is taken at once.
  for (const RuntimeAnimatorController::Condition& c : t.conditions) {
    const Value& v = values_[c.parameter];
    const bool isInt = controller_->parameter(c.parameter).type == Type::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case Mode::If:
        holds = v.b;
        break;
      case Mode::IfNot:
        holds = !v.b;
        break;
      case Mode::Greater:
        holds = number > c.threshold;
        break;
      case Mode::Less:
        holds = number < c.threshold;
        break;
      case Mode::Equals:
        holds = number == c.threshold;
        break;
      case Mode::NotEqual:
        holds = number != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Lowers the triggers named by this transition alone, so others stay up for later ones. The new
// state starts at 0, without the time by which the old one overran.
void Animator::Take(const RuntimeAnimatorController::Transition& t) {
  for (const RuntimeAnimatorController::Condition& c : t.conditions) {
    if (controller_->parameter(c.parameter).type == Type::Trigger) values_[c.parameter].b = false;
  }
  state_ = t.to;
  stateTime_ = 0;
}

void Animator::Advance(float deltaTime) {
  if (state_ < 0 || deltaTime == 0) return;
  stateTime_ += deltaTime * speed_ * controller_->state(state_).speed;
  for (const RuntimeAnimatorController::Transition& t : controller_->anyStateTransitions()) {
    // Without this, an any-state transition whose condition stays true would restart its own
    // target every frame.
    if (t.to == state_ && !t.canTransitionToSelf) continue;
    // Any-state transitions go before the state's own, and the first that holds wins. Returning
    // here limits a frame to one step, so a chain from one state through a second to a third needs
    // two frames.
    if (Holds(t)) return Take(t);
  }
  for (const RuntimeAnimatorController::Transition& t : controller_->transitionsFrom(state_)) {
    if (Holds(t)) return Take(t);
  }
}

void Animator::OnEnable() {
  if (registered_) return;
  registered_ = true;
  Engine::current().System<AnimationSystem>().Add(*this);
}

// State, clock and parameters are kept, and OnEnable does not reset them, so the animator goes on
// from where it stood.
void Animator::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  Engine::current().System<AnimationSystem>().Remove(*this);
}

}  // namespace hunt
