#pragma once
// Projectile: a bullet that flies from where it is made along its forward
// direction. Each physics step it moves speed x step and casts a ray over
// the distance between its old and new position (triggers and the layers
// outside `mask` are not struck); the first collider the ray meets gets the
// projectile through its HitReceiver, and the projectile is destroyed there.
// Part of the bullet kit.
//
//   Damage, HitForce, Speed      what it deals, how hard it pushes, metres per second
//   LifeTime                     destroyed this long after it was made (0: no limit of its own)
//   mask                         layers it can strike
//   firingPoint()                where it was made
//   forward()                    its flight direction
//
// Hook for game code: Destroyed() runs once when the projectile object is
// destroyed, whatever destroyed it (impact, life time, a scene unload).

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class Projectile : public Behaviour {
 public:
  int Damage = 50;
  float HitForce = 100;
  float Speed = 300;
  float LifeTime = 5;
  int mask = Physics::DefaultRaycastLayers;

  Vector3 firingPoint() const { return firingPoint_; }
  Vector3 forward() const { return transform().forward(); }
  bool impacted() const { return impacted_; }

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 protected:
  Projectile() = default;
  Projectile(const Projectile&) = default;
  virtual void Destroyed() {}

 private:
  Vector3 firingPoint_ = Vector3::zero();
  bool impacted_ = false;
};

}  // namespace hunt
