#pragma once
// HuntProjectile: the rifle's bullet. Its destruction, whatever caused it,
// lowers the level's remaining bullets by one and refreshes the bullets
// text: that is how a level counts its shots.

#include "platform/kits/Projectile.hpp"

namespace hunt {

class HuntProjectile : public Projectile {
 public:
  HuntProjectile() = default;
  HuntProjectile(const HuntProjectile&) = default;

 protected:
  void Destroyed() override;
};

}  // namespace hunt
