#pragma once
// Collider2D: the base of the flat colliders of 2D play (the interface's
// coin pick-ups). 2D colliders live apart from the 3D ones: they only meet
// each other, in the x-y plane, and report entries with OnTriggerEnter2D to
// every behaviour of both objects (disabled ones too) during the physics
// step, once per entry, when at least one is a trigger and at least one side
// has a simulated, non-static Rigidbody2D.
//
//   isTrigger, offset (local, scaled)
//   bounds()              world box; z extent 0
//   attachedRigidbody()   the Rigidbody2D on its object or the nearest parent
//   OverlapPoint(p), IsTouching(other)
//
// Overlap is strict: boxes that only share an edge do not touch. 2D play has
// few colliders, so the world pairs them without a broad phase.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/math/Bounds.hpp"
#include "platform/math/Vector2.hpp"

namespace hunt {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Behaviour {
 public:
  bool isTrigger = false;
  Vector2 offset = Vector2::zero();

  virtual Bounds bounds() const = 0;
  Rigidbody2D* attachedRigidbody() const;
  bool OverlapPoint(Vector2 point) const;
  bool IsTouching(const Collider2D& other) const;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D& other) : Behaviour(other), isTrigger(other.isTrigger), offset(other.offset) {}

 private:
  friend class PhysicsWorld;

  void OnEnable() final;
  void OnDisable() final;

  int worldIndex_ = -1;
};

}  // namespace hunt
