#pragma once
// CharacterController: an upright capsule moved only by Move, for walkers
// that are not bodies (the player rig, animals). Move applies no gravity:
// the caller adds its own downward motion each frame. It is also a collider:
// rays hit it and it counts as a body for trigger entries.
//
//   Move(motion) -> CollisionFlags   moves by `motion` (world units), sliding
//                                    along walls, climbing steps up to
//                                    stepOffset, standing on walkable ground
//   isGrounded()      it touched walkable ground during its last Move
//   collisionFlags()  what its last Move touched: Sides, Above, Below
//   velocity()        its last Move's actual displacement per second of frame time
//   center, height, radius          the capsule, local to the object, upright
//   slopeLimit (degrees), stepOffset, skinWidth, detectCollisions
//
// Rules:
//  - Ground is walkable when its slope is at most slopeLimit; steeper ground
//    is a wall: it stops the controller and lets it slide down.
//  - Solid colliders and terrains stop it; triggers, colliders of its own
//    object and hierarchy, and controllers with detectCollisions off do not.
//  - The capsule keeps skinWidth clear of what it touches.
//  - With detectCollisions off, rays, triggers and other controllers ignore
//    it; it still collides when it moves.
//  - A step is taken only from the ground: each Move that goes sideways from
//    walkable ground first rises by stepOffset, moves, and then comes down
//    again by as much plus the motion's own descent, and if that finds no
//    ground, by up to one more stepOffset to follow ground that falls away
//    (slopes, stairs down). Ground farther down than that is an edge: the
//    controller ends the move in the air, not grounded.

#include <cstdint>

#include "platform/engine/physics/Collider.hpp"

namespace hunt {

// What a Move touched, as bits: (flags & CollisionFlags::Below) != CollisionFlags::None.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }

class CharacterController final : public Collider {
 public:
  Vector3 center = Vector3::zero();  // local
  float height = 2.0f;
  float radius = 0.5f;
  float slopeLimit = 45.0f;
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
  bool detectCollisions = true;

  CollisionFlags Move(Vector3 motion);

  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  Vector3 velocity() const { return velocity_; }

  detail::Shape WorldShape() const override;
  ShapeInputs Inputs() const override;

 private:
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_ = Vector3::zero();
};

}  // namespace hunt
