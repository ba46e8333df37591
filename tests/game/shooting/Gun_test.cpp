// The rifle: the fire rate and the state machine (cooling down, the bolt
// and the reload without clips), the zoom levels and the scope's field of
// view, the 4x offer, the shot's direction, and the level's bullets.

#include <gtest/gtest.h>

#include "game/HuntFixture.hpp"

namespace hunt::test {
namespace {

class GunTest : public HuntTest {
 protected:
  void SetUpRig(bool semiAuto = true) {
    Build([this, semiAuto] {
      screen = MakeScreen();
      rig = MakeRig();
      rig.gun->SemiAuto = semiAuto;
    });
    Frames(20);  // past the first FireRate
  }
  int Shots() { return static_cast<int>(Object::FindObjectsOfType<HuntProjectile>().size()); }
  double Now() { return engine().time().time; }
  void RunFor(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end - 1e-9) engine().Step();
  }

  GamePlay* screen = nullptr;
  Rig rig;
};

TEST_F(GunTest, FiresAtMostOncePerFireRateAndOnlyWhenReady) {
  struct Case {
    const char* name;
    double gap;     // seconds between the two taps
    bool semiAuto;  // a rifle that is not cools down after each shot
    int shots;
  };
  for (const Case& c :
       {Case{"inside the fire rate", 0.1, true, 1}, Case{"past the fire rate", 0.25, true, 2},
        Case{"while cooling down", 0.5, false, 1}, Case{"after cooling down", 0.9, false, 2}}) {
    SetUpRig(c.semiAuto);
    rig.gun->Shoot();
    RunFor(c.gap);
    rig.gun->Shoot();
    EXPECT_EQ(Shots(), c.shots) << c.name;
  }
}

TEST_F(GunTest, ASemiAutomaticRifleKeepsItsAmmunitionAndStaysReady) {
  SetUpRig();
  const int ammo = rig.gun->AmmoIn;
  rig.gun->Shoot();
  Frames(2);
  EXPECT_EQ(rig.gun->AmmoIn, ammo);
  EXPECT_EQ(rig.gun->gunState, 0);
}

TEST_F(GunTest, WithoutClipsTheBoltAndTheReloadRunOnTheRiflesOwnClock) {
  constant::ammoIn = 1;
  SetUpRig(/*semiAuto=*/false);
  ASSERT_EQ(rig.gun->AmmoIn, 1);
  rig.gun->Shoot();
  EXPECT_EQ(rig.gun->gunState, 1);
  EXPECT_EQ(rig.gun->AmmoIn, 0);
  RunFor(0.85);  // cooled down, out of ammunition: the bolt is worked
  EXPECT_EQ(rig.gun->gunState, 2);
  EXPECT_EQ(rig.gun->Clip, 29);
  RunFor(0.75);  // past 0.9 of the bolt's CooldownTime
  EXPECT_EQ(rig.gun->gunState, 0);
  EXPECT_EQ(rig.gun->AmmoIn, 1);

  rig.gun->Zoom(true);
  rig.gun->Reload();
  EXPECT_EQ(rig.gun->gunState, 3);
  Frames(2);
  EXPECT_EQ(rig.gun->gunState, 4);
  EXPECT_FALSE(rig.gun->Zooming);  // a reload lowers the scope
  EXPECT_EQ(rig.gun->Clip, 0);
  RunFor(1.35);  // past 0.8 of ReloadTime
  EXPECT_EQ(rig.gun->gunState, 0);
  EXPECT_EQ(rig.gun->Clip, rig.gun->ClipSize);
  rig.gun->Shoot();
  EXPECT_EQ(rig.gun->gunState, 1);  // usable again
}

TEST_F(GunTest, ZoomLevelsStepWithinTheListAndTheToggleCyclesThenLowers) {
  SetUpRig();
  Gun& gun = *rig.gun;
  gun.ZoomDelta(-1);
  EXPECT_EQ(gun.IndexZoom, 0);
  for (int i = 0; i < 5; ++i) gun.ZoomDelta(1);
  EXPECT_EQ(gun.IndexZoom, 3);
  gun.IndexZoom = 0;
  for (int expected : {1, 2, 3}) {
    gun.ZoomToggle();
    EXPECT_TRUE(gun.Zooming);
    EXPECT_EQ(gun.IndexZoom, expected);
  }
  gun.ZoomToggle();
  EXPECT_FALSE(gun.Zooming);
  EXPECT_EQ(gun.IndexZoom, 0);
}

TEST_F(GunTest, TheFieldOfViewClosesATenthOfTheGapPerFrame) {
  SetUpRig();
  rig.camera->fieldOfView = 60;
  rig.gun->Zoom(true);
  Frames(1);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 56);
  Frames(1);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 52.4f);
  rig.gun->Zoom(false);
  Frames(1);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 52.4f + (60 - 52.4f) / 10);
}

