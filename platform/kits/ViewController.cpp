/*
 * Splits the view over three transforms: yaw turns the rig, pitch with kick and sway turns the
 * head, and bob and roll move the camera. Aim and LookAt change the angles and apply them at once;
 * Update fades the kick and applies again, while FixedUpdate eases the camera.
 */
#include "platform/kits/ViewController.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {

void ViewController::Awake() {
  if (!motor) motor = GetComponent<Motor>();
  const Vector3 euler = transform().localEulerAngles();
  yaw_ = lastYaw_ = euler.y;
  appliedYaw_ = transform().localRotation();
  if (viewCamera) {
    restPosition_ = viewCamera->transform().localPosition();
    restRotation_ = viewCamera->transform().localRotation();
  }
  if (lockCursor) Cursor::setLockState(CursorLockMode::Locked);
}

void ViewController::Aim(Vector2 delta) {
  Sync();
  yaw_ += delta.x * sensitivity * sensitivityXMultiplier;
  // Positive pitch looks down, so an upward delta is subtracted.
  pitch_ = Mathf::Clamp(pitch_ - delta.y * sensitivity * sensitivityYMultiplier, pitchMin, pitchMax);
  Apply();
}

void ViewController::LookAt(Vector3 worldPoint) {
  const Vector3 eye = viewCamera ? viewCamera->transform().position() : transform().position();
  const Vector3 d = worldPoint - eye;
  const float flat = Mathf::Sqrt(d.x * d.x + d.z * d.z);
  if (flat < 1e-6f && Mathf::Abs(d.y) < 1e-6f) return;
  // An offset of (1, 1, 0) gives yaw 90 and pitch -45. No Sync is needed, since yaw_ is
  // overwritten.
  yaw_ = Mathf::Atan2(d.x, d.z) * Mathf::Rad2Deg;
  pitch_ = Mathf::Clamp(-Mathf::Atan2(d.y, flat) * Mathf::Rad2Deg, pitchMin, pitchMax);
  // A leftover kick or camera roll would add to the new angles and turn the view off the point.
  kickPitch_ = 0;
  if (viewCamera) viewCamera->transform().setLocalRotation(restRotation_);
  Apply();
}

void ViewController::Move(Vector3 input) {
  walkInput_ = input;
  if (motor) motor->Move(input);
}

void ViewController::ShowWeaponCamera(bool show) {
  if (weaponCamera) weaponCamera->setEnabled(show);
}

void ViewController::Update() {
  const float dt = Time::deltaTime();
  Sync();
  kickPitch_ += verticalKick * kickDegrees;
  verticalKick = 0;
  // The clamp stops a long frame from overshooting: at recovery 4, a frame of 0.1 s removes 40%
  // and one of 0.25 s or more removes it all.
  kickPitch_ -= kickPitch_ * Mathf::Clamp01(kickRecovery * dt);
  breath_ = Mathf::MoveTowards(breath_, Mathf::Clamp01(breathHoldTarget), dt * 2.0f);
  Apply();
  // DeltaAngle handles the wrap: from 359 to 1 the change is 2, not -358.
  rotationDelta_ = {pitch_ - lastPitch_, Mathf::DeltaAngle(lastYaw_, yaw_)};
  lastPitch_ = pitch_;
  lastYaw_ = yaw_;
}

void ViewController::FixedUpdate() {
  if (viewCamera) {
    // Head bob: up and down with the steps while the rig walks.
    Transform& camera = viewCamera->transform();
    const Vector3 v = velocity();
    const float speed = Mathf::Sqrt(v.x * v.x + v.z * v.z);
    const float dt = Time::fixedDeltaTime();
    Vector3 wanted = restPosition_;
    // Below this speed the phase is kept and the camera eases back to its rest position.
    if (speed > 0.1f) {
      bobPhase_ += dt * speed * 2.0f;
      wanted.y += Mathf::Sin(bobPhase_) * bobAmount;
    }
    camera.setLocalPosition(Vector3::Lerp(camera.localPosition(), wanted, dt * 10.0f));
  }
  Settle();
}

void ViewController::Settle() {
  if (!viewCamera) return;
  Transform& camera = viewCamera->transform();
  const Quaternion rest = restRotation_ * Quaternion::Euler(cameraRollOffset);
  camera.setLocalRotation(Quaternion::Slerp(camera.localRotation(), rest, Time::fixedDeltaTime() * 3.0f));
}

void ViewController::Sync() {
  // Compares with the rotation Apply wrote last, so yaw_ is read back from the transform only
  // after an outside turn.
  if (!(transform().localRotation() == appliedYaw_)) yaw_ = transform().localEulerAngles().y;
}

void ViewController::Apply() {
  float swayX = 0, swayY = 0;
  if (aimNoise && (noiseAmount.x != 0 || noiseAmount.y != 0)) {
    // A slow sway from the clock, not the random source: looking around
    // must not shift the game's draws.
    const float t = Time::time();
    swayX = Mathf::Sin(t * 0.9f) * noiseAmount.x * breath_;
    swayY = Mathf::Sin(t * 1.3f + 1.0f) * noiseAmount.y * breath_;
  }
  appliedYaw_ = Quaternion::Euler(0, yaw_, 0);
  transform().setLocalRotation(appliedYaw_);
  // The kick is subtracted here and never stored in pitch_, so the view returns to the aimed pitch
  // as it fades.
  if (head) head->setLocalRotation(Quaternion::Euler(pitch_ - kickPitch_ + swayY, swayX, 0));
}

}  // namespace hunt
