// Ray casts: the nearest hit, layer masks, triggers, rays that start inside,
// each shape's hit point and normal, terrains, and the broad phase.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.hpp"

namespace hunt::test {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // The name of what a ray from the origin along +z hits, or "" for nothing.
  std::string HitAlongZ(float maxDistance, int mask,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    RaycastHit hit;
    if (!Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, maxDistance, mask, q)) return "";
    return hit.collider->name();
  }
};

TEST_F(RaycastTest, HitsTheNearestColliderThatTheMaskLetsThrough) {
  const int animals = 8;
  LayerMask::SetLayerName(animals, "Animals");
  Box("Far", {0, 0, 15});
  Box("Middle", {0, 0, 10}, Vector3::one(), animals);
  Box("Near", {0, 0, 5}, Vector3::one(), /*Ignore Raycast*/ 2);
  Box("Aside", {3, 0, 1});

  struct Case {
    float maxDistance;
    int mask;
    const char* hit;
  };
  const Case cases[] = {
      {Physics::kInfinity, Physics::DefaultRaycastLayers, "Middle"},  // Near is on the ignored layer
      {Physics::kInfinity, Physics::AllLayers, "Near"},
      {Physics::kInfinity, ~LayerMask::GetMask("Animals", "Ignore Raycast"), "Far"},
      {Physics::kInfinity, LayerMask::GetMask("Animals"), "Middle"},
      {Physics::kInfinity, LayerMask::GetMask("Water"), ""},
      {9.5f, Physics::DefaultRaycastLayers, "Middle"},  // the face is at 9.5
      {9.4f, Physics::DefaultRaycastLayers, ""},
      {-1.0f, Physics::AllLayers, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("expect ") + c.hit + ", max " + std::to_string(c.maxDistance));
    EXPECT_EQ(HitAlongZ(c.maxDistance, c.mask), c.hit);
  }

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0.2f, 0}, {0, 0, 2}), hit));
  EXPECT_EQ(hit.point, Vector3(0, 0.2f, 9.5f));
  EXPECT_EQ(hit.normal, Vector3::back());
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  EXPECT_EQ(hit.transform.get(), &hit.collider->transform());
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero()));  // no direction, no hit
}

TEST_F(RaycastTest, LayerNamesAreTheBuiltInOnesPlusTheRunsOwn) {
  EXPECT_EQ(LayerMask::GetMask("Default", "Water"), 1 | 16);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::GetMask("Nope"), 0);
  EXPECT_TRUE(LayerMask::SetLayerName(3, "Target"));
  EXPECT_EQ(LayerMask::GetMask("Target"), 8);
  EXPECT_EQ(LayerMask::LayerToName(3), "Target");
  EXPECT_FALSE(LayerMask::SetLayerName(4, "Lake"));  // built in
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
  EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryOrTheSwitchSaysOtherwise) {
  Box("Zone", {0, 0, 5})->isTrigger = true;
  Box("Wall", {0, 0, 10});
  const int all = Physics::AllLayers;
  EXPECT_EQ(HitAlongZ(Physics::kInfinity, all), "Zone");
  EXPECT_EQ(HitAlongZ(Physics::kInfinity, all, QueryTriggerInteraction::Ignore), "Wall");
  Physics::setQueriesHitTriggers(false);
  EXPECT_EQ(HitAlongZ(Physics::kInfinity, all), "Wall");
  EXPECT_EQ(HitAlongZ(Physics::kInfinity, all, QueryTriggerInteraction::Collide), "Zone");
}

TEST_F(RaycastTest, ARayThatStartsInsideAColliderPassesThroughIt) {
  Box("Box", {0, 0, 0}, {2, 2, 2});
  Sphere("Ball", {0, 0, 5}, 1);
  auto* capsule = Object("Capsule", {0, 0, 10})->AddComponent<CapsuleCollider>();
  capsule->direction = 2;
  Box("Back", {0, 0, 20});
  Physics::SyncTransforms();

  struct Case {
    Vector3 origin;
    const char* hit;
  };
  const Case cases[] = {
      {{0, 0, 0}, "Ball"},        // inside the box
      {{0, 0.5f, 5}, "Capsule"},  // inside the ball
      {{0, 0, 9.5f}, "Back"},     // inside the capsule
      {{0, 0, -3}, "Box"},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, Vector3::forward(), hit)) << c.hit;
    EXPECT_EQ(hit.collider->name(), c.hit);
  }
}

