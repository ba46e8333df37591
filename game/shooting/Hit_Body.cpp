/*
 * Handles a projectile strike in two steps: the damage receiver is told first, then the impact
 * sound and effects play if the strike has a collider and the bullet is still alive.
 */
#include "game/shooting/Hit_Body.hpp"

#include "game/menus/soundManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/random/Random.hpp"
#include "platform/kits/Projectile.hpp"

namespace hunt {

// A receiver already assigned is kept; otherwise the search starts at the hierarchy's root, so
// zones on separate limbs can find the same one.
void Hit_Body::Start() {
  if (!damageManage) damageManage = transform().root().gameObject().GetComponentInChildren<DamageReceiver>();
}

// The cast drops the fraction: damage 25 with a multiplier of 1.5 gives 37.5, dealt as 37.
int Hit_Body::DamageFrom(int projectileDamage) const {
  return static_cast<int>(static_cast<float>(projectileDamage) * DamageMult);
}

void Hit_Body::OnHit(const RaycastHit& hit, Projectile& bullet) {
  const float distance = Vector3::Distance(bullet.firingPoint(), hit.point);
  if (damageManage) {
    damageManage->ApplyDamage(DamageFrom(bullet.Damage), bullet.forward() * bullet.HitForce, &gameObject(),
                              distance, Suffix);
  }
  if (!hit.collider || !bullet.alive()) return;
  if (soundManager* sounds = soundManager::instance.get()) {
    if (SoundEffect) {
      sounds->playSound(SoundEffect);
    } else if (!Sounds.empty()) {
      sounds->playSound(Sounds[static_cast<size_t>(Random::Range(0, static_cast<int>(Sounds.size())))]);
    }
  }
  ImpactEffects(hit);
}

}  // namespace hunt
