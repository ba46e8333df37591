/*
 * Leaves a temporary effect at the point a projectile struck, turned along the surface normal;
 * without an effect template a hit does nothing by default.
 */
#include "platform/kits/HitReceiver.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/math/Quaternion.hpp"

namespace hunt {

void HitReceiver::OnHit(const RaycastHit& hit, Projectile& /*bullet*/) { ImpactEffects(hit); }

void HitReceiver::ImpactEffects(const RaycastHit& hit) {
  if (!ImpactFX) return;
  GameObject* fx = Object::Instantiate(ImpactFX, hit.point, Quaternion::LookRotation(hit.normal));
  // Parented to the struck collider so that the effect follows it if it moves.
  if (hit.collider) fx->transform().SetParent(&hit.collider->transform(), true);
  Object::Destroy(fx, ImpactFXLife);
}

}  // namespace hunt