TEST_F(RaycastTest, EachShapeReportsItsSurfacePointAndNormal) {
  // Each shape stands alone at z = 10; rays go along +z from the x given.
  struct Case {
    const char* shape;
    float x;
    float distance;
    Vector3 normal;
  };
  const float s = std::sqrt(0.5f);
  const Case cases[] = {
      {"turned box", 0.3f, 10.3f - std::sqrt(2.0f), {s, 0, -s}},  // a 2 m cube turned 45 degrees
      {"sphere", 0, 9, Vector3::back()},                          // radius 1
      {"scaled sphere", 0, 8, Vector3::back()},                   // radius 1, scale 2
      {"capsule side", 1.5f, 9.5f, Vector3::back()},              // along x, 4 long, radius 0.5
      {"capsule end", 1.8f, 9.6f, Vector3(0.6f, 0, -0.8f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const std::string shape = c.shape;
    GameObject* o = Object(c.shape, {0, 0, 10});
    if (shape == "turned box") {
      o->transform().setRotation(Quaternion::Euler(0, 45, 0));
      o->AddComponent<BoxCollider>()->size = {2, 2, 2};
    } else if (shape == "sphere" || shape == "scaled sphere") {
      if (shape == "scaled sphere") o->transform().setLocalScale({2, 2, 2});
      o->AddComponent<SphereCollider>()->radius = 1;
    } else {
      auto* capsule = o->AddComponent<CapsuleCollider>();
      capsule->direction = 0;
      capsule->height = 4;
    }
    Physics::SyncTransforms();  // the fields were set after the collider joined
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({c.x, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_EQ(hit.point, Vector3(c.x, 0, c.distance));
    EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0, 1e-4f);
    o->SetActive(false);  // leaves the world at once
  }
}

TEST_F(RaycastTest, TerrainIsHitFromAboveWhereItsHeightSays) {
  // Rolling ground over a 200 m square whose corner is at (-100, 5, -100).
  auto height = [](float x, float z) { return 10 + 6 * std::sin(x * 0.05f) * std::cos(z * 0.07f); };
  TerrainCollider* terrain = Terrain({-100, 5, -100}, {200, 30, 200}, height);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20, 100, -30}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, terrain->SampleHeight(hit.point), 1e-3f);
  EXPECT_NEAR(hit.point.y, 5 + height(120, 70), 0.1f);  // the grid's triangles are close to the curve
  EXPECT_GT(hit.normal.y, 0.5f);
  EXPECT_EQ(hit.collider.get(), terrain);
  // Slanted rays land on the surface too.
  for (int i = 0; i < 20; ++i) {
    const Vector3 from{-90.0f + 6 * static_cast<float>(i), 60, -80};
    const Vector3 along{0.3f, -0.4f, 0.5f + 0.02f * static_cast<float>(i)};
    ASSERT_TRUE(Physics::Raycast(from, along, hit)) << i;
    EXPECT_NEAR(hit.point.y, terrain->SampleHeight(hit.point), 2e-3f) << i;
    EXPECT_NEAR((hit.point - from).magnitude(), hit.distance, 1e-3f);
  }
  // From under the ground, and beside the field, nothing.
  EXPECT_FALSE(Physics::Raycast({0, 6, 0}, Vector3::up()));
  EXPECT_FALSE(Physics::Raycast({0, 6, 0}, Vector3(1, 0.01f, 0)));
  EXPECT_FALSE(Physics::Raycast({150, 50, 0}, Vector3::down()));
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  Box("C", {0, 0, 30});
  Box("A", {0, 0, 10})->isTrigger = true;
  Box("B", {0, 0, 20});
  Box("Behind", {0, 0, -10});
  const std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3::zero(), Vector3::forward());
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "A");
  EXPECT_EQ(hits[1].collider->name(), "B");
  EXPECT_EQ(hits[2].collider->name(), "C");
  EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 25).size(), 2u);
}

TEST_F(RaycastTest, CollidersFollowTheirObjectsAndLeaveWhenSwitchedOff) {
  BoxCollider* box = Box("Box", {0, 0, 10});
  box->transform().setPosition({0, 0, 20});
  Frames(1);  // colliders read their transforms at the start of the frame
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_FLOAT_EQ(hit.distance, 19.5f);

  box->size = {1, 1, 5};  // a field change is read at the next sync too
  box->transform().setPosition({0, 0, 30});
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
  EXPECT_FLOAT_EQ(hit.distance, 27.5f);

  box->setEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  box->setEnabled(true);
  box->gameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  box->gameObject().SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  Object::Destroy(&box->gameObject());
  Frames(1);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
  EXPECT_EQ(world().colliderCount(), 0u);
}

