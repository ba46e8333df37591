#pragma once
// ViewController: the first-person view of a rig: the rig turns left and
// right (yaw), its head pivot up and down (pitch), and the view camera under
// the head carries the camera's own motion: bob while walking, aim noise,
// the rifle's kick and roll. Part of the first-person controller kit.
//
//   Aim(delta)               look by deltas (x yaw, y pitch) times sensitivity and its multipliers
//   LookAt(point)            turn yaw and pitch so the camera looks at a world point; later
//                            frames keep that aim
//   Move(input)              walk input for the motor (x sideways, z forward)
//   sensitivityXMultiplier, sensitivityYMultiplier   scale the look (the rifle writes them)
//   aimNoise, noiseAmount    a slow sway of the view while on, scaled by the breath
//   breathHoldTarget         1 breathing, 0 holding the breath (no sway)
//   verticalKick             an upward kick, taken in the next frame and recovered over time
//   cameraRollOffset         Euler offset the camera settles toward (a rifle's bolt)
//   ShowWeaponCamera(show)   the camera that draws the rifle, on or off
//   rotationDelta()          last frame's change of (pitch, yaw), degrees
//   walkInput(), velocity()  the walk input and the motor's velocity
//   target                   a transform the view may follow (set by game code)
//
// Hooks for game code: Aim and LookAt are virtual; Settle() runs in every
// physics step after the camera bob and by default eases the camera's local
// rotation back to its rest rotation plus the roll offset.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Camera.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/kits/Motor.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class ViewController : public Behaviour {
 public:
  Ref<Transform> head;       // the pitch pivot, a child of the rig
  Ref<Camera> viewCamera;    // under the head
  Ref<Camera> weaponCamera;  // draws the rifle over the world
  Ref<Motor> motor;          // the rig's own unless set

  float sensitivity = 1.0f;  // degrees per unit of look delta
  float sensitivityXMultiplier = 1.0f;
  float sensitivityYMultiplier = 1.0f;
  float pitchMin = -70.0f;  // looking up (degrees)
  float pitchMax = 70.0f;   // looking down
  bool aimNoise = false;
  Vector2 noiseAmount = Vector2::zero();  // degrees of sway, x yaw and y pitch
  float breathHoldTarget = 1.0f;
  float verticalKick = 0.0f;  // taken each frame: kickDegrees per unit, then 0
  float kickDegrees = 0.25f;
  float kickRecovery = 4.0f;  // fraction of the kick recovered per second
  Vector3 cameraRollOffset = Vector3::zero();
  float bobAmount = 0.03f;  // metres of head bob at walking speed
  bool lockCursor = true;
  Ref<Transform> target;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  virtual void Aim(Vector2 delta);
  virtual void LookAt(Vector3 worldPoint);
  void Move(Vector3 input);
  void ShowWeaponCamera(bool show);

  Vector2 rotationDelta() const { return rotationDelta_; }
  Vector3 walkInput() const { return walkInput_; }
  Vector3 velocity() const { return motor ? motor->velocity() : Vector3::zero(); }
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  float breath() const { return breath_; }

 protected:
  virtual void Settle();
  Quaternion restRotation() const { return restRotation_; }

 private:
  // Adopts a turn of the rig made from outside (a respawn), then applies.
  void Sync();
  void Apply();

  float yaw_ = 0;
  float pitch_ = 0;
  float kickPitch_ = 0;
  float breath_ = 1;
  float lastYaw_ = 0;
  float lastPitch_ = 0;
  float bobPhase_ = 0;
  Vector2 rotationDelta_ = Vector2::zero();
  Vector3 walkInput_ = Vector3::zero();
  Vector3 restPosition_ = Vector3::zero();
  Quaternion restRotation_ = Quaternion::identity();
  Quaternion appliedYaw_ = Quaternion::identity();
};

}  // namespace hunt
