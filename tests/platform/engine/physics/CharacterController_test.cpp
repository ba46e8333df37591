// The character controller: ground on slopes, falling off edges, walls,
// steps, steep ground, large falls, and what a move reports.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.hpp"

namespace hunt::test {
namespace {

// Walks like the game's animals: a heading at a speed, and gravity that
// builds up while airborne; a small constant push down while grounded.
class Walker : public Behaviour {
 public:
  Vector3 heading = Vector3::zero();
  float speed = 3;
  float fall = 0;
  int groundedFrames = 0;
  int airborneFrames = 0;
  CollisionFlags seen = CollisionFlags::None;

  void Update() override {
    auto* cc = GetComponent<CharacterController>();
    const float dt = Time::deltaTime();
    fall = cc->isGrounded() ? -1.0f : fall - 9.81f * dt;
    seen |= cc->Move((heading * speed + Vector3(0, fall, 0)) * dt);
    (cc->isGrounded() ? groundedFrames : airborneFrames)++;
  }
};

class ControllerTest : public PhysicsTest {
 protected:
  Walker* Walk(CharacterController* cc, Vector3 heading, float speed = 3) {
    Walker* w = cc->gameObject().AddComponent<Walker>();
    w->heading = heading;
    w->speed = speed;
    return w;
  }
  void Flat() {
    Terrain(
        {-50, 0, -50}, {100, 10, 100}, [](float, float) { return 0.0f; }, 9);
  }
  // How far the capsule's base floats over the ground: the skin, a little more on slopes.
  static float Gap(const CharacterController* cc, const TerrainCollider* t) {
    const Vector3 p = cc->transform().position();
    return p.y - t->SampleHeight(p);
  }
};

TEST_F(ControllerTest, StaysGroundedWalkingUpAndDownASlope) {
  // A 20 degree hill: up from x = 0 to x = 30, down again to x = 60.
  const float rise = std::tan(20 * Mathf::Deg2Rad);
  TerrainCollider* t = Terrain({-10, 0, -10}, {80, 30, 20}, [rise](float x, float) {
    const float h = x - 10;
    return h < 30 ? Mathf::Max(h, 0.0f) * rise : Mathf::Max(60 - h, 0.0f) * rise;
  });
  CharacterController* cc = Controller("Deer", {-5, 0.5f, 0});
  Walker* w = Walk(cc, Vector3::right(), 5);
  Frames(20);  // lands first
  w->groundedFrames = w->airborneFrames = 0;
  float worstGap = 0;
  while (cc->transform().position().x < 55) {
    Frames(1);
    worstGap = Mathf::Max(worstGap, Mathf::Abs(Gap(cc, t)));
    ASSERT_LT(Time::frameCount(), 2000);
  }
  EXPECT_EQ(w->airborneFrames, 0);
  EXPECT_LT(worstGap, 0.2f);
  EXPECT_GT(Gap(cc, t), 0.0f);
  EXPECT_NEAR(cc->velocity().x, 5, 0.01f);  // the slope does not slow the stride
}

TEST_F(ControllerTest, WalkingOffAnEdgeLeavesItAirborneUntilItLands) {
  Flat();
  Box("Ledge", {0, 1, 0}, {6, 2, 6});  // top at y = 2, edge at x = 3
  CharacterController* cc = Controller("Deer", {0, 2.2f, 0});
  Walker* w = Walk(cc, Vector3::right());
  Frames(10);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->transform().position().y, 2 + cc->skinWidth, 0.02f);
  while (cc->transform().position().x < 3.6f) Frames(1);  // the capsule's edge leaves at 3 + 0.58
  w->heading = Vector3::zero();
  Frames(3);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_LT(cc->transform().position().y, 2);
  Frames(60);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->transform().position().y, cc->skinWidth, 0.02f);
  EXPECT_GT(w->airborneFrames, 5);
}

