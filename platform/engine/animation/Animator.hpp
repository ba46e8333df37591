#pragma once
// Animator: the state-machine animator. It runs a shared controller's states
// and transitions over parameters of its own (int, float, bool, trigger),
// after the behaviours' Update, in scaled game time. Nothing is skinned: its
// current state and that state's normalised time are what game code reads.
//
//   runtimeAnimatorController(), setRuntimeAnimatorController(c)   setting one rebinds
//   speed(), setSpeed(s)                    multiplies the passing of time (0.5: half speed;
//                                           at 0 time stands but conditions still switch states)
//   SetInteger, GetInteger, SetFloat, GetFloat, SetBool, GetBool,
//   SetTrigger, ResetTrigger                by parameter name
//   Play(state, normalizedTime = 0)         jump to a state
//   Rebind()                                the default state at time 0, every parameter
//                                           at its default, no trigger set
//   GetCurrentStateName(), IsInState(name), GetCurrentStateNormalizedTime()
//   enabled                                 disabled (or inactive) freezes it as it is
//
// Each frame, while active and enabled and time passes: the current state's
// time moves on by deltaTime x speed x the state's speed; then at most one
// transition is taken: the any-state ones first, then the current state's,
// each list in the order the controller added them. Taking a transition
// enters its target at time 0 and resets the triggers its conditions used;
// a trigger no transition used stays set.
//
// Invariants:
//  - Normalised time is 1 at the end of a state and keeps growing after it
//    (looping or not); a state of no length is at its end at once.
//  - A parameter the controller does not have, or of another type, is
//    ignored (getters answer 0 / false) with one warning per name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/RuntimeAnimatorController.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class AnimationSystem;

class Animator final : public Behaviour {
 public:
  Animator() = default;
  // A copy shares the controller and starts afresh from its defaults.
  Animator(const Animator& other);
  ~Animator() override;

  const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const {
    return controller_;
  }
  void setRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);
  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }

  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  void Play(std::string_view state, float normalizedTime = 0);
  void Rebind();
  const std::string& GetCurrentStateName() const;
  bool IsInState(std::string_view name) const { return GetCurrentStateName() == name && state_ >= 0; }
  float GetCurrentStateNormalizedTime() const;

 private:
  friend class AnimationSystem;

  // One parameter's value; the controller's type says which field counts.
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void OnEnable() override;
  void OnDisable() override;

  void Reset();
  // The index of a parameter of this type, or -1 (warned once per name).
  int Parameter(std::string_view name, AnimatorControllerParameterType type) const;
  bool Holds(const RuntimeAnimatorController::Transition& t) const;
  void Take(const RuntimeAnimatorController::Transition& t);
  void Advance(float deltaTime);

  std::shared_ptr<const RuntimeAnimatorController> controller_;
  std::vector<Value> values_;  // by the controller's parameter index
  int state_ = -1;             // -1: no controller or no states
  float stateTime_ = 0;        // seconds in the current state, scaled by the speeds
  float speed_ = 1;
  bool registered_ = false;                  // the animation system advances it
  mutable std::vector<std::string> warned_;  // names already warned about
};

}  // namespace hunt
