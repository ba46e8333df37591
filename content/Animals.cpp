/*
 * Builds the hunted deer and wolves, and the paths they follow, out of engine objects. BuildRoutes
 * lays waypoints on the terrain and AnimalStates makes the animation state machine; both reach
 * BuildAnimal through an AnimalSetup filled by the caller. BuildAnimal puts a ball-shaped
 * controller, an AiController and the hit zones on one object and returns it inactive. A shot's
 * path is wired per zone: Hit_Body holds the zone's multiplier and points at the
 * HuntDamageReceiver beside it. PivotHeight ties the parts together, since waypoints, zones and
 * controller are all placed against the same height.
 */
#include "content/Animals.hpp"

#include <cmath>
#include <span>

#include "content/Sounds.hpp"
#include "content/World.hpp"
#include "game/hunt/AiController.hpp"
#include "game/shooting/AS_SoundOnHit.hpp"
#include "game/shooting/Hit_Body.hpp"
#include "game/shooting/HuntDamageReceiver.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/render/ModelRenderer.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt::content {
namespace {

// One zone of a body: its collider, local to the animal's pivot: a box, or
// (the head with its neck) a capsule `size.y` long and `size.x` thick,
// tilted forward by `tilt` degrees from upright.
struct ZoneShape {
  const char* name;
  // The key passed to content.zone() and stored as Hit_Body's Suffix. PartNumber is this plus one,
  // so the leg's 3 becomes part 4 and 0 stays free for no part. The tables are not sorted by it.
  int code;
  Vector3 center;
  // For a capsule the collider takes only x and y: the deer's head, {0.36, 0.82, 0.36}, gets
  // radius 0.18 and height 0.82.
  Vector3 size;
  bool capsule;
  float tilt = 0;
};

// Deer: about 1.2 m at the shoulder, the body's centre 1 m above the ground.
constexpr ZoneShape kDeer[] = {
    {"head", 1, {0, 0.42f, 0.68f}, {0.36f, 0.82f, 0.36f}, true, 43},
    {"body", 0, {0, 0, 0}, {0.5f, 0.6f, 1.1f}, false},
    {"rear", 4, {0, 0.02f, -0.72f}, {0.5f, 0.56f, 0.34f}, false},
    {"leg", 3, {0, -0.62f, -0.6f}, {0.44f, 0.76f, 0.24f}, false},
    {"arm", 2, {0, -0.62f, 0.55f}, {0.44f, 0.76f, 0.24f}, false},
};
// Wolf: lower and shorter.
constexpr ZoneShape kWolf[] = {
    {"head", 1, {0, 0.18f, 0.52f}, {0.28f, 0.52f, 0.28f}, true, 55},
    {"body", 0, {0, 0, 0}, {0.38f, 0.4f, 0.8f}, false},
    {"rear", 4, {0, 0.02f, -0.52f}, {0.38f, 0.38f, 0.26f}, false},
    {"leg", 3, {0, -0.36f, -0.42f}, {0.32f, 0.38f, 0.18f}, false},
    {"arm", 2, {0, -0.36f, 0.4f}, {0.32f, 0.38f, 0.18f}, false},
};

// hitPoints is the whole animal's figure, and each zone gets it in full in a receiver of its own.
// Score and multiplier come from the content, looked up by the shape's code.
void AddZone(GameObject& animal, const ZoneShape& shape, const HuntContent& content, int hitPoints,
             const Material& coat) {
  GameObject* zone = GameObject::Create(shape.name, &animal.transform());
  // Set on the zone as well as on the animal, because the colliders that shots meet sit on this
  // child object.
  zone->setLayer(kAnimalsLayer);
  zone->transform().setLocalPosition(shape.center);
  zone->transform().setLocalEulerAngles({shape.tilt, 0, 0});
  // The zone is a hit box: the animal's model draws the body.
  auto* renderer = zone->AddComponent<MeshRenderer>();
  renderer->setMaterial(coat);
  renderer->setEnabled(false);
  if (shape.capsule) {
    auto* capsule = zone->AddComponent<CapsuleCollider>();
    capsule->radius = shape.size.x * 0.5f;
    capsule->height = shape.size.y;
    renderer->mesh = {MeshKind::Capsule, shape.size};
  } else {
    zone->AddComponent<BoxCollider>()->size = shape.size;
    renderer->mesh = {MeshKind::Box, shape.size};
  }
  const ZoneSpec& spec = content.zone(shape.code);
  auto* damage = zone->AddComponent<HuntDamageReceiver>();
  damage->HP = hitPoints;
  damage->Score = spec.score;
  damage->PartNumber = shape.code + 1;
  damage->dieByAnimation = true;
  auto* hit = zone->AddComponent<Hit_Body>();
  hit->Suffix = shape.code;
  hit->DamageMult = spec.multiplier;
  // Ties the hit to this zone's own receiver, which therefore has to be added first.
  hit->damageManage = damage;
  const GameClips& clips = Clips();
  hit->Sounds = {clips.hitFlesh, clips.hitFlesh2};
  hit->ImpactFX = ImpactPrefab();
}

}  // namespace