TEST_F(ControllerTest, StopsAtAWallAndSlidesAlongIt) {
  Flat();
  Box("Wall", {3, 2, 0}, {0.2f, 4, 40});
  CharacterController* cc = Controller("Deer", {0, 0.1f, 0});
  Walker* w = Walk(cc, Vector3(1, 0, 1).normalized(), 4);
  Frames(120);
  const Vector3 p = cc->transform().position();
  EXPECT_NEAR(p.x, 3 - 0.1f - cc->radius - cc->skinWidth, 0.02f);
  EXPECT_GT(p.z, 4);  // it kept going along the wall
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NE(w->seen & CollisionFlags::Sides, CollisionFlags::None);
  EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Sides | CollisionFlags::Below);
}

TEST_F(ControllerTest, ClimbsStepsUpToTheStepOffset) {
  struct Case {
    float step;
    bool climbs;
  };
  const Case cases[] = {{0.1f, true}, {0.28f, true}, {0.4f, false}, {1.0f, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const float z = 5.0f * static_cast<float>(n++);
    Box("Floor", {0, -0.5f, z}, {20, 1, 4});
    Box("Step", {5, c.step / 2, z}, {6, c.step, 4});  // from x = 2 to 8
    CharacterController* cc = Controller("Deer", {-3, 0.1f, z});
    Walk(cc, Vector3::right(), 3);
    Frames(180);
    const Vector3 p = cc->transform().position();
    if (c.climbs) {
      EXPECT_GT(p.x, 5);
      EXPECT_NEAR(p.y, c.step + cc->skinWidth, 0.02f);
    } else {
      // Below the base sphere's centre the step's edge meets the round base:
      // it stops a little short of a full radius.
      const float r = cc->radius + cc->skinWidth;
      const float under = Mathf::Max(r - c.step, 0.0f);
      EXPECT_NEAR(p.x, 2 - std::sqrt(r * r - under * under), 0.01f);
      EXPECT_NEAR(p.y, cc->skinWidth, 0.02f);
    }
    EXPECT_TRUE(cc->isGrounded());
    cc->gameObject().SetActive(false);
  }
}

TEST_F(ControllerTest, GroundSteeperThanTheSlopeLimitIsAWall) {
  struct Case {
    float degrees;
    bool climbs;
  };
  const Case cases[] = {{30, true}, {44, true}, {60, false}, {80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const float rise = std::tan(c.degrees * Mathf::Deg2Rad);
    TerrainCollider* t = Terrain(
        {-10, 0, -10}, {40, 30, 20},
        [rise](float x, float) {
          return Mathf::Max(x - 15, 0.0f) * rise;  // flat until x = 5, then the slope
        },
        257);
    CharacterController* cc = Controller("Deer", {0, 0.1f, 0});
    Walk(cc, Vector3::right(), 3);
    Frames(240);
    const Vector3 p = cc->transform().position();
    if (c.climbs) {
      EXPECT_GT(p.y, 3);
      // The round base rests on the slope: its centre is radius + skin from
      // the ground along the slope's normal.
      const float rest = (cc->radius + cc->skinWidth) / std::cos(c.degrees * Mathf::Deg2Rad) - cc->radius;
      EXPECT_NEAR(Gap(cc, t), rest, 0.02f);
    } else {
      EXPECT_LT(p.y, 0.8f);
      EXPECT_LT(p.x, 6);
      EXPECT_LT(Gap(cc, t), 0.25f);
    }
    cc->gameObject().SetActive(false);
    t->gameObject().SetActive(false);
  }
}

TEST_F(ControllerTest, LargeFallsLandOnTopOfTheGround) {
  Flat();
  Box("Deck", {10, 5, 0}, {4, 0.1f, 4});  // a thin board, top at y = 5.05
  CharacterController* onTerrain = Controller("A", {0, 10, 0});
  CharacterController* onDeck = Controller("B", {10, 20, 0});
  Frames(1);
  const CollisionFlags a = onTerrain->Move({0, -500, 0});
  const CollisionFlags b = onDeck->Move({0, -500, 0});
  EXPECT_EQ(a, CollisionFlags::Below);
  EXPECT_EQ(b, CollisionFlags::Below);
  EXPECT_NEAR(onTerrain->transform().position().y, onTerrain->skinWidth, 0.02f);
  EXPECT_NEAR(onDeck->transform().position().y, 5.05f + onDeck->skinWidth, 0.02f);
  EXPECT_NEAR(onTerrain->velocity().y, -(10 - onTerrain->skinWidth) * 60, 2);

  // Grounded means touched in this move: standing still on the ground stays
  // grounded, a move up off it does not.
  EXPECT_EQ(onTerrain->Move(Vector3::zero()), CollisionFlags::Below);
  EXPECT_EQ(onTerrain->Move({0, 1, 0}), CollisionFlags::None);
  EXPECT_FALSE(onTerrain->isGrounded());

  onTerrain->setEnabled(false);
  EXPECT_EQ(onTerrain->Move({5, 0, 0}), CollisionFlags::None);
  EXPECT_NEAR(onTerrain->transform().position().x, 0, 1e-6f);
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(ControllerTest, IgnoresTriggersItsOwnHierarchyAndHeadsUnderCeilings) {
  Flat();
  Box("Zone", {2, 1, 0}, {1, 2, 4})->isTrigger = true;
  Box("Roof", {0, 2.6f, 0}, {3, 0.2f, 3});  // underside at 2.5, 0.5 over the head
  CharacterController* cc = Controller("Deer", {0, 0.1f, 0});
  auto* zone = Object("HitZone", {0.6f, 1, 0}, &cc->transform())->AddComponent<BoxCollider>();
  zone->size = {1, 1, 1};  // a hit zone of its own, sticking out in front
  Physics::SyncTransforms();
  Walker* w = Walk(cc, Vector3::right(), 3);
  Frames(60);
  EXPECT_GT(cc->transform().position().x, 2.5f);  // through the trigger, not held by its own zone
  w->heading = Vector3::zero();
  cc->transform().setPosition({0, 0.1f, 0});
  EXPECT_NE(cc->Move({0, 2, 0}) & CollisionFlags::Above, CollisionFlags::None);
  EXPECT_NEAR(cc->transform().position().y, 2.5f - 2 - cc->skinWidth, 0.02f);
}

TEST_F(ControllerTest, ObstaclesPickedFromAWiderSearchAreTheNarrowSearchsInItsOrder) {
  // A field of boxes, some of them triggers, and the mover among them: each
  // narrow box's own search and the pick from one wide search must agree,
  // item for item, or a move's push-outs would come in another order.
  Flat();
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j < 12; ++j) {
      const float x = static_cast<float>(i), z = static_cast<float>(j);
      BoxCollider* b = Box("Box", {x * 0.7f - 4, 0.5f + 0.1f * static_cast<float>((i * j) % 5), z * 0.7f - 4},
                           {0.5f, 0.5f, 0.5f});
      b->isTrigger = (i + j) % 7 == 0;
    }
  }
  CharacterController* cc = Controller("Deer", {0, 0, 0});
  Physics::SyncTransforms();
  std::vector<int> wide, picked, narrow;
  const Bounds around({0, 1, 0}, {9, 3, 9});
  world().CollectObstacles(around, *cc, wide);
  ASSERT_GT(wide.size(), 100u);
  const Bounds boxes[] = {
      {{0, 1, 0}, {1, 2, 1}}, {{-3.9f, 0.5f, 2}, {0.2f, 0.2f, 0.2f}}, {{4, 3, 4}, {0.5f, 0.5f, 0.5f}},
      {{0, 1, 0}, {9, 3, 9}}, {{1.05f, 0.7f, -1.4f}, {0, 0, 0}},      {{-2, 2.9f, 2}, {3, 0.1f, 3}}};
  for (const Bounds& box : boxes) {
    world().CollectObstacles(box, *cc, narrow);
    world().PickObstacles(box, wide, picked);
    EXPECT_EQ(picked, narrow) << box.center.x << ", " << box.center.y << ", " << box.center.z;
  }
}

}  // namespace
}  // namespace hunt::test
