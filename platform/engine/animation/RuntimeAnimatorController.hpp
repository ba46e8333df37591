#pragma once
// RuntimeAnimatorController: the shared definition behind state-machine
// animators: parameters with their defaults, states (a name, a length, a
// loop flag) and the transitions between them. Content builds one per kind
// of animal and shares it, read-only, between every Animator that uses it.
//
//   Building (each throws std::invalid_argument naming the controller and the fault)
//     AddFloatParameter(name, default), AddIntParameter(...), AddBoolParameter(...),
//     AddTriggerParameter(name)
//     AddState({name, length, loop, speed})     the first state is the default one
//     SetDefaultState(name)
//     AddTransition({from, to, conditions, hasExitTime, exitTime, canTransitionToSelf})
//                                               from = kAnyState: from whichever state
//   Reading (for Animator)
//     name(), parameterCount(), parameter(i), FindParameter(name)   index or -1
//     stateCount(), state(i), FindState(name), defaultState()
//     transitionsFrom(state), anyStateTransitions()   in the order added
//
// Conditions, all of which must hold (AnimatorCondition::Equals("Value", 1)...):
//   int: Equals, NotEqual, Greater, Less   float: Greater, Less
//   bool: If (true), IfNot (false)         trigger: If (set; taking the transition resets it)
//
// Invariants: names are unique per kind; every transition names known states
// and parameters with conditions that fit their types, and has a condition
// or an exit time (otherwise it could never be told when to fire).

#include <string>
#include <string_view>
#include <vector>

namespace hunt {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;  // compared with int and float parameters

  static AnimatorCondition If(std::string parameter) {
    return {AnimatorConditionMode::If, std::move(parameter), 0};
  }
  static AnimatorCondition IfNot(std::string parameter) {
    return {AnimatorConditionMode::IfNot, std::move(parameter), 0};
  }
  static AnimatorCondition Greater(std::string parameter, float threshold) {
    return {AnimatorConditionMode::Greater, std::move(parameter), threshold};
  }
  static AnimatorCondition Less(std::string parameter, float threshold) {
    return {AnimatorConditionMode::Less, std::move(parameter), threshold};
  }
  static AnimatorCondition Equals(std::string parameter, int value) {
    return {AnimatorConditionMode::Equals, std::move(parameter), static_cast<float>(value)};
  }
  static AnimatorCondition NotEqual(std::string parameter, int value) {
    return {AnimatorConditionMode::NotEqual, std::move(parameter), static_cast<float>(value)};
  }
};

struct AnimatorStateDef {
  std::string name;
  float length = 1;   // seconds at speed 1; normalised time 1 is its end
  bool loop = false;  // only tells readers how the pose would wrap: time keeps counting either way
  float speed = 1;    // multiplies the animator's speed in this state
};

struct AnimatorTransitionDef {
  std::string from;  // the source state, or RuntimeAnimatorController::kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;  // also wait until the source state's normalised time reaches exitTime
  float exitTime = 1;
  bool canTransitionToSelf = true;  // any-state transitions only: may re-enter the current state
};

class RuntimeAnimatorController {
 public:
  static constexpr std::string_view kAnyState = "Any State";

  // A condition resolved to its parameter.
  struct Condition {
    AnimatorConditionMode mode;
    int parameter;
    float threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    bool canTransitionToSelf;
  };

  explicit RuntimeAnimatorController(std::string name = "Controller");

  void AddFloatParameter(std::string name, float defaultValue = 0);
  void AddIntParameter(std::string name, int defaultValue = 0);
  void AddBoolParameter(std::string name, bool defaultValue = false);
  void AddTriggerParameter(std::string name);
  void AddState(AnimatorStateDef state);
  void SetDefaultState(std::string_view name);
  void AddTransition(const AnimatorTransitionDef& transition);

  const std::string& name() const { return name_; }
  int parameterCount() const { return static_cast<int>(parameters_.size()); }
  const AnimatorControllerParameter& parameter(int index) const { return parameters_[index]; }
  int FindParameter(std::string_view name) const;
  int stateCount() const { return static_cast<int>(states_.size()); }
  const AnimatorStateDef& state(int index) const { return states_[index]; }
  int FindState(std::string_view name) const;
  int defaultState() const { return defaultState_; }  // -1 without states
  const std::vector<Transition>& transitionsFrom(int state) const { return fromState_[state]; }
  const std::vector<Transition>& anyStateTransitions() const { return fromAny_; }

 private:
  void AddParameter(AnimatorControllerParameter parameter);
  [[noreturn]] void Fail(const std::string& reason) const;

  std::string name_;
  std::vector<AnimatorControllerParameter> parameters_;
  std::vector<AnimatorStateDef> states_;
  std::vector<std::vector<Transition>> fromState_;  // by source state
  std::vector<Transition> fromAny_;
  int defaultState_ = -1;
};

}  // namespace hunt