// The puff a shot leaves on a body, with its own impact sound.
Prefab ImpactPrefab() {
  // The builder captures nothing, so the Prefab can be kept and run long after this call; the
  // clips are looked up when it runs.
  return Prefab("ImpactFX", [](GameObject& root) {
    auto* look = root.AddComponent<MeshRenderer>();
    look->mesh = {MeshKind::Sphere, {0.12f, 0.12f, 0.12f}};
    look->setMaterial(Material("Impact", {0.55f, 0.08f, 0.06f}));
    auto* source = root.AddComponent<AudioSource>();
    source->setPlayOnAwake(false);
    const GameClips& clips = Clips();
    root.AddComponent<AS_SoundOnHit>()->Sounds = {clips.hitFlesh, clips.hitFlesh2};
  });
}

float PivotHeight(AnimalKind kind) { return kind == AnimalKind::Deer ? 1.0f : 0.55f; }

// The integer parameter Value drives the states: it starts at 0, while 1 leads from any state to
// Walk and 3 to Die. No transition leads back to Idle. The result is const and shared, so one
// machine can serve many animals.
std::shared_ptr<const RuntimeAnimatorController> AnimalStates() {
  auto c = std::make_shared<RuntimeAnimatorController>("Animal");
  c->AddIntParameter("Value", 0);
  c->AddState({"Idle", 2.0f, true, 1});
  c->AddState({"Walk", 1.0f, true, 1});
  c->AddState({"Die", 1.5f, false, 1});
  c->AddTransition({std::string(RuntimeAnimatorController::kAnyState),
                    "Walk",
                    {AnimatorCondition::Equals("Value", 1)},
                    false,
                    1,
                    false});
  c->AddTransition({std::string(RuntimeAnimatorController::kAnyState),
                    "Die",
                    {AnimatorCondition::Equals("Value", 3)},
                    false,
                    1,
                    false});
  return c;
}

// Makes spec.count routes, each a parent object with its waypoints as children, and returns the
// parents; a count of 0 leaves just the empty root. distance is how far from the origin a route
// starts, length the least level distance it covers, and spec.spacing must be above 0.
std::vector<Ref<GameObject>> BuildRoutes(const std::string& name, AnimalKind kind, float distance,
                                         float length, const RouteSpec& spec, const TerrainData& terrain) {
  GameObject* root = GameObject::Create(name);
  std::vector<Ref<GameObject>> routes;
  const float pivot = PivotHeight(kind);
  const int count = spec.count;
  for (int r = 0; r < count; ++r) {
    GameObject* route = GameObject::Create("waypointParent[" + ToString(r) + "]", &root->transform());
    routes.emplace_back(route);
    // Starts spread across the view from the stand; each route first crosses
    // the view (the hunter sees the animal's side), then bends away toward
    // the far end of the valley.
    const float start = (static_cast<float>(r) - static_cast<float>(count - 1) * 0.5f) * spec.spread;
    // Angles are in degrees from +z. With a count of 3 and a spread of 10 the starts are -10, 0
    // and 10; with a count of 4 they are -15, -5, 5 and 15. Even routes set off toward +x, odd
    // ones toward -x.
    float heading = start + (r % 2 == 0 ? 70.0f : -70.0f);
    float x = distance * std::sin(start * Mathf::Deg2Rad);
    float z = distance * std::cos(start * Mathf::Deg2Rad);
    // Rounded up, plus one because n steps join n + 1 points: length 100 at spacing 12 gives 9
    // steps, so 10 points covering 108.
    const int points = static_cast<int>(std::ceil(length / spec.spacing)) + 1;
    std::vector<Vector3> at;
    for (int k = 0; k < points; ++k) {
      at.push_back({x, world::SurfaceHeight(terrain, x, z) + pivot, z});
      float nx = x + spec.spacing * std::sin(heading * Mathf::Deg2Rad);
      float nz = z + spec.spacing * std::cos(heading * Mathf::Deg2Rad);
      if (!world::InArea(nx, nz, 45)) {
        // Turn back toward the valley's axis rather than leave the area.
        heading = heading > 0 ? heading - 25.0f : heading + 25.0f;
        // The step is worked out again from the old x and z with the new heading, so 64.4 becomes
        // 39.4 and -64.4 becomes -39.4.
        nx = x + spec.spacing * std::sin(heading * Mathf::Deg2Rad);
        nz = z + spec.spacing * std::cos(heading * Mathf::Deg2Rad);
      }
      x = nx;
      z = nz;
      // Shrinks the angle toward 0, straight along +z: 70, 64.4, 59.2 and so on. This makes the
      // bend, and a turn made above carries on into the later steps.
      heading *= 0.92f;
    }
    for (size_t k = 0; k < at.size(); ++k) {
      GameObject* point =
          GameObject::Create("waypoint[" + ToString(static_cast<int>(k)) + "]", &route->transform());
      // A point faces the next one. The last has none ahead, so it repeats the direction of the
      // step that reached it.
      Vector3 ahead = (k + 1 < at.size() ? at[k + 1] : at[k]) - (k + 1 < at.size() ? at[k] : at[k - 1]);
      // Dropping the slope keeps the waypoint level, turned only about the vertical.
      ahead.y = 0;
      point->transform().SetPositionAndRotation(at[k], Quaternion::LookRotation(ahead));
    }
  }
  return routes;
}

