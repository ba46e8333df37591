#pragma once
// Rigidbody: makes its object a moving body. Each physics step integrates
// its velocity (forces, gravity, drag) and then the transform's position and
// rotation. There is no general collision response: a body that reaches a
// terrain rests on it (it stops falling and the ground's friction slows it),
// so dropped cases and dead bodies do not fall forever. A body also lets
// its colliders, and the triggers they touch, report trigger entries.
//
//   mass, drag, angularDrag, useGravity, isKinematic, maxAngularVelocity
//   velocity, angularVelocity (radians per second, world axes)
//   inertiaTensor   diagonal, in the body's own axes; zero: from its colliders
//   AddForce(force, mode), AddTorque(torque, mode), AddRelativeForce(...)
//   MovePosition(p), MoveRotation(q)   place a (kinematic) body at once
//   position(), rotation()              of its transform
//
// Force modes: Force (continuous, divided by mass), Acceleration
// (continuous), Impulse (at once, divided by mass), VelocityChange (at
// once). Continuous ones are applied over the next physics step, then
// cleared. A kinematic body ignores forces and gravity; its transform is
// moved by whoever owns it. The engine's bodies have no switch; here a
// disabled body is simply out of the simulation.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Behaviour {
 public:
  float mass = 1.0f;  // kg, at least 1e-7 when read
  float drag = 0.0f;  // per second: velocity loses drag x dt / (1 + drag x dt) per step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  float maxAngularVelocity = 7.0f;  // radians per second
  Vector3 velocity = Vector3::zero();
  Vector3 angularVelocity = Vector3::zero();
  Vector3 inertiaTensor = Vector3::zero();

  Rigidbody() = default;
  // A copy has the same settings and motion, but none of the pending forces.
  Rigidbody(const Rigidbody& other);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddTorque({x, y, z}, mode); }
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  Vector3 position() const;
  Quaternion rotation() const;

 private:
  friend class PhysicsWorld;

  void OnEnable() override;
  void OnDisable() override;

  float safeMass() const { return mass > 1e-7f ? mass : 1e-7f; }
  // Angular acceleration (world axes) that `torque` gives this body.
  Vector3 AngularAcceleration(Vector3 torque) const;
  // One physics step of `dt` seconds under `gravity`: velocities, then pose.
  void Integrate(float dt, Vector3 gravity);

  Vector3 linearAcceleration_ = Vector3::zero();   // pending, continuous
  Vector3 angularAcceleration_ = Vector3::zero();  // pending, continuous
  Vector3 colliderSize_ = Vector3::zero();         // for the automatic inertia
  int worldIndex_ = -1;
};

}  // namespace hunt
