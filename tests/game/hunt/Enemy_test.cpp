// Roaming animals: the spawner's count, pace, area and grounding, its
// wake-up, and an animal's goals, run and fall.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/hunt/Enemy.hpp"
#include "game/hunt/EnemySpawner.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/time/Time.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Lets a spawner or a single roaming animal run on a large flat ground, and checks counts,
// positions and fall speed after measured spans of time. Spawners and animals are prepared while
// inactive and take a seeded random source, so their draws repeat from run to run. Spawned animals
// are read through the spawner's list of Refs, where a destroyed one reads false. Goals and idling
// are pinned by setting the animal's state and decision delays directly.
class RoamingTest : public EngineTest {
 protected:
  RoamingTest() {
    engine();
    // Flat ground: its top at y = 0.
    GameObject* ground = GameObject::Create("ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {4000, 1, 4000};
  }

  // A spawner of empty animals, inactive until the test has set it up.
  EnemySpawner* Spawner(Vector3 at, Vector3 scale) {
    GameObject* o = GameObject::Create("spawner");
    o->SetActive(false);
    o->transform().setPosition(at);
    o->transform().setLocalScale(scale);
    auto* s = o->AddComponent<EnemySpawner>();
    s->Objectman = {Prefab("animal", [](GameObject&) {})};
    // With PlayerEnter off the spawner works without a player nearby; only the wake-up test turns
    // it on.
    s->PlayerEnter = false;
    s->randomStream = std::make_shared<RandomSource>(7);
    return s;
  }
  // Counts the Refs that still hold an object, since the list's size would not show that an animal
  // was destroyed.
  int Live(const EnemySpawner& s) {
    int n = 0;
    for (const Ref<GameObject>& o : s.spawnList) n += o ? 1 : 0;
    return n;
  }
  void Seconds(double s) { engine().RunSeconds(s); }
};

TEST_F(RoamingTest, TheSpawnerStopsAtItsMaximumAndRefillsNoSoonerThanItsPace) {
  EnemySpawner* s = Spawner({0, 50, 0}, {20, 1, 20});
  s->gameObject().SetActive(true);
  Seconds(3.1);
  EXPECT_EQ(Live(*s), 1) << "the first one comes more than TimeSpawn after the first start";
  // At a pace of a little over 3 s the tenth comes after some 30 s and an eleventh would follow at
  // about 33 s, so 43 s is long enough to catch one too many.
  Seconds(40);
  EXPECT_EQ(Live(*s), 10) << "the eleventh is never created";
  // Long after the tenth: a destroyed one is replaced at once...
  Object::Destroy(s->spawnList[2].get());
  Frames(3);
  EXPECT_EQ(Live(*s), 10);
  // ...and one destroyed just after a creation waits out the pace.
  const float created = s->timetemp;
  Object::Destroy(s->spawnList[4].get());
  Frames(2);
  EXPECT_EQ(Live(*s), 9);
  // Waits until 0.05 s before the pace has run out since the last creation; the next 0.1 s crosses
  // that moment.
  Seconds(3.0 - (Time::time() - created) - 0.05);
  EXPECT_EQ(Live(*s), 9);
  Seconds(0.1);
  EXPECT_EQ(Live(*s), 10);
  EXPECT_GT(s->timetemp - created, s->TimeSpawn);
}

TEST_F(RoamingTest, OffsetsAreWholeNumbersInTheTruncatedRangeAndGrounded) {
  struct Case {
    Vector3 at;
    Vector3 scale;
    int minX, maxX, minZ, maxZ;
    float height;  // where the animals stand
  };
  // Offsets run from minus half the scale to plus half, cut toward zero, with the upper end left
  // out. In the last row 5 / 2 becomes 2, so the offsets are -2 to 1 and x runs from 8 to 11
  // around the spawner at 10.
  const Case cases[] = {
      {{0, 50, 0}, {1, 1, 1}, 0, 0, 0, 0, 0},       // the range collapses to 0
      {{0, 50, 0}, {9, 1, 4}, -4, 3, -2, 1, 0},     // trunc(-4.5) = -4 to 4, 4 excluded
      {{10, -20, 0}, {5, 1, 1}, 8, 11, 0, 0, -20},  // below the ground: the ray finds nothing
  };
  for (const Case& c : cases) {
    EnemySpawner* s = Spawner(c.at, c.scale);
    s->TimeSpawn = 0;
    // No pace and a limit above the 300 frames: enough animals appear for both ends of each range
    // to be drawn.
    s->MaxObject = 1000;
    s->gameObject().SetActive(true);
    Frames(300);
    std::set<int> xs, zs;
    for (const Ref<GameObject>& o : s->spawnList) {
      const Vector3 p = o->transform().position();
      xs.insert(static_cast<int>(p.x));
      zs.insert(static_cast<int>(p.z));
      EXPECT_FLOAT_EQ(p.x, std::round(p.x));
      // On the ground the height is 0. When the ray finds nothing, the animal keeps the spawner's
      // own height, -20.
      EXPECT_NEAR(p.y, c.height, 1e-4f);
    }
    EXPECT_EQ(*xs.begin(), c.minX);
    EXPECT_EQ(*xs.rbegin(), c.maxX);
    EXPECT_EQ(*zs.begin(), c.minZ);
    EXPECT_EQ(*zs.rbegin(), c.maxZ);
    // Animals and spawner are destroyed separately, and the frame after lets the destruction take
    // effect before the next case.
    for (const Ref<GameObject>& o : s->spawnList) Object::Destroy(o.get());
    Object::Destroy(&s->gameObject());
    Frames(1);
  }
}

TEST_F(RoamingTest, TheSpawnerWakesOnlyWhileAPlayerIsCloserThanItsXScale) {
  EnemySpawner* s = Spawner({0, 50, 0}, {100, 1, 10});
  s->PlayerEnter = true;
  GameObject* hunter = GameObject::Create("hunter");
  hunter->setTag("Player");
  // 120 away along z is outside the x scale of 100 and 90 is inside. The z scale of 10 plays no
  // part, even though the hunter stands off along z.
  hunter->transform().setPosition({0, 50, 120});
  s->gameObject().SetActive(true);
  Seconds(4);
  EXPECT_FALSE(s->OnActive);
  EXPECT_EQ(Live(*s), 0);
  hunter->transform().setPosition({0, 50, 90});
  // The 4 s spent asleep already exceed the pace, so the first animal comes almost at once on
  // waking.
  Seconds(0.1);
  EXPECT_TRUE(s->OnActive);
  EXPECT_EQ(Live(*s), 1);
}

TEST_F(RoamingTest, AnAnimalFarFromTheOriginRunsToGoalsDrawnAroundTheOrigin) {
  GameObject* o = GameObject::Create("roamer");
  o->SetActive(false);
  o->transform().setPosition({1000, 0, 1000});
  auto* controller = o->AddComponent<CharacterController>();
  controller->center = {0, 1, 0};
  auto* e = o->AddComponent<Enemy>();
  e->randomStream = std::make_shared<RandomSource>(3);
  // Equal bounds of 1000 s leave no second decision within the test, so the goal and the forced
  // state stay as they are.
  e->AiDelayMin = e->AiDelayMax = 1000;  // one decision
  o->SetActive(true);
  Frames(2);
  const Vector3 goal = e->targetPosition;
  // The animal stands at (1000, 1000), so a goal drawn around its own position would show up here
  // as a far larger coordinate.
  EXPECT_LE(std::abs(goal.x), e->PatolDistance);
  EXPECT_LE(std::abs(goal.z), e->PatolDistance);
  e->state = 0;  // whatever it drew, it runs
  const float before = Vector3::Distance(o->transform().position(), goal);
  Seconds(10);
  const Vector3 p = o->transform().position();
  EXPECT_NEAR(before - Vector3::Distance(p, e->targetPosition), 30, 1) << "10 s at Speed 3";
  EXPECT_TRUE(e->isGrounded);
}

TEST_F(RoamingTest, AnAnimalInTheAirFallsFasterAndFasterAndKeepsItsFallSpeedOnLanding) {
  GameObject* o = GameObject::Create("roamer");
  o->SetActive(false);
  o->transform().setPosition({0, 40, 0});
  o->AddComponent<CharacterController>()->center = {0, 1, 0};
  auto* e = o->AddComponent<Enemy>();
  e->randomStream = std::make_shared<RandomSource>(3);
  e->AiDelayMin = e->AiDelayMax = 1000;
  o->SetActive(true);
  Frames(1);
  e->state = 1;  // idle: only the fall moves it
  Frames(30);
  EXPECT_FALSE(e->isGrounded);
  // The fall gains 90 m/s each second, so 30 frames give -45. The margin of 2 covers one frame
  // more or less, which is worth 1.5.
  EXPECT_NEAR(e->fallvelocity, -90 * 30 / 60.0f, 2);
  EXPECT_LT(o->transform().position().y, 40);
  // A 40 m fall at that rate takes a little under 1 s, so after 2 s the animal has long been on
  // the ground.
  Seconds(2);
  EXPECT_TRUE(e->isGrounded);
  EXPECT_NEAR(o->transform().position().y, 0, 0.1f);
  const float landed = e->fallvelocity;
  Seconds(1);
  // Landing does not clear the fall speed: it stops growing but keeps the value it had on touching
  // down.
  EXPECT_EQ(e->fallvelocity, landed);
  EXPECT_LT(landed, -30);
}

}  // namespace
}  // namespace hunt::test
