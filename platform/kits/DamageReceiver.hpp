#pragma once
// DamageReceiver: the hit points of a body (an animal, one of its parts, the
// player). Damage counts down while it has hit points left; once they are
// gone its death step runs every frame until it is done. Part of the
// first-person controller kit.
//
//   HP, Score, PartNumber         hit points; the score a kill gives; which part it is
//   ApplyDamage(damage, velocity, hitObject, distance, suffix)
//                                 recorded and counted while HP > 0, ignored after
//   lastVelocity, lastHitObject, lastDistance, lastSuffix   the last damaging hit
//   dieByAnimation                the owner plays the death (no dead-body swap)
//   isPlayer                      the player's own body (no after-death step)
//   deadBodies, deadBodyLifeTime  templates swapped in on a ragdoll death
//
// Hooks for game code: Dead(suffix) is the death step (by default the
// dead-body swap, then AfterDead unless this is the player); AfterDead(suffix)
// does nothing by default.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Prefab.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class DamageReceiver : public Behaviour {
 public:
  int HP = 100;
  int Score = 10;
  int PartNumber = 0;
  bool dieByAnimation = false;
  bool isPlayer = false;
  std::vector<Prefab> deadBodies;
  float deadBodyLifeTime = 10;

  Vector3 lastVelocity = Vector3::zero();
  Ref<GameObject> lastHitObject;
  float lastDistance = 0;
  int lastSuffix = 0;

  void ApplyDamage(int damage, Vector3 velocity, GameObject* hitObject, float distance, int suffix);
  void Update() override;

 protected:
  virtual void Dead(int suffix);
  virtual void AfterDead(int /*suffix*/) {}
  // Puts a dead body in place of this one and removes this object.
  void SwapForDeadBody();
};

}  // namespace hunt
