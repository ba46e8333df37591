// The scope rule and the opponent's turn: the scope button raises the scope
// for 3 s periods, holding the shoot button keeps it up and releasing it
// fires once; the computer raises its scope and fires once by itself; the
// aim assist turns the view toward the animal after the look controls have
// been still for a while.

#include <gtest/gtest.h>

#include "game/HuntFixture.hpp"

namespace hunt::test {
namespace {

class InputTest : public HuntTest {
 protected:
  void SetUpHunt(bool opponent = false) {
    RegisterGameControls();
    Build([&] {
      screen = MakeScreen();
      rig = MakeRig(opponent);
      animal = MakeAnimal({0, 1.6f, 30});
    });
    Frames(20);
  }
  int Shots() { return static_cast<int>(Object::FindObjectsOfType<HuntProjectile>().size()); }
  bool ScopeUp() const { return rig.gun->Zooming; }
  bool Slowed() const { return GameManager::instance->isZoomPressed; }
  void Seconds(double s) { engine().RunSeconds(s); }

  GamePlay* screen = nullptr;
  Rig rig;
  Animal animal;
};

TEST_F(InputTest, TheScopeButtonRaisesTheScopeForThreeSecondsAndAlarmsTheHerd) {
  SetUpHunt();
  rig.input->Zoom_In_Btn_Pressed();
  EXPECT_TRUE(ScopeUp());
  EXPECT_TRUE(Slowed());
  EXPECT_TRUE(constant::isAlertEnemies);
  rig.input->Zoom_In_Btn_Pressed();  // a second press while up is ignored
  EXPECT_TRUE(ScopeUp());
  Seconds(2.9);
  EXPECT_TRUE(ScopeUp());
  Seconds(0.2);
  EXPECT_FALSE(ScopeUp());
  EXPECT_FALSE(Slowed());  // the animals walk on at full pace
  EXPECT_EQ(Shots(), 0);
}

TEST_F(InputTest, HoldingTheShootButtonAcrossTheMarkKeepsTheScopeAndReleaseFiresOnce) {
  SetUpHunt();
  animal.ai->transform().setPosition({50, 1.6f, 30});  // out of the line of fire: bullets fly on
  struct Step {
    double at;  // seconds after the scope button
    const char* input;
    bool scopeUp;
    int shots;
  };
  rig.input->Zoom_In_Btn_Pressed();
  double now = 0;
  for (const Step& s :
       {Step{1.0, "hold", true, 0}, Step{3.5, nullptr, true, 0}, Step{4.0, "release", true, 1},
        Step{5.9, nullptr, true, 1}, Step{6.2, nullptr, false, 1}}) {
    Seconds(s.at - now);
    now = s.at;
    if (s.input && std::string(s.input) == "hold") input().Hold("PressedForShoot");
    if (s.input && std::string(s.input) == "release") input().Release("PressedForShoot");
    Frames(2);
    now += 2.0 / 60;
    EXPECT_EQ(ScopeUp(), s.scopeUp) << "at " << s.at;
    EXPECT_EQ(Shots(), s.shots) << "at " << s.at;
  }
}

TEST_F(InputTest, ReleasingTheShootButtonWithoutTheScopeFiresNothing) {
  SetUpHunt();
  input().Hold("PressedForShoot");
  Frames(10);
  input().Release("PressedForShoot");
  Frames(10);
  EXPECT_EQ(Shots(), 0);
  // The "Zoom" control raises the rifle's scope directly, outside the rule.
  input().Press("Zoom");
  Frames(2);
  EXPECT_TRUE(ScopeUp());
  input().Hold("PressedForShoot");
  Frames(5);
  input().Release("PressedForShoot");
  Frames(5);
  EXPECT_EQ(Shots(), 0);
}

TEST_F(InputTest, AnEscapeLowersTheScopeAndIgnoresInput) {
  SetUpHunt();
  rig.input->Zoom_In_Btn_Pressed();
  constant::EnemyEscape = true;
  Frames(2);
  EXPECT_FALSE(ScopeUp());
  EXPECT_FALSE(Slowed());
  input().Hold("Fire1");
  Frames(20);
  EXPECT_EQ(Shots(), 0);
}

TEST_F(InputTest, TheOpponentWaitsForTheHuntThenRaisesItsScopeAndFiresOnce) {
  SetUpHunt(/*opponent=*/true);
  Seconds(3);
  EXPECT_FALSE(ScopeUp());  // no hunt running yet
  constant::isGameStart = true;
  Seconds(0.15);
  EXPECT_FALSE(ScopeUp());
  Seconds(0.1);
  EXPECT_TRUE(ScopeUp());
  EXPECT_TRUE(Slowed());
  EXPECT_TRUE(constant::isAlertEnemies);
  Seconds(1.9);
  EXPECT_EQ(Shots(), 0);
  Seconds(0.15);
  EXPECT_EQ(Shots(), 1);
  Seconds(5);
  EXPECT_EQ(Shots(), 0);   // gone: it fired once
  EXPECT_TRUE(ScopeUp());  // and keeps the scope up
}

class AimAssistTest : public InputTest {};

TEST_F(AimAssistTest, AfterStillLookControlsTheViewTurnsTowardTheAnimal) {
  SetUpHunt();
  rig.view->delayTimeToFollow = 0.2f;  // 1 s of game time at a fifth of its pace
  rig.view->moveToFollowSpeed = 2;
  rig.view->LookAt({20, 1.6f, 30});  // away from the animal
  animal.ai->setToPlayerTarget();
  constant::isGameStart = true;
  const Quaternion start = rig.camera->transform().rotation();
  Seconds(0.95);
  EXPECT_EQ(rig.camera->transform().rotation(), start);
  Seconds(0.1);
  EXPECT_FALSE(rig.camera->transform().rotation() == start);
  // Look input stops it and the wait starts again.
  input().SetAxis("Mouse X", 0.5f, 0.05);
  Seconds(0.1);
  const Quaternion looked = rig.camera->transform().rotation();
  Seconds(0.9);
  EXPECT_EQ(rig.camera->transform().rotation(), looked);
  Seconds(0.2);
  EXPECT_FALSE(rig.camera->transform().rotation() == looked);
}

TEST_F(AimAssistTest, WithoutAutoAimTheStepIsWorkedOutButTheViewStays) {
  SetUpHunt();
  rig.view->delayTimeToFollow = 0.2f;
  rig.view->moveToFollowSpeed = 2;
  rig.input->Auto_Aim = false;
  rig.view->LookAt({20, 1.6f, 30});
  animal.ai->setToPlayerTarget();
  constant::isGameStart = true;
  const Quaternion start = rig.camera->transform().rotation();
  Seconds(2);
  EXPECT_GT(rig.view->step, 0);
  EXPECT_EQ(rig.camera->transform().rotation(), start);
}

}  // namespace
}  // namespace hunt::test
