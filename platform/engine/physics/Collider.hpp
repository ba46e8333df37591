#pragma once
// Collider: the base of every 3D collision shape. A collider takes part in
// the physics world while it is enabled and its object is active: rays hit
// it, controllers stand on it or stop against it, and when it overlaps
// another collider with at least one of them a trigger (and a body or a
// character controller on one side) both objects hear OnTriggerEnter once.
//
//   isTrigger             a volume that reports entries instead of blocking
//   bounds()              the world axis-aligned box around it, as of now
//   attachedRigidbody()   the body on its object or the nearest parent, or null
//   Raycast(ray, hit, maxDistance)   this collider alone
//
// Its object's layer is its layer (for ray masks). Shapes follow the
// transform's world position, rotation and lossy scale; the physics world
// reads them at the start of every frame and every physics step (see
// Physics::SyncTransforms for moves that a cast in the same frame must see).
// Concrete shapes: BoxCollider, SphereCollider, CapsuleCollider,
// TerrainCollider and CharacterController.

#include <bit>
#include <cstdint>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/physics/Geometry.hpp"
#include "platform/math/Bounds.hpp"
#include "platform/math/Ray.hpp"

namespace hunt {

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

class Collider : public Behaviour {
 public:
  bool isTrigger = false;

  Bounds bounds() const { return WorldShape().bounds; }
  Rigidbody* attachedRigidbody() const;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // ---- the physics world's side ----
  // The shape in world space, from the transform as it is now.
  virtual detail::Shape WorldShape() const = 0;
  // What the shape is made of besides the transforms, as words compared
  // exactly: the world reads the shape again only when these or a transform
  // on the way to the root changed.
  struct ShapeInputs {
    uint32_t words[8] = {};
    friend bool operator==(const ShapeInputs&, const ShapeInputs&) = default;
  };
  virtual ShapeInputs Inputs() const = 0;

 protected:
  Collider() = default;
  // A copy is a new collider: it joins the world on its own activation.
  Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger) {}
  static uint32_t Word(float f) { return std::bit_cast<uint32_t>(f); }

 private:
  friend class PhysicsWorld;

  void OnEnable() final;
  void OnDisable() final;
  Collider* AsCollider() final { return this; }

  int worldIndex_ = -1;  // its entry in the physics world while registered
};

}  // namespace hunt
