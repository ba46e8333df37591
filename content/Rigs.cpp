/*
 * Assembles a hunter from nested objects: the root walks, the head under it carries the view
 * camera, and the camera carries the weapon camera and the rifle, so both follow the view.
 * BuildRig adds components in order of dependence: the motor and cameras, the aiming view that
 * drives them, the gun, the holder, the input and last the PlayerController. The player and the
 * opponent get the same build apart from their aim settings and the input's AI flag. The prefab
 * functions supply the bullet, shell and flash that a caller can put into RigSetup.
 */
#include "content/Rigs.hpp"

#include "content/Sounds.hpp"
#include "game/hunt/EnablePartswhichHit.hpp"
#include "game/hunt/PlayerController.hpp"
#include "game/shooting/AimAssist.hpp"
#include "game/shooting/HuntProjectile.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Camera.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/kits/Motor.hpp"
#include "platform/kits/RifleHolder.hpp"

namespace hunt::content {
namespace {

// Above the root's origin, which is at the feet.
constexpr float kEyeHeight = 1.6f;

// The position and angles are relative to the rifle object, not to the world.
struct RiflePart {
  const char* name;
  Mesh mesh;
  Vector3 at;
  Vector3 euler;
};

// The rifle in its own space: x right, y up, z along the barrel.
const RiflePart kRifleParts[] = {
    {"stock", {MeshKind::Box, {0.05f, 0.11f, 0.36f}}, {0, -0.03f, -0.24f}, {0, 0, 0}},
    {"barrel", {MeshKind::Cylinder, {0.024f, 0.62f, 0.024f}}, {0, 0.02f, 0.36f}, {90, 0, 0}},
    {"scope", {MeshKind::Cylinder, {0.045f, 0.3f, 0.045f}}, {0, 0.085f, 0.05f}, {90, 0, 0}},
    {"bolt", {MeshKind::Box, {0.02f, 0.02f, 0.07f}}, {0.04f, 0.03f, 0}, {0, 0, 0}},
    {"triggerGuard", {MeshKind::Box, {0.02f, 0.04f, 0.07f}}, {0, -0.06f, -0.02f}, {0, 0, 0}},
    {"magazine", {MeshKind::Box, {0.03f, 0.07f, 0.09f}}, {0, -0.05f, 0.07f}, {0, 0, 0}},
};

// Creates an object under the parent and places it in the parent's space.
GameObject* Child(const std::string& name, GameObject& parent, Vector3 at) {
  GameObject* o = GameObject::Create(name, &parent.transform());
  o->transform().setLocalPosition(at);
  return o;
}

}  // namespace

// The builder outlives this call inside the returned Prefab, so damage and speed are captured by
// value.
Prefab BulletPrefab(int damage, float speed) {
  return Prefab("Bullet", [damage, speed](GameObject& root) {
    auto* bullet = root.AddComponent<HuntProjectile>();
    bullet->Damage = damage;
    bullet->Speed = speed;
    bullet->HitForce = 100;
    bullet->LifeTime = 0;  // the rifle decides its life time
    auto* look = root.AddComponent<MeshRenderer>();
    look->mesh = {MeshKind::Capsule, {0.01f, 0.03f, 0.01f}};
  });
}

Prefab ShellPrefab() {
  return Prefab("Shell", [](GameObject& root) {
    auto* body = root.AddComponent<Rigidbody>();
    body->mass = 0.01f;
    // Equal about the three axes, so the shell tumbles alike whichever way it is spun.
    body->inertiaTensor = {1e-5f, 1e-5f, 1e-5f};
    auto* look = root.AddComponent<MeshRenderer>();
    look->mesh = {MeshKind::Cylinder, {0.012f, 0.05f, 0.012f}};
    look->setMaterial(Material("Brass", {0.8f, 0.65f, 0.25f}));
  });
}

Prefab MuzzleFlashPrefab() {
  return Prefab("MuzzleFX", [](GameObject& root) {
    auto* look = root.AddComponent<MeshRenderer>();
    look->mesh = {MeshKind::Sphere, {0.08f, 0.08f, 0.12f}};
    const Material flash("Flash", {1, 0.85f, 0.4f});
    flash.SetFloat("_Emission", 1);  // it glows: no shading
    look->setMaterial(flash);
  });
}

// The caller must set setup.content, which is null by default and is dereferenced at once. The rig
// comes back inactive, and the caller activates it.
Rig BuildRig(std::string name, bool opponent, const RigSetup& setup) {
  const HuntContent& content = *setup.content;
  Rig rig;
  GameObject* root = GameObject::Create(std::move(name));
  // Switched off before any component is added, so that none of them starts while its fields are
  // still unset.
  root->SetActive(false);
  root->setTag("Player");
  rig.root = root;
  auto* body = root->AddComponent<CharacterController>();
  // Half the height, so the capsule spans 0 to 1.8 and the root's origin is at the feet. Change
  // both together, or the hunter floats or sinks.
  body->center = {0, 0.9f, 0};
  body->height = 1.8f;
  body->radius = 0.35f;
  auto* motor = root->AddComponent<Motor>();
  motor->walkSpeed = 4;
  GameObject* head = Child("Head", *root, {0, kEyeHeight, 0});
  GameObject* cameraObject = Child("Camera", *head, {0, 0, 0});
  cameraObject->setTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 60;
  camera->farClipPlane = 1500;
  auto* weaponCamera = Child("WeaponCamera", *cameraObject, {0, 0, 0})->AddComponent<Camera>();
  weaponCamera->fieldOfView = 60;
  // The rifle is well under a metre from the eye, so this camera needs a very near clip plane; its
  // short range leaves the distance to the view camera, which reaches 1500.
  weaponCamera->nearClipPlane = 0.01f;
  weaponCamera->farClipPlane = 2;

  auto* view = root->AddComponent<AimAssist>();
  view->head = &head->transform();
  view->viewCamera = camera;
  view->weaponCamera = weaponCamera;
  view->motor = motor;
  const AimSpec& aim = opponent ? content.opponent_aim : content.player_aim;
  view->delayTimeToFollow = aim.delayTimeToFollow;
  view->moveToFollowSpeed = aim.moveToFollowSpeed;

  // The rifle, low and to the right of the view.
  GameObject* rifle = Child("Gun", *cameraObject, {0.17f, -0.16f, 0.34f});
  auto* source = rifle->AddComponent<AudioSource>();
  source->setPlayOnAwake(false);
  for (size_t i = 0; i < std::size(kRifleParts); ++i) {
    const RiflePart& part = kRifleParts[i];
    // Names are matched by index, so their order must be that of kRifleParts. A list shorter than
    // the table is accepted: with two names, the stock and the barrel are renamed and the rest
    // keep their own.
    const std::string partName = i < setup.partNames.size() ? setup.partNames[i] : std::string(part.name);
    GameObject* o = Child(partName, *rifle, part.at);
    o->transform().setLocalEulerAngles(part.euler);
    auto* look = o->AddComponent<MeshRenderer>();
    look->mesh = part.mesh;
    look->setMaterial(setup.rifleLook);
    // Kept in table order, so index 0 is the stock and index 2 the scope.
    rig.rifleParts.push_back(look);
  }
  GameObject* shellSpawn = Child("ShellSpawn", *rifle, {0.04f, 0.03f, 0});
  // Just past the barrel's end: the barrel is 0.62 long and centred at 0.36, so it ends at 0.67.
  // Move this point if the barrel changes.
  GameObject* muzzle = Child("MuzzlePoint", *rifle, {0, 0.02f, 0.68f});
  const GameClips& clips = Clips();
  auto* gun = rifle->AddComponent<Gun>();
  gun->NormalCamera = camera;
  gun->Bullets = setup.bullet;
  gun->Shell = setup.shell;
  gun->ShellSpawn = &shellSpawn->transform();
  gun->MuzzlePoint = &muzzle->transform();
  gun->MuzzleFX = setup.muzzleFlash;
  gun->SemiAuto = true;
  gun->FireRate = 0.2f;
  gun->CooldownTime = 0.8f;
  // The first entry is fixed at 20 degrees and the content's steps follow it, so step 0 of the
  // content is entry 1 here.
  gun->ZoomFOVLists = {20};
  for (float step : content.zoom_steps) gun->ZoomFOVLists.push_back(step);
  gun->CrosshairImg = setup.crosshairImage;
  gun->CrosshairZoom = setup.scopeImage;
  gun->SoundGunFire = clips.rifleFire;
  gun->SoundBoltStart = clips.boltStart;
  gun->SoundBoltEnd = clips.boltEnd;
  gun->SoundReloadStart = clips.reloadStart;
  gun->SoundReloadEnd = clips.reloadEnd;
  gun->MyCrosshair = setup.crosshair;
  gun->FourXZoomButton = setup.fourX;
  rig.gun = gun;

  // From here on each component points to ones made above: the holder to the view and gun, the
  // input to the holder and view, the player to the view and input.
  auto* holder = root->AddComponent<RifleHolder>();
  holder->view = view;
  holder->rifles = {gun};
  auto* input = root->AddComponent<FPSInputController>();
  input->gunHanddle = holder;
  input->FPSmotor = view;
  input->isAiPlayer = opponent;
  input->Fillbarofzoom = setup.scopeBar;
  rig.input = input;
  auto* player = root->AddComponent<PlayerController>();
  player->FPSController = view;
  player->fpsInputController = input;
  // The hit zones of the screen's animal in use come on with the hunter.
  root->AddComponent<EnablePartswhichHit>()->enemies = setup.screenAnimals;
  return rig;
}

}  // namespace hunt::content
