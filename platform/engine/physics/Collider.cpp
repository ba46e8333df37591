/*
 * Links a 3D collider to its body and to the physics world: enabling registers it and disabling
 * unregisters it. The single-collider ray cast builds the shape afresh from the transform, so it
 * does not depend on the world's last sync.
 */
#include "platform/engine/physics/Collider.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/physics/Rigidbody.hpp"

namespace hunt {

Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (Rigidbody* body = o->GetComponent<Rigidbody>()) return body;
  }
  return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // Written as a negation so that a NaN distance is turned away too.
  if (!(maxDistance >= 0) || ray.direction.sqrMagnitude() == 0) return false;
  const detail::Shape shape = WorldShape();
  detail::RayResult r;
  // On a miss, hit stays as the caller left it.
  if (!detail::Raycast(shape, ray.origin, ray.direction, maxDistance, r)) return false;
  hit.point = ray.GetPoint(r.distance);
  hit.normal = r.normal;
  hit.distance = r.distance;
  hit.collider = const_cast<Collider*>(this);
  hit.transform = &transform();
  return true;
}

void Collider::OnEnable() { Engine::current().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* world = Engine::current().FindSystem<PhysicsWorld>()) world->Unregister(*this);
}

}  // namespace hunt