TEST_F(RaycastTest, CollidersFollowMovesOfTheirParentsAndChangesOfTheirGround) {
  // A zone two levels down, and one six levels down (deeper than the world
  // keeps poses for).
  GameObject* rig = Object("Rig", {0, 0, 10});
  GameObject* body = Object("Body", {0, 0, 10}, &rig->transform());
  Object("Head", {0, 0, 10}, &body->transform())->AddComponent<SphereCollider>();
  GameObject* at = Object("L0", {50, 0, 0});
  for (int i = 1; i < 6; ++i) at = Object("L" + std::to_string(i), {50, 0, 0}, &at->transform());
  at->AddComponent<SphereCollider>();
  auto data = std::make_shared<TerrainData>(3, Vector3(10, 10, 10));
  auto* ground = Object("Ground", {-5, -20, -5})->AddComponent<TerrainCollider>();
  ground->setTerrainData(data);
  Frames(1);

  auto hitAt = [](Vector3 from, Vector3 along) {
    RaycastHit hit;
    return Physics::Raycast(from, along, hit) ? hit.point : Vector3(-1, -1, -1);
  };
  EXPECT_EQ(hitAt({0, 0, 0}, Vector3::forward()), Vector3(0, 0, 9.5f));
  rig->transform().setPosition({0, 0, 20});
  at->transform().root().setLocalScale({1, 1, 1.5f});
  Frames(1);
  EXPECT_EQ(hitAt({0, 0, 0}, Vector3::forward()), Vector3(0, 0, 19.5f));
  EXPECT_EQ(hitAt({50, 0, -10}, Vector3::forward()), Vector3(50, 0, -0.75f));
  body->transform().SetParent(nullptr);  // stays where it is in the world
  rig->transform().setPosition({0, 0, 30});
  Frames(1);
  EXPECT_EQ(hitAt({0, 0, 0}, Vector3::forward()), Vector3(0, 0, 19.5f));

  EXPECT_EQ(hitAt({0, 0, 0}, Vector3::down()), Vector3(0, -20, 0));
  data->SetHeight(1, 1, 0.5f);  // the middle sample rises 5 m
  Frames(1);
  EXPECT_EQ(hitAt({0, 0, 0}, Vector3::down()), Vector3(0, -15, 0));
}

TEST_F(RaycastTest, ACopiedObjectsColliderJoinsTheWorldOnItsOwn) {
  BoxCollider* box = Box("Crate", {0, 0, 10});
  box->isTrigger = true;
  GameObject* copy = Object::Instantiate(box->gameObject(), {0, 0, 20}, Quaternion::identity());
  EXPECT_EQ(world().colliderCount(), 2u);
  const std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3::zero(), Vector3::forward());
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].collider.get(), copy->GetComponent<BoxCollider>());
  EXPECT_TRUE(hits[1].collider->isTrigger);
  Object::Destroy(&box->gameObject());
  Frames(1);
  EXPECT_EQ(world().colliderCount(), 1u);
  EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
}

TEST_F(RaycastTest, ARayAmongAThousandCollidersTestsOnlyAFew) {
  // A 32 x 32 grid of boxes 10 m apart; rays along a row, down onto one, and
  // across the field diagonally.
  for (int i = 0; i < 32; ++i)
    for (int j = 0; j < 32; ++j)
      Box("B" + std::to_string(i) + "_" + std::to_string(j),
          {10.0f * static_cast<float>(i), 0, 10.0f * static_cast<float>(j)});
  ASSERT_EQ(world().colliderCount(), 1024u);

  struct Case {
    Ray ray;
    const char* hit;
  };
  const Case cases[] = {
      {Ray({-5, 0, 50}, Vector3::right()), "B0_5"},     {Ray({123, 50, 201}, Vector3::down()), ""},
      {Ray({120, 50, 200}, Vector3::down()), "B12_20"}, {Ray({-20, 0, -20}, Vector3(1, 0, 1)), "B0_0"},
      {Ray({155, 0, 155}, Vector3(1, 0, 0.001f)), ""},  // between two rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit);
    world().ResetCounters();
    RaycastHit hit;
    const bool found = Physics::Raycast(c.ray, hit);
    EXPECT_EQ(found ? hit.collider->name() : "", c.hit);
    EXPECT_LE(world().counters().shapeTests, 12u);
  }
}

}  // namespace
}  // namespace hunt::test
