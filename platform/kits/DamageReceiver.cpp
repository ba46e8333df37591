/*
 * Hits lower HP and are remembered; the next Update that finds HP at 0 or less runs the death step
 * with the last hit's suffix. By default that step puts a randomly picked, posed dead body in
 * place of this object.
 */
#include "platform/kits/DamageReceiver.hpp"

#include "platform/engine/core/Transform.hpp"
#include "platform/engine/random/Random.hpp"

namespace hunt {
namespace {

// Gives the parts of `copy` the local pose of the same-named parts of `from`.
void CopyPose(const Transform& from, Transform& copy) {
  for (int i = 0; i < copy.childCount(); ++i) {
    Transform* part = copy.GetChild(i);
    // A part with no namesake keeps the template's pose, and so does everything below it.
    if (Transform* source = from.Find(part->gameObject().name())) {
      part->setLocalPosition(source->localPosition());
      part->setLocalRotation(source->localRotation());
      CopyPose(*source, *part);
    }
  }
}

}  // namespace

void DamageReceiver::ApplyDamage(int damage, Vector3 velocity, GameObject* hitObject, float distance,
                                 int suffix) {
  if (HP <= 0) return;
  lastHitObject = hitObject;
  lastVelocity = velocity;
  lastSuffix = suffix;
  lastDistance = distance;
  // HP may end below 0: 30 less 50 leaves -20, which is why the tests use <= 0.
  HP -= damage;
}

void DamageReceiver::Update() {
  if (HP <= 0) Dead(lastSuffix);
}

void DamageReceiver::Dead(int suffix) {
  SwapForDeadBody();
  if (!isPlayer) AfterDead(suffix);
}

void DamageReceiver::SwapForDeadBody() {
  Transform& t = transform();
  if (!deadBodies.empty()) {
    const Prefab& body =
        deadBodies[static_cast<size_t>(Random::Range(0, static_cast<int>(deadBodies.size())))];
    // An empty template leaves no body behind, but this object is still removed.
    if (body) {
      GameObject* copy = Object::Instantiate(body, t.position(), t.rotation());
      CopyPose(t, copy->transform());
      Object::Destroy(copy, deadBodyLifeTime);
    }
  }
  Object::Destroy(&gameObject(), 1.0f);
  gameObject().SetActive(false);
}

}  // namespace hunt
