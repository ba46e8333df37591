/*
 * Answers point and overlap queries on the flat world boxes, and ties the collider's enabled state
 * to its registration in the physics world.
 */
#include "platform/engine/physics/Collider2D.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody2D.hpp"

namespace hunt {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (Rigidbody2D* body = o->GetComponent<Rigidbody2D>()) return body;
  }
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
  const Bounds b = bounds();
  const Vector3 lo = b.min(), hi = b.max();
  // Points on the edge count as inside, unlike in IsTouching.
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  const Bounds a = bounds(), b = other.bounds();
  const Vector3 a0 = a.min(), a1 = a.max(), b0 = b.min(), b1 = b.max();
  // Boxes spanning x 0 to 1 and 1 to 2 fail on 1 > 1, so a shared edge is no touch.
  return a0.x < b1.x && a1.x > b0.x && a0.y < b1.y && a1.y > b0.y;
}

void Collider2D::OnEnable() { Engine::current().System<PhysicsWorld>().Register(*this); }

void Collider2D::OnDisable() {
  if (PhysicsWorld* world = Engine::current().FindSystem<PhysicsWorld>()) world->Unregister(*this);
}

}  // namespace hunt
