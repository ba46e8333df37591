#include "platform/kits/Motor.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {

void Motor::Awake() {
  if (!controller) controller = GetComponent<CharacterController>();
}

void Motor::Update() {
  if (!controller) return;
  const float dt = Time::deltaTime();
  if (dt <= 0) return;
  Vector3 flat{Mathf::Clamp(input_.x, -1.0f, 1.0f), 0, Mathf::Clamp(input_.z, -1.0f, 1.0f)};
  if (flat.sqrMagnitude() > 1) flat = flat.normalized();
  const Transform& t = transform();
  Vector3 forward = t.forward();
  forward.y = 0;
  forward = forward.normalized();
  Vector3 right = t.right();
  right.y = 0;
  right = right.normalized();
  const Vector3 walk = (right * flat.x + forward * flat.z) * (walkSpeed * runSpeedMultiplier);

  // A rig standing on the ground, with no input, where its last move left
  // it, has nothing to move: sweeping it every frame would only find the
  // same ground again.
  const bool resting =
      controller->isGrounded() && walk.sqrMagnitude() == 0 && !jumpInput && t.position() == restedAt_;
  if (resting) return;
  if (controller->isGrounded()) {
    // A small push keeps the controller on ground that falls away.
    verticalSpeed_ = jumpInput ? jumpSpeed : -1.0f;
  } else {
    verticalSpeed_ -= gravity * dt;
  }
  controller->Move((walk + Vector3{0, verticalSpeed_, 0}) * dt);
  restedAt_ = t.position();
}

}  // namespace hunt
