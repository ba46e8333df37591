/*
 * Builds one hunting ground from its GroundSpec: first the fog, sky and ambient light, then the
 * terrain with its collider, then the trees and the rocks. One random stream, seeded from the
 * spec, supplies every position and size, so the same spec gives the same layout each time. That
 * makes the order of draws part of the result: an added, removed or reordered draw moves
 * everything placed after it. Spot finds the places, and the two small builders turn each into an
 * object.
 */
#include "content/HuntingGround.hpp"

#include "content/HuntContent.hpp"
#include "content/World.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/random/RandomSource.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/render/RenderSettings.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt::content {
namespace {

Color Rgb(const std::vector<float>& c, float alpha = 1) { return {c[0], c[1], c[2], alpha}; }

// A point on the ground outside the hunting area (or, for `inner`, in its
// outer band), drawn from the ground's own stream.
Vector3 Spot(RandomSource& random, const TerrainData& terrain, bool inner) {
  // Draws points until one fits. Each rejected try uses up two numbers of the stream, so a change
  // to the limits below also shifts later objects.
  for (int attempt = 0; attempt < 64; ++attempt) {
    // x and z are drawn in separate statements, which fixes their order; as arguments of one call
    // it would be unspecified.
    const float x = random.Range(world::kCornerX + 20, world::kCornerX + world::kSize - 20);
    const float z = random.Range(world::kCornerZ + 20, world::kCornerZ + world::kSize - 20);
    // The third argument acts as an inward margin: scenery starts 25 beyond the area's edge and
    // the band reaches 28 inside it, leaving a strip free of both.
    const bool outside = !world::InArea(x, z, -25);
    const bool band = world::InArea(x, z, 0) && !world::InArea(x, z, 28);
    // Keep the stand's view clear.
    const bool nearStand = z < 60 && x > -60 && x < 60;
    if ((inner ? band : outside) && !nearStand) return {x, world::SurfaceHeight(terrain, x, z), z};
  }
  // After 64 misses a fixed point near the terrain's corner is used, so the call always ends;
  // several objects may then share it.
  return {world::kCornerX + 10, world::SurfaceHeight(terrain, world::kCornerX + 10, world::kCornerZ + 10),
          world::kCornerZ + 10};
}

// A tree: one object with its trunk and crown (or a cactus's arms). Only
// the trees a hunter or a shot can reach are solid; the rest stand as
// scenery around the area.
void BuildTree(const std::string& name, Transform& parent, Vector3 at, float scale, bool solid,
               const GroundSpec& g, const Material& trunk, const Material& crown) {
  GameObject* tree = GameObject::Create(name, &parent);
  tree->transform().setPosition(at);
  const bool cactus = g.tree == "cactus";
  const float height = (cactus ? 3.5f : 9.0f) * scale;
  const float radius = (cactus ? 0.3f : 0.35f) * scale;
  if (solid) {
    auto* collider = tree->AddComponent<CapsuleCollider>();
    collider->radius = radius;
    collider->height = height;
    // Half the height lifts the capsule so that its foot, not its middle, is at the object's
    // position on the ground. It has the trunk's radius, so the wider crown stops nothing.
    collider->center = {0, height * 0.5f, 0};
  }
  auto* stem = tree->AddComponent<MeshRenderer>();
  // A cactus is stem all the way up. Another tree at scale 1 is 9 high with a stem of 5.4, the
  // rest being covered by the crown.
  const float stemHeight = height * (cactus ? 1.0f : 0.6f);
  stem->mesh = {MeshKind::Cylinder, {radius * 2, stemHeight, radius * 2}, {0, stemHeight * 0.5f, 0}};
  stem->setMaterial(trunk);
  auto* top = tree->AddComponent<MeshRenderer>();
  if (cactus) {
    // A single capsule lying across the stem at 0.6 of its height shows as an arm on either side.
    top->mesh = {MeshKind::Capsule, {1.6f * scale, 0.35f * scale, 0.35f * scale}, {0, height * 0.6f, 0}};
  } else {
    // Taken as centred like the stem, the cone spans about 0.245 to 0.995 of the height, so it
    // overlaps the stem's top and leaves no gap.
    top->mesh = {MeshKind::Cone, {3.6f * scale, height * 0.75f, 3.6f * scale}, {0, height * 0.62f, 0}};
  }
  top->setMaterial(crown);
}

void BuildRock(const std::string& name, Transform& parent, Vector3 at, float radius, bool solid,
               const Material& stone) {
  GameObject* rock = GameObject::Create(name, &parent);
  // Raises the centre by only 0.4 of the radius, so the rock looks sunk in: with radius 2 the
  // centre is 0.8 up and 1.2 lies below ground.
  rock->transform().setPosition(at + Vector3{0, radius * 0.4f, 0});
  // The collider takes the radius and the mesh below the diameter, so both describe the same
  // sphere.
  if (solid) rock->AddComponent<SphereCollider>()->radius = radius;
  auto* look = rock->AddComponent<MeshRenderer>();
  look->mesh = {MeshKind::Sphere, {radius * 2, radius * 2, radius * 2}};
  look->setMaterial(stone);
}

}  // namespace

