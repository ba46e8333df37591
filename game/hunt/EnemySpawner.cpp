/*
 * Keeps a patch of ground stocked while it is awake. Each frame checks for a nearby player, counts
 * the living animals and then the time since the last creation; when all allow it, one animal is
 * made and the template for the next is drawn.
 */
#include "game/hunt/EnemySpawner.hpp"

#include <algorithm>

#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/random/Random.hpp"
#include "platform/engine/time/Time.hpp"

namespace hunt {

int EnemySpawner::Draw(int min, int max) const {
  return randomStream ? randomStream->Range(min, max) : Random::Range(min, max);
}

// The clock starts here, so the first animal also waits TimeSpawn seconds.
void EnemySpawner::Start() {
  indexSpawn = Draw(0, static_cast<int>(Objectman.size()));
  timetemp = Time::time();
}

bool EnemySpawner::PlayerNear() {
  if (!PlayerEnter) return true;
  GameObject::FindGameObjectsWithTag(PlayerTag, near_);
  const Vector3 at = transform().position();
  const float radius = transform().localScale().x;
  return std::any_of(near_.begin(), near_.end(), [&](const GameObject* o) {
    return Vector3::Distance(o->transform().position(), at) < radius;
  });
}

void EnemySpawner::Update() {
  OnActive = PlayerNear();
  if (!OnActive) return;
  ObjectsNumber = static_cast<int>(
      std::count_if(spawnList.begin(), spawnList.end(), [](const Ref<GameObject>& o) { return bool(o); }));
  // This also covers an empty template list, where no index is valid.
  if (indexSpawn < 0 || indexSpawn >= static_cast<int>(Objectman.size()) ||
      !Objectman[static_cast<size_t>(indexSpawn)] || ObjectsNumber >= MaxObject)
    return;
  // The clock keeps running while the spawner is asleep or full, so an animal can appear at once
  // when that ends, but only one: the clock restarts at each creation.
  if (Time::time() - timetemp <= TimeSpawn) return;
  timetemp = Time::time();
  Spawn(Objectman[static_cast<size_t>(indexSpawn)]);
  indexSpawn = Draw(0, static_cast<int>(Objectman.size()));
}

// Whole-number offsets exclude the upper bound: an X scale of 5 gives the range -2 to 2, so dx is
// -2, -1, 0 or 1. The ray starts at the spawner's height and looks only downward, so ground above
// the spawner is not found.
void EnemySpawner::Spawn(const Prefab& prefab) {
  const Vector3 scale = transform().localScale();
  // Casts to int truncate toward zero, so a scale of 1 collapses the range to 0.
  const int dx = Draw(static_cast<int>(-scale.x / 2), static_cast<int>(scale.x / 2));
  const int dz = Draw(static_cast<int>(-scale.z / 2), static_cast<int>(scale.z / 2));
  Vector3 point = transform().position() + Vector3(static_cast<float>(dx), 0, static_cast<float>(dz));
  RaycastHit hit;
  if (Physics::Raycast(point, Vector3::down(), hit, kGroundProbe)) point = hit.point;
  if (GameObject* animal = Instantiate(prefab, point, Quaternion::identity())) {
    // Room for the gone entries is taken back before the list grows.
    if (spawnList.size() == spawnList.capacity())
      std::erase_if(spawnList, [](const Ref<GameObject>& o) { return !o; });
    spawnList.emplace_back(animal);
  }
}

}  // namespace hunt