// setup.content must be set, as the hit points and zones are read through it. A kind other than
// Deer takes the wolf's figures throughout.
GameObject* BuildAnimal(std::string name, Transform* parent, AnimalKind kind, const AnimalSetup& setup) {
  GameObject* animal = GameObject::Create(std::move(name), parent);
  // Switched off before anything is added, so the animal is not live while half wired; it is
  // returned still off.
  animal->SetActive(false);
  animal->setLayer(kAnimalsLayer);
  const float pivot = PivotHeight(kind);
  // The controller: a small ball between the legs that carries the body.
  auto* feet = animal->AddComponent<CharacterController>();
  feet->radius = kind == AnimalKind::Deer ? 0.22f : 0.16f;
  // A height of twice the radius leaves the capsule no straight part, which makes it a ball.
  feet->height = feet->radius * 2;
  // Puts the ball's lowest point on the ground: the deer's centre is at -1 + 0.22 = -0.78, and
  // 0.22 below that is -1, the full pivot height.
  feet->center = {0, -pivot + feet->radius, 0};
  feet->stepOffset = 0.3f;
  feet->slopeLimit = 50;
  auto* animator = animal->AddComponent<Animator>();
  animator->setRuntimeAnimatorController(setup.controller);
  auto* ai = animal->AddComponent<AiController>();
  ai->isMoveStart = true;
  ai->isStartOnStartIndex = true;
  ai->startIndex = 0;
  ai->isLoop = false;
  ai->waypointParent = setup.routes;
  ai->isRandom = true;
  ai->movementSpeed = setup.walkSpeed;
  ai->slowDownSpeed = setup.slowSpeed;
  ai->stopDistance = 2;
  ai->animator = animator;
  // The same numbers as the order in which the result screens add their deer and wolf models to
  // EnableHitPointsAnimal.
  ai->AnimalNo = kind == AnimalKind::Deer ? 0 : 1;
  ai->characterController = feet;
  const int hitPoints =
      kind == AnimalKind::Deer ? setup.content->deer_hit_points : setup.content->wolf_hit_points;
  // Spans give both tables one type, so they may differ in length.
  for (const ZoneShape& shape :
       kind == AnimalKind::Deer ? std::span<const ZoneShape>(kDeer) : std::span<const ZoneShape>(kWolf))
    AddZone(*animal, shape, *setup.content, hitPoints, setup.coat);
  // Looks only: antlers or ears, a tail.
  GameObject* crest = GameObject::Create(kind == AnimalKind::Deer ? "antlers" : "ears", &animal->transform());
  crest->transform().setLocalPosition(kind == AnimalKind::Deer ? Vector3{0, 0.95f, 0.8f}
                                                               : Vector3{0, 0.45f, 0.6f});
  auto* crestLook = crest->AddComponent<MeshRenderer>();
  crestLook->mesh = kind == AnimalKind::Deer ? Mesh{MeshKind::Cone, {0.5f, 0.4f, 0.1f}}
                                             : Mesh{MeshKind::Cone, {0.2f, 0.12f, 0.06f}};
  crestLook->setMaterial(setup.coat);
  crestLook->setEnabled(false);  // the model has its own
  auto* model = animal->AddComponent<ModelRenderer>();
  model->model = kind == AnimalKind::Deer ? "Deer" : "Wolf";
  model->setMaterial(setup.coat);
  GameObject* marker = GameObject::Create("HUD_Object", &animal->transform());
  // Measured from the pivot: 1.9 for the deer, which is 2.9 above the ground, and 1.45 for the
  // wolf, which is 2.0 above it.
  marker->transform().setLocalPosition({0, pivot + 0.9f, 0});
  auto* markerLook = marker->AddComponent<MeshRenderer>();
  markerLook->mesh = {MeshKind::Sphere, {0.25f, 0.25f, 0.25f}};
  markerLook->setMaterial(setup.marker);
  ai->HUD_Object = marker;
  return animal;
}

}  // namespace hunt::content
