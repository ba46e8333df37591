/*
 * Forces and torques reach the transform in two stages. The continuous modes pile up as pending
 * accelerations, while Impulse and VelocityChange alter the velocities at once. Integrate then
 * adds the pending sums to the velocities, clears them, applies drag and the spin limit, and moves
 * the transform by the result. Enabling the component enters it in the physics world, and
 * disabling it takes it out again.
 */
#include "platform/engine/physics/Rigidbody.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

namespace hunt {

// colliderSize_ and worldIndex_ also start at their defaults, so a copy takes over none of the
// original's world bookkeeping. A new setting has to be added to this list by hand.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      maxAngularVelocity(other.maxAngularVelocity),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity),
      inertiaTensor(other.inertiaTensor) {}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      // With mass 2, a force of 10 adds 5 here, which a 0.02 s step turns into 0.1 of velocity; as
      // an Impulse it adds 5 at once.
      linearAcceleration_ += force / safeMass();
      break;
    case ForceMode::Acceleration:
      linearAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force / safeMass();
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
  AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      angularAcceleration_ += AngularAcceleration(torque);
      break;
    case ForceMode::Acceleration:
      angularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      angularVelocity += AngularAcceleration(torque);
      break;
    case ForceMode::VelocityChange:
      angularVelocity += torque;
      break;
  }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
  AddTorque(transform().TransformDirection(torque), mode);
}

Vector3 Rigidbody::AngularAcceleration(Vector3 torque) const {
  Vector3 inertia = inertiaTensor;
  // One axis that is zero, negative or NaN replaces all three. A 12 kg unit cube gets k = 1 and an
  // inertia of 2 per axis.
  if (!(inertia.x > 0 && inertia.y > 0 && inertia.z > 0)) {
    // A solid box the size of the colliders (a 1 m cube without any).
    const Vector3 s = colliderSize_.sqrMagnitude() > 0 ? colliderSize_ : Vector3::one();
    const float k = safeMass() / 12.0f;
    inertia = {k * (s.y * s.y + s.z * s.z), k * (s.x * s.x + s.z * s.z), k * (s.x * s.x + s.y * s.y)};
    // Colliders with no extent on two axes give a zero moment, which would divide by zero below.
    for (int i = 0; i < 3; ++i) inertia[i] = Mathf::Max(inertia[i], 1e-7f);
  }
  const Quaternion q = transform().rotation();
  // The inertia is diagonal only in the body's axes, so the torque is turned into them, divided,
  // and turned back.
  const Vector3 local = Quaternion::Inverse(q) * torque;
  return q * Vector3(local.x / inertia.x, local.y / inertia.y, local.z / inertia.z);
}

void Rigidbody::Integrate(float dt, Vector3 gravity) {
  if (isKinematic) {
    // Cleared here too, so old forces don't burst out when the body stops being kinematic.
    linearAcceleration_ = angularAcceleration_ = Vector3::zero();
    return;
  }
  velocity += (linearAcceleration_ + (useGravity ? gravity : Vector3::zero())) * dt;
  angularVelocity += angularAcceleration_ * dt;
  linearAcceleration_ = angularAcceleration_ = Vector3::zero();
  // Dividing keeps the factor above zero, so strong drag can't reverse the motion: drag 50 at 0.02
  // s halves the velocity.
  if (drag > 0) velocity *= 1.0f / (1.0f + drag * dt);
  if (angularDrag > 0) angularVelocity *= 1.0f / (1.0f + angularDrag * dt);
  const float spin = angularVelocity.magnitude();
  // Scaling the whole vector keeps the spin axis. A negative limit counts as zero.
  if (spin > maxAngularVelocity && spin > 0) angularVelocity *= Mathf::Max(maxAngularVelocity, 0.0f) / spin;

  Transform& t = transform();
  t.setPosition(t.position() + velocity * dt);
  const float angle = angularVelocity.magnitude() * dt * Mathf::Rad2Deg;
  // The turn goes on the left because angularVelocity is in world axes; without spin there is no
  // axis to turn about.
  if (angle > 0) t.setRotation(Quaternion::AngleAxis(angle, angularVelocity) * t.rotation());
}

void Rigidbody::MovePosition(Vector3 p) { transform().setPosition(p); }
void Rigidbody::MoveRotation(Quaternion q) { transform().setRotation(q); }
Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::OnEnable() { Engine::current().System<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = Engine::current().FindSystem<PhysicsWorld>()) world->Unregister(*this);
}

}  // namespace hunt
