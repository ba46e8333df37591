// The target animal: its route, when it walks, its pace under the scope,
// its escape at the end of the route, its death, and the opponent's aim
// point it offers.

#include <gtest/gtest.h>

#include "game/HuntFixture.hpp"

namespace hunt::test {
namespace {

// Puts one animal with a route into a built hunt scene, then switches the shared flags in constant
// and GameManager and watches its position, pace and state. The flags decide whether it walks, and
// the scope decides how fast. Reaching the end of the route or dying is passed on to the gameplay
// screen, so those tests read the screen's panels and counters. Shared values outlive a scene,
// which is why tests that build several scenes reset them before each one.
class AiControllerTest : public HuntTest {
 protected:
  // An animal walking on the ground (pivot 1 m up) along a 40 m route.
  void SetUpAnimal(int mode = 1) {
    constant::ModeNo = mode;
    Build([&] {
      screen = MakeScreen();
      MakeGround();
      animal = MakeAnimal({0, 1, 10});
      auto* feet = animal.ai->gameObject().AddComponent<CharacterController>();
      feet->radius = 0.2f;
      feet->height = 0.4f;
      // The controller's bottom is 0.8 + 0.4 / 2 = 1 m below the pivot, so an animal with its
      // pivot at y = 1 stands exactly on the ground.
      feet->center = {0, -0.8f, 0};
      animal.ai->characterController = feet;
      animal.ai->waypointParent = {MakeRoute({{0, 1, 10}, {0, 1, 30}, {0, 1, 50}})};
      // With the random choice off, the animal takes the route and the starting point the test
      // gives it.
      animal.ai->isRandom = false;
      animal.ai->isStartOnStartIndex = true;
      animal.ai->movementSpeed = 4;
      animal.ai->slowDownSpeed = 1;
    });
    Frames(2);
  }
  float Z() const { return animal.ai->transform().position().z; }
  GamePlay* screen = nullptr;
  Animal animal;
};

TEST_F(AiControllerTest, ItWalksOnlyOnceAlarmedAndOnceTheHuntHasBegun) {
  SetUpAnimal();
  constant::isAlertEnemies = true;
  engine().RunSeconds(2);
  EXPECT_NEAR(Z(), 10, 0.01);  // the start panel is still up
  constant::isGameStart = true;
  engine().RunSeconds(1);
  // At 4 m/s it could reach z = 14 within the second; 12.5 leaves room for getting under way.
  EXPECT_GT(Z(), 12.5);
  // The hunt paused (a death elsewhere): it walks on, the hunt has begun.
  constant::isGameStart = false;
  const float z = Z();
  engine().RunSeconds(0.5);
  EXPECT_GT(Z(), z + 1);
  constant::isAlertEnemies = false;
  const float stopped = Z();
  engine().RunSeconds(1);
  EXPECT_NEAR(Z(), stopped, 0.01);
}

TEST_F(AiControllerTest, TheScopeSlowsItAtOnceAndItEasesBackAfter) {
  SetUpAnimal();
  constant::isAlertEnemies = constant::isGameStart = true;
  engine().RunSeconds(1);
  GameManager::instance->isZoomPressed = true;
  Frames(1);
  // One frame is enough to drop from 4 to slowDownSpeed. The way back is gradual: after one frame
  // the pace lies strictly between 1 and 4.
  EXPECT_EQ(animal.ai->speed, 1.0f);
  GameManager::instance->isZoomPressed = false;
  Frames(1);
  EXPECT_GT(animal.ai->speed, 1.0f);
  EXPECT_LT(animal.ai->speed, 4.0f);
  engine().RunSeconds(2);
  EXPECT_NEAR(animal.ai->speed, 4.0f, 0.01);
}

TEST_F(AiControllerTest, AtTheEndOfItsRouteItEscapesOnce) {
  for (int mode : {1, 2}) {
    constant::ResetToLaunchValues();
    // The first mode ends in a failed level, so the time scale is put back before the next scene
    // has to walk its route.
    Time::setTimeScale(1);
    SetUpAnimal(mode);
    constant::isAlertEnemies = constant::isGameStart = true;
    // The 40 m route takes about 10 s at 4 m/s; the loop gives up after 20 s so that a stuck
    // animal fails the test instead of hanging it.
    for (int i = 0; i < 60 * 20 && !animal.ai->escaped(); ++i) Frames(1);
    EXPECT_TRUE(animal.ai->escaped()) << mode;
    Frames(30);  // nothing more is reported
    if (mode == 1) {
      EXPECT_TRUE(screen->levelFailedPanel->activeSelf());
      EXPECT_TRUE(screen->once);
    } else {
      // In a challenge the escape costs the player a turn instead of failing the level.
      EXPECT_EQ(constant::PlayerchanceCounter, 1);
      EXPECT_TRUE(screen->onceChance);
    }
  }
}

TEST_F(AiControllerTest, ItsDeathPausesTheHuntAndIsCountedAfterTwoPointSevenSeconds) {
  constant::totalEnemy = 2;
  SetUpAnimal();
  constant::isGameStart = true;
  animal.ai->setDeadState(true);
  EXPECT_FALSE(constant::isGameStart);
  animal.ai->setDeadState(true);  // ignored once dead
  // Just short of the 2.7 s delay, so the counter's text is still empty; 0.1 s later the kill
  // shows.
  engine().RunSeconds(2.65);
  EXPECT_EQ(screen->DeerCounter->text(), "");
  engine().RunSeconds(0.1);
  EXPECT_EQ(screen->DeerCounter->text(), "1/2");
}

TEST_F(AiControllerTest, AFixedRouteAvoidsThePreviousAnimalsRouteByTakingTheFirst) {
  struct Case {
    int fixed, previous, taken;
  };
  // Fixed route 1 after route 1 falls back to 0. Fixed route 0 after route 0 has nothing else to
  // fall back to and is repeated.
  for (const Case& c : {Case{1, 0, 1}, Case{1, 1, 0}, Case{0, 0, 0}}) {
    constant::ResetToLaunchValues();
    constant::randWaypointIndex = c.previous;
    AiController* ai = nullptr;
    Build([&] {
      MakeScreen();
      Animal a = MakeAnimal({0, 1, 10});
      ai = a.ai;
      ai->isRandom = false;
      ai->randIndex = c.fixed;
      ai->waypointParent = {MakeRoute({{0, 1, 10}}), MakeRoute({{0, 1, 20}, {0, 1, 30}})};
    });
    EXPECT_EQ(ai->randIndex, c.taken) << c.fixed << " after " << c.previous;
    EXPECT_EQ(constant::randWaypointIndex, c.taken);
    // The routes differ in length, one point against two, so the count proves that the waypoints
    // came from the route taken and not just that the index changed.
    EXPECT_EQ(ai->waypoints.size(), c.taken == 0 ? 1u : 2u);
  }
}

TEST_F(AiControllerTest, TheOpponentsAimPointHoldsForSevenAndAHalfSeconds) {
  SetUpAnimal();
  Transform* first = animal.ai->getRandomTarget();
  EXPECT_EQ(first, &animal.zone->transform());
  int calls = 1;
  // One call a frame, so about 450 calls at 60 frames a second make up the 7.5 s.
  while (animal.ai->delaycountertochange > 0) {
    Frames(1);
    animal.ai->getRandomTarget();
    ++calls;
  }
  EXPECT_NEAR(calls / 60.0, 7.5, 0.05);
}

}  // namespace
}  // namespace hunt::test
