#pragma once
// Motor: walks a first-person rig through its character controller: the
// walk input in the rig's own axes, a run multiplier, jumping from the
// ground, gravity. Part of the first-person controller kit.
//
//   Move(input)            x sideways, z forward, each in [-1, 1]; held until changed
//   jumpInput              jumps when set while grounded
//   runSpeedMultiplier     scales the walk speed (1 normal)
//   velocity()             the controller's last move, per second
//
// It moves in Update by the frame's scaled time, so it stands still while
// the game is paused. A grounded rig without input that nothing has moved
// since its last move is left as it stands.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class Motor : public Behaviour {
 public:
  float walkSpeed = 4;  // metres per second at full input
  float runSpeedMultiplier = 1;
  float jumpSpeed = 5;  // metres per second upwards when a jump starts
  float gravity = 20;   // metres per second squared
  bool jumpInput = false;
  Ref<CharacterController> controller;  // the rig's own unless set

  void Awake() override;
  void Update() override;

  void Move(Vector3 input) { input_ = input; }
  Vector3 moveInput() const { return input_; }
  Vector3 velocity() const { return controller ? controller->velocity() : Vector3::zero(); }

 private:
  Vector3 input_ = Vector3::zero();
  float verticalSpeed_ = 0;
  Vector3 restedAt_ = Vector3::zero();  // where the last move left the rig
};

}  // namespace hunt
