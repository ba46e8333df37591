/*
 * Flies a projectile by casting a ray over the distance of each physics step; a hit ends the
 * flight, and otherwise the timer that Awake starts for a positive LifeTime does.
 */
#include "platform/kits/Projectile.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/kits/HitReceiver.hpp"

namespace hunt {

void Projectile::Awake() {
  firingPoint_ = transform().position();
  if (LifeTime > 0) Destroy(&gameObject(), LifeTime);
}

void Projectile::FixedUpdate() {
  if (impacted_) return;
  Transform& t = transform();
  const Vector3 from = t.position();
  const Vector3 direction = t.forward();
  const float step = Speed * Time::deltaTime();
  RaycastHit hit;
  if (Physics::Raycast(from, direction, hit, step, mask, QueryTriggerInteraction::Ignore)) {
    t.setPosition(hit.point);
    // Set before OnHit, so the receiver already reads impacted() as true and a later step returns
    // without a second hit.
    impacted_ = true;
    if (hit.collider) {
      if (HitReceiver* receiver = hit.collider->GetComponent<HitReceiver>()) receiver->OnHit(hit, *this);
    }
    Destroy(&gameObject());
    return;
  }
  t.setPosition(from + direction * step);
}

void Projectile::OnDestroy() { Destroyed(); }

}  // namespace hunt