void BuildHuntingGround(int buildIndex) {
  const HuntContent& content = HuntContent::Load();
  const GroundSpec& g = content.ground(buildIndex);
  RenderSettings::setFog(true);
  RenderSettings::setFogColor(Rgb(g.fog));
  RenderSettings::setFogDensity(g.fog_density);
  RenderSettings::setSkybox(Material("Sky_" + g.name, Rgb(g.sky)));
  RenderSettings::setAmbientLight(Rgb(g.sky) * 0.45f);

  // The same data feeds the collider and the heights in Spot, so objects stand on the surface that
  // is collided with.
  const std::shared_ptr<const TerrainData> terrain = world::GroundTerrain(g);
  GameObject* ground = GameObject::Create("Terrain");
  // The terrain is placed by its corner, matching Spot, which measures its range from that corner.
  ground->transform().setPosition({world::kCornerX, 0, world::kCornerZ});
  ground->AddComponent<TerrainCollider>()->setTerrainData(terrain);
  auto* groundLook = ground->AddComponent<MeshRenderer>();
  groundLook->mesh = {MeshKind::Plane, {world::kSize, 1, world::kSize}};
  groundLook->setMaterial(Material("Ground_" + g.name, Rgb(g.ground)));

  RandomSource random(static_cast<uint64_t>(g.seed));
  const bool cactus = g.tree == "cactus";
  const Material trunk("Trunk_" + g.name,
                       cactus ? Color{0.3f, 0.55f, 0.25f, 1} : Color{0.36f, 0.25f, 0.15f, 1});
  const Material crown("Crown_" + g.name, g.tree == "snowpine" ? Color{0.85f, 0.9f, 0.92f, 1}
                                          : cactus             ? Color{0.32f, 0.58f, 0.27f, 1}
                                                               : Color{0.16f, 0.36f, 0.16f, 1});
  const Material stone("Rock_" + g.name, g.tree == "snowpine" ? Color{0.6f, 0.62f, 0.66f, 1}
                                         : cactus             ? Color{0.7f, 0.55f, 0.38f, 1}
                                                              : Color{0.45f, 0.45f, 0.42f, 1});
  GameObject* trees = GameObject::Create("Trees");
  for (int i = 0; i < g.trees; ++i) {
    // The first ones stand in the area's outer band, solid; the rest around it.
    const bool inner = i < g.solid_trees;
    // The place is drawn before the size in a statement of its own, so the order of draws does not
    // hang on argument evaluation.
    const Vector3 at = Spot(random, *terrain, inner);
    BuildTree("tree[" + ToString(i) + "]", trees->transform(), at, random.Range(0.8f, 1.3f), inner, g, trunk,
              crown);
  }
  // The rocks continue the trees' stream, so a different number of trees also moves the rocks.
  GameObject* rocks = GameObject::Create("Rocks");
  for (int i = 0; i < g.rocks; ++i) {
    const bool inner = i < g.solid_rocks;
    const Vector3 at = Spot(random, *terrain, inner);
    BuildRock("rock[" + ToString(i) + "]", rocks->transform(), at, random.Range(0.6f, 2.2f), inner, stone);
  }
}

}  // namespace hunt::content
