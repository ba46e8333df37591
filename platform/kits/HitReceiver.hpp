#pragma once
// HitReceiver: what a collider does when a projectile strikes it. The
// projectile calls OnHit on the receiver of the collider it struck. Part of
// the bullet kit.
//
//   Suffix                  the zone code game code gives this collider
//   Sounds, SoundEffect     impact sounds for game code to play
//   ImpactFX, ImpactFXLife  the effect left at the hit point, and how long it stays
//   OnHit(hit, projectile)  virtual; by default only the impact effects

#include <vector>

#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Prefab.hpp"

namespace hunt {

struct RaycastHit;
class Projectile;

class HitReceiver : public Behaviour {
 public:
  int Suffix = 0;
  std::vector<AudioClip> Sounds;
  AudioClip SoundEffect;
  Prefab ImpactFX;
  float ImpactFXLife = 3;

  virtual void OnHit(const RaycastHit& hit, Projectile& bullet);

 protected:
  HitReceiver() = default;
  HitReceiver(const HitReceiver&) = default;
  // The particle and decal effect at the hit point, facing out of the surface.
  void ImpactEffects(const RaycastHit& hit);
};

}  // namespace hunt
