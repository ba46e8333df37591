#pragma once
// Physics: the static API over the running engine's physics world, and the
// folder's one header for other code (it brings every physics component).
//
//   Physics::Raycast(origin, direction[, hit], maxDistance, layerMask, triggers)
//   Physics::Raycast(ray[, hit], maxDistance, layerMask, triggers)
//                        the nearest hit; true when something was hit
//   Physics::RaycastAll(ray | origin, direction, ...)   every hit, nearest first
//   Physics::gravity(), setGravity()          (0, -9.81, 0) by default
//   Physics::queriesHitTriggers(), setQueriesHitTriggers()   true by default
//   Physics::SyncTransforms()                 colliders read their transforms now
//
// Ray rules: the maximum distance is infinite and the mask is every layer but
// "Ignore Raycast" (2) unless given; trigger colliders are hit unless the
// query or the global switch says otherwise; a ray that starts inside a
// collider does not hit that collider (nor a terrain from below); a zero
// direction or a negative distance hits nothing.
//
// Colliders follow their transforms at the start of every frame and of
// every physics step; a controller's Move and a body's step update theirs at
// once. A cast in the same frame as a hand-made move of a transform (or a
// change of a collider's shape fields) sees it after SyncTransforms().

#include <vector>

#include "platform/engine/core/Object.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/BoxCollider2D.hpp"
#include "platform/engine/physics/CapsuleCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/Collider2D.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/physics/Rigidbody.hpp"
#include "platform/engine/physics/Rigidbody2D.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "platform/engine/physics/TerrainCollider.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Ray.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One ray hit. The references test false once their objects are destroyed.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // of the surface, facing the ray
  float distance = 0;
  Ref<Collider> collider;
  Ref<Transform> transform;

  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = Mathf::Infinity;
  using QTI = QueryTriggerInteraction;

  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                      QTI triggers = QTI::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QTI triggers = QTI::UseGlobal);

  static Vector3 gravity();
  static void setGravity(Vector3 value);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool value);
  static void SyncTransforms();
};

}  // namespace hunt
