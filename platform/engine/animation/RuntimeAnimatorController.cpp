/*
 * Builds an animator graph from names and stores it by index. Parameters and states are appended
 * to vectors, and AddTransition turns the names in a definition into positions in them, so
 * whatever a transition mentions must be added before it. Each adder checks its input before it
 * stores anything, so a call that throws through Fail leaves the controller as it was. Nothing
 * here removes or reorders entries, which keeps the resolved indices valid.
 */
#include "platform/engine/animation/RuntimeAnimatorController.hpp"

#include <cmath>
#include <stdexcept>

namespace hunt {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

bool Fits(Mode mode, Type type) {
  switch (type) {
    case Type::Int:
      return mode == Mode::Equals || mode == Mode::NotEqual || mode == Mode::Greater || mode == Mode::Less;
    case Type::Float:
      return mode == Mode::Greater || mode == Mode::Less;
    case Type::Bool:
      return mode == Mode::If || mode == Mode::IfNot;
    case Type::Trigger:
      return mode == Mode::If;
  }
  // Reached only by a type value outside the enumerators, which then fits no mode.
  return false;
}

}  // namespace

RuntimeAnimatorController::RuntimeAnimatorController(std::string name) : name_(std::move(name)) {}

void RuntimeAnimatorController::Fail(const std::string& reason) const {
  throw std::invalid_argument("animator controller '" + name_ + "': " + reason);
}

void RuntimeAnimatorController::AddParameter(AnimatorControllerParameter parameter) {
  if (parameter.name.empty()) Fail("a parameter needs a name");
  if (FindParameter(parameter.name) >= 0) Fail("parameter '" + parameter.name + "' is defined twice");
  parameters_.push_back(std::move(parameter));
}

// The braces fill name, type, defaultFloat, defaultInt and defaultBool in declaration order, so
// each adder must put its default in the slot that matches its type.
void RuntimeAnimatorController::AddFloatParameter(std::string name, float defaultValue) {
  AddParameter({std::move(name), Type::Float, defaultValue, 0, false});
}
void RuntimeAnimatorController::AddIntParameter(std::string name, int defaultValue) {
  AddParameter({std::move(name), Type::Int, 0, defaultValue, false});
}
void RuntimeAnimatorController::AddBoolParameter(std::string name, bool defaultValue) {
  AddParameter({std::move(name), Type::Bool, 0, 0, defaultValue});
}
void RuntimeAnimatorController::AddTriggerParameter(std::string name) {
  AddParameter({std::move(name), Type::Trigger, 0, 0, false});
}

void RuntimeAnimatorController::AddState(AnimatorStateDef state) {
  // AddTransition reads kAnyState as "from whichever state", so a state of that name could never
  // be named as a source.
  if (state.name.empty() || state.name == kAnyState) Fail("a state needs a name of its own");
  if (FindState(state.name) >= 0) Fail("state '" + state.name + "' is defined twice");
  // The negated comparison also refuses NaN, for which >= is false; a length of 0 passes.
  if (!(state.length >= 0) || std::isinf(state.length))
    Fail("state '" + state.name + "' has no valid length");
  states_.push_back(std::move(state));
  // Grows in step with states_, so transitionsFrom has a list, perhaps empty, for each state
  // index.
  fromState_.emplace_back();
  if (defaultState_ < 0) defaultState_ = 0;
}

void RuntimeAnimatorController::SetDefaultState(std::string_view name) {
  const int index = FindState(name);
  if (index < 0) Fail("no state '" + std::string(name) + "' to start in");
  defaultState_ = index;
}

void RuntimeAnimatorController::AddTransition(const AnimatorTransitionDef& def) {
  const std::string label = "transition " + def.from + " -> " + def.to;
  // -1 stands both for any state and for a failed search, so the next line compares the name again
  // to tell them apart.
  const int from = def.from == kAnyState ? -1 : FindState(def.from);
  if (from < 0 && def.from != kAnyState) Fail(label + ": no state '" + def.from + "'");
  const int to = FindState(def.to);
  if (to < 0) Fail(label + ": no state '" + def.to + "'");
  if (def.conditions.empty() && !def.hasExitTime) Fail(label + ": needs a condition or an exit time");
  Transition t{from, to, {}, def.hasExitTime, def.exitTime, def.canTransitionToSelf};
  for (const AnimatorCondition& c : def.conditions) {
    const int p = FindParameter(c.parameter);
    if (p < 0) Fail(label + ": no parameter '" + c.parameter + "'");
    if (!Fits(c.mode, parameters_[p].type))
      Fail(label + ": the condition does not fit parameter '" + c.parameter + "'");
    // Stores the index instead of the name: a condition on the second parameter added gets
    // parameter 1.
    t.conditions.push_back({c.mode, p, c.threshold});
  }
  (from < 0 ? fromAny_ : fromState_[from]).push_back(std::move(t));
}

// A linear search; AddParameter refuses duplicates, so the first match is the only one.
int RuntimeAnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int RuntimeAnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace hunt
