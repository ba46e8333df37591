/*
 * Forwards each static call to the physics world of the current engine and keeps no state of its
 * own. The ray overloads differ only in how the ray arrives and whether a hit record is wanted.
 */
#include "platform/engine/physics/Physics.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

namespace hunt {
namespace {

// Looked up again on every call, so no reference to one engine's world outlives that engine here.
PhysicsWorld& World() { return Engine::current().System<PhysicsWorld>(); }

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QTI triggers) {
  return World().Raycast(Ray(origin, direction), maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QTI triggers) {
  // The world fills `hitInfo` only on a hit; after a miss it still holds what the caller put
  // there.
  return World().Raycast(Ray(origin, direction), maxDistance, layerMask, triggers, &hitInfo);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QTI triggers) {
  return World().Raycast(ray, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask, QTI triggers) {
  return World().Raycast(ray, maxDistance, layerMask, triggers, &hitInfo);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QTI triggers) {
  std::vector<RaycastHit> hits;
  World().RaycastAll(ray, maxDistance, layerMask, triggers, hits);
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QTI triggers) {
  return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

Vector3 Physics::gravity() { return World().gravity; }
// Takes effect from the next fixed step, when the world passes it to each body's Integrate.
void Physics::setGravity(Vector3 value) { World().gravity = value; }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers; }
// Consulted only by queries that pass UseGlobal; Ignore and Collide override it.
void Physics::setQueriesHitTriggers(bool value) { World().queriesHitTriggers = value; }
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace hunt
