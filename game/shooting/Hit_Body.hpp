#pragma once
// Hit_Body: one hit collider of an animal. A projectile striking it deals
// the projectile's damage times the zone's multiplier (truncated) to the
// zone's damage receiver, with the distance from the firing point and the
// zone code, then plays the impact sound and the impact effects.

#include "platform/kits/DamageReceiver.hpp"
#include "platform/kits/HitReceiver.hpp"

namespace hunt {

class Hit_Body : public HitReceiver {
 public:
  float DamageMult = 1;
  Ref<DamageReceiver> damageManage;

  Hit_Body() = default;
  Hit_Body(const Hit_Body&) = default;

  void Start() override;
  void OnHit(const RaycastHit& hit, Projectile& bullet) override;

  // The damage a projectile's damage becomes on this zone.
  int DamageFrom(int projectileDamage) const;
};

}  // namespace hunt