TEST_F(GunTest, TheFirstZoomLevelFollowsTheRifleAndThe4xOfferOnlyAWiderOne) {
  struct Case {
    int rifle;
    float firstZoom;
    bool offered;
  };
  // A rifle number without a zoom of its own keeps the state's zoom.
  for (const Case& c : {Case{1, 20, true}, Case{2, 15, false}, Case{3, 10, false}, Case{4, 20, true}}) {
    constant::ResetToLaunchValues();
    constant::GunIndex = c.rifle;
    GameObject* offer = nullptr;
    Build([&] {
      MakeScreen();
      rig = MakeRig();
      offer = GameObject::Create("FourXScopeButton");
      rig.gun->FourXZoomButton = offer;
    });
    EXPECT_EQ(rig.gun->ZoomFOVLists[0], c.firstZoom) << c.rifle;
    EXPECT_EQ(rig.gun->FourXOffered(), c.offered) << c.rifle;
    Frames(2);
    EXPECT_EQ(offer->activeSelf(), c.offered) << c.rifle;
  }
}

TEST_F(GunTest, AShotLeavesAlongTheViewPlusItsOffset) {
  SetUpRig();
  rig.gun->Shoot();
  std::vector<HuntProjectile*> shots = Object::FindObjectsOfType<HuntProjectile>();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->forward(), rig.camera->transform().forward());
  EXPECT_EQ(shots[0]->firingPoint(), rig.camera->transform().position());
  rig.gun->OffsetAdjust({5, 0});
  RunFor(0.3);
  rig.gun->Shoot();
  shots = Object::FindObjectsOfType<HuntProjectile>();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[1]->forward(), (rig.camera->transform().forward() + Vector3{0.005f, 0, 0}).normalized());
}

TEST_F(GunTest, TheLevelsBulletsAreFilledAtOnceAndCountedAsShotsGo) {
  constant::ammoIn = 3;
  Build([this] {
    screen = MakeScreen();
    rig = MakeRig();
  });
  // Filled when the rifle comes out, not a moment later.
  EXPECT_EQ(screen->Total_Bullets, 3);
  EXPECT_EQ(screen->BullteCounter_Text->text(), "3/3");
  Frames(20);
  rig.gun->Shoot();
  EXPECT_EQ(screen->Total_Bullets, 3);  // counted when the bullet goes
  Frames(2);
  rig.gun->LifeTimeBullet = 0;
  Frames(400);  // the first bullet's life time is over
  EXPECT_EQ(screen->Total_Bullets, 2);
  EXPECT_EQ(screen->BullteCounter_Text->text(), "2/3");
  // Put away and taken out again: not refilled.
  rig.holder->NextRifle();
  EXPECT_EQ(screen->Total_Bullets, 2);
}

TEST_F(GunTest, OutOfBulletsFailsACareerLevelOnceAndPassesAChallengeTurn) {
  for (int mode : {1, 2}) {
    constant::ResetToLaunchValues();
    Time::setTimeScale(1);
    constant::ModeNo = mode;
    SetUpRig();
    screen->Total_Bullets = 0;
    constant::isGameStart = true;
    Frames(30);
    if (mode == 1) {
      EXPECT_TRUE(screen->levelFailedPanel->activeSelf());
      EXPECT_FALSE(constant::isGameStart);
      int fails = 0;
      for (const std::string& line : LogLines()) fails += line == "1.....Failed....";
      EXPECT_EQ(fails, 1);
    } else {
      EXPECT_TRUE(screen->TurnChangePopup->activeSelf());
      EXPECT_TRUE(constant::isGameStart);  // the turn change ends it
    }
  }
}

}  // namespace
}  // namespace hunt::test
