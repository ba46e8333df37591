#include "content/RoamingHerd.hpp"

#include <memory>

#include "content/World.hpp"
#include "game/effects/RotateSkybox.hpp"
#include "game/hunt/Enemy.hpp"
#include "game/hunt/EnemySpawner.hpp"
#include "platform/engine/animation/Animation.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/render/MeshRenderer.hpp"

namespace hunt::content {
namespace {

// The herd's stream: apart from the ground's own placement stream.
constexpr uint64_t kHerdStream = 0x4e7d;

// High above the stand, so that every downward ray from the area meets the
// ground; wide and deep enough to hold the hunter (at about 125 m, within
// the X scale) and to spread the herd before the stand.
constexpr Vector3 kSpawnerAt{0, world::kMaxHeight + 10, 120};
constexpr Vector3 kSpawnerScale{320, 1, 240};

constexpr float kSkyDegreesPerSecond = 1.5f;

struct HerdLook {
  const char* name;
  float size;  // of a deer's body
  bool antlers;
  float speed;
};
constexpr HerdLook kLooks[] = {{"RoamingStag", 1.0f, true, 3.5f}, {"RoamingDoe", 0.85f, false, 3.0f}};

// A roaming animal: a body on a controller whose foot is the object's
// origin, so it stands where the spawner grounds it.
Prefab RoamingAnimal(const HerdLook& look, const Material& coat,
                     const std::shared_ptr<RandomSource>& stream) {
  return Prefab(look.name, [look, coat, stream](GameObject& root) {
    const float s = look.size;
    auto* feet = root.AddComponent<CharacterController>();
    feet->radius = 0.35f * s;
    feet->height = 1.6f * s;
    feet->center = {0, 0.8f * s, 0};
    feet->slopeLimit = 50;
    feet->detectCollisions = false;  // scenery: shots and triggers pass through
    auto* animation = root.AddComponent<Animation>();
    animation->AddClip({"Idle", 2.0f, WrapMode::Loop});
    animation->AddClip({"Run", 0.6f, WrapMode::Loop});
    animation->setClip("Idle");
    auto* body = root.AddComponent<MeshRenderer>();
    body->mesh = {MeshKind::Box, {0.5f * s, 0.6f * s, 1.5f * s}, {0, 1.0f * s, 0}};
    body->setMaterial(coat);
    auto* head = root.AddComponent<MeshRenderer>();
    head->mesh = {MeshKind::Capsule, {0.3f * s, 0.7f * s, 0.3f * s}, {0, 1.45f * s, 0.8f * s}};
    head->setMaterial(coat);
    if (look.antlers) {
      auto* antlers = root.AddComponent<MeshRenderer>();
      antlers->mesh = {MeshKind::Cone, {0.5f * s, 0.4f * s, 0.1f * s}, {0, 1.95f * s, 0.85f * s}};
      antlers->setMaterial(coat);
    }
    auto* roam = root.AddComponent<Enemy>();
    roam->Speed = look.speed;
    roam->animation = animation;
    roam->randomStream = stream;
  });
}

}  // namespace

void BuildRoamingHerd(const GroundSpec& ground) {
  auto stream = std::make_shared<RandomSource>(static_cast<uint64_t>(ground.seed) ^ kHerdStream);
  const Material coat("Coat_" + ground.name + "_herd", ground.tree == "snowpine"
                                                           ? Color{0.55f, 0.47f, 0.4f, 1}
                                                           : Color{0.5f, 0.36f, 0.22f, 1});
  GameObject* o = GameObject::Create("EnemySpawner");
  o->transform().setPosition(kSpawnerAt);
  o->transform().setLocalScale(kSpawnerScale);
  auto* spawner = o->AddComponent<EnemySpawner>();
  spawner->MaxObject = kRoamingHerdSize;
  spawner->randomStream = stream;
  for (const HerdLook& look : kLooks) spawner->Objectman.push_back(RoamingAnimal(look, coat, stream));
}

void BuildSky(const GroundSpec& ground, const Material& sky) {
  auto* r = GameObject::Create("Sky")->AddComponent<RotateSkybox>();
  r->FogColor = {ground.fog[0], ground.fog[1], ground.fog[2], 1};
  r->Skybox = sky;
  r->Speed = kSkyDegreesPerSecond;
}

}  // namespace hunt::content
