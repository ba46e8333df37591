// From a shot to a score: a zone's damage, the kill of the animal the zone
// belongs to (once, and only while a hunt runs), the points it gives the
// screen, the older distance scoring, and the hit line of the kill.

#include <gtest/gtest.h>

#include "game/HuntFixture.hpp"
#include "game/shooting/EnableHitLine.hpp"
#include "game/shooting/ScoreManager.hpp"
#include "platform/engine/ui/GUI.hpp"
#include "platform/engine/ui/InterfaceSystem.hpp"

namespace hunt::test {
namespace {

TEST(HitBodyTest, AZoneDealsTheProjectilesDamageTimesItsMultiplierTruncated) {
  struct Case {
    int damage;
    float multiplier;
    int dealt;
  };
  for (const Case& c : {Case{50, 4, 200}, Case{50, 2, 100}, Case{50, 1, 50}, Case{50, 0.5f, 25},
                        Case{60, 0.5f, 30}, Case{75, 0.5f, 37}, Case{10, 2.5f, 25}, Case{10, 0.15f, 1}}) {
    Hit_Body zone;
    zone.DamageMult = c.multiplier;
    EXPECT_EQ(zone.DamageFrom(c.damage), c.dealt) << c.damage << " x " << c.multiplier;
  }
}

class KillTest : public HuntTest {
 protected:
  // A rig at the origin and an animal 20 m ahead, its zone in the view.
  void SetUpHunt(int code = 1, float multiplier = 4, int hitPoints = 100) {
    Build([&] {
      screen = MakeScreen();
      rig = MakeRig();
      animal = MakeAnimal({0, 1.6f, 20}, code, multiplier, hitPoints);
    });
    Frames(20);
  }
  // Aims at the zone again (the last shot kicked the view up) and fires.
  void Shoot() {
    rig.view->LookAt(animal.zone->transform().position());
    rig.gun->timefire = -10;
    rig.gun->Shoot();
    Frames(10);
  }
  GamePlay* screen = nullptr;
  Rig rig;
  Animal animal;
};

TEST_F(KillTest, AHeadShotKillsAtOnceAndScoresTheZonesPointsOnce) {
  SetUpHunt(/*code=*/1, /*multiplier=*/4);
  animal.damage->Score = 10;
  constant::isGameStart = true;
  Shoot();
  EXPECT_LE(animal.damage->HP, 0);
  EXPECT_TRUE(animal.ai->isDead);
  EXPECT_FALSE(constant::isGameStart);  // the hunt pauses for the death
  EXPECT_EQ(constant::currentEnemyPartNo, 2);
  EXPECT_EQ(constant::playerPointCounter, 50);
  EXPECT_EQ(screen->givingCoinsTxt->text(), "+50 Points");
  EXPECT_EQ(screen->PrecisionText->text(), "Precision: 100%");
  // Reported once, though the receiver stays at no hit points.
  constant::isGameStart = true;
  Frames(5);
  EXPECT_EQ(constant::playerPointCounter, 50);
}

TEST_F(KillTest, ALegNeedsFourShotsAndADeathWaitsForARunningHunt) {
  SetUpHunt(/*code=*/3, /*multiplier=*/0.5f);
  animal.damage->Score = 2;
  constant::isGameStart = true;
  for (int hp : {75, 50, 25}) {
    Shoot();
    EXPECT_EQ(animal.damage->HP, hp);
    EXPECT_FALSE(animal.ai->isDead);
  }
  constant::isGameStart = false;  // no hunt running: the kill waits
  Shoot();
  EXPECT_EQ(animal.damage->HP, 0);
  Frames(5);
  EXPECT_FALSE(animal.ai->isDead);
  EXPECT_EQ(constant::playerPointCounter, 0);
  constant::isGameStart = true;
  Frames(1);
  EXPECT_TRUE(animal.ai->isDead);
  EXPECT_EQ(constant::playerPointCounter, 10);
  EXPECT_EQ(constant::currentEnemyPartNo, 4);
}

TEST_F(KillTest, TheKillGoesToTheAnimalTheZoneBelongsTo) {
  Animal other;
  Build([&] {
    screen = MakeScreen();
    rig = MakeRig();
    animal = MakeAnimal({0, 1.6f, 20});
    other = MakeAnimal({30, 1.6f, 20});
  });
  Frames(20);
  // The registry names the other animal, activated last.
  GameManager::instance->currentAiControls = other.ai;
  constant::isGameStart = true;
  rig.gun->Shoot();
  Frames(10);
  EXPECT_TRUE(animal.ai->isDead);
  EXPECT_FALSE(other.ai->isDead);
}

TEST_F(KillTest, AZoneOfNoAnimalWarnsAndCountsNoKill) {
  Build([&] {
    screen = MakeScreen();
    rig = MakeRig();
    animal = MakeAnimal({0, 1.6f, 20});
    Object::Destroy(animal.ai);
  });
  Frames(20);
  constant::isGameStart = true;
  rig.gun->Shoot();
  Frames(10);
  EXPECT_EQ(constant::playerPointCounter, 0);
  int warnings = 0;
  for (const std::string& line : LogLines())
    warnings += line == "The part 'zone' was killed but belongs to no animal; the kill is not counted.";
  EXPECT_EQ(warnings, 1);
}

TEST(ScoreManagerTest, AKillScoresByZoneAndDistance) {
  struct Case {
    int score;
    float distance;
    int factor, points;
  };
  for (const Case& c :
       {Case{10, 612, 2, 1240}, Case{10, 500, 1, 510}, Case{10, 500.5f, 2, 1020}, Case{6, 1000, 2, 1212},
        Case{6, 1000.5f, 5, 3030}, Case{2, 1600, 10, 3220}, Case{4, 9.99f, 1, 4}, Case{4, 0, 1, 4}}) {
    EXPECT_EQ(ScoreManager::DistanceFactor(c.distance), c.factor) << c.distance;
    EXPECT_EQ(ScoreManager::Points(c.score, c.distance), c.points) << c.score << " at " << c.distance;
  }
}

class ScoreOverlayTest : public HuntTest {};

TEST_F(ScoreOverlayTest, TheBannerShowsTheZoneDistanceAndPointsForThreeSeconds) {
  ScoreManager* scores = nullptr;
  Build([&] { scores = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>(); });
  Frames(1);
  scores->AddScore(10, 612.7f, 1);
  EXPECT_EQ(scores->hitType, "Head shot");
  EXPECT_EQ(scores->Score, 1240);
  scores->AddScore(2, 100, 7);  // no text for code 7: the last one stays
  EXPECT_EQ(scores->hitType, "Head shot");
  EXPECT_EQ(scores->BestDistance, 612.7f);
  EXPECT_EQ(scores->lastestDistance, 100.0f);
  Frames(2);
  bool banner = false;
  for (const auto& item : engine().System<InterfaceSystem>().lastPass())
    banner = banner || item.text == "Head shot 100 M.\n+22";
  EXPECT_TRUE(banner);
  Frames(180);
  EXPECT_FALSE(scores->showdistance);
}

TEST_F(ScoreOverlayTest, TheHitLineOfTheKillingPartShowsAlone) {
  EnableHitLine* display = nullptr;
  Build([&] {
    GameObject* model = GameObject::Create("model");
    model->SetActive(false);
    display = model->AddComponent<EnableHitLine>();
    for (int i = 0; i < 6; ++i)
      display->hitlineobjects.emplace_back(GameObject::Create("line", &model->transform()));
  });
  for (int part : {2, 5, 9, -1}) {
    constant::currentEnemyPartNo = part;
    display->gameObject().SetActive(true);
    for (size_t i = 0; i < 6; ++i)
      EXPECT_EQ(display->hitlineobjects[i]->activeSelf(), static_cast<int>(i) == part) << part << " " << i;
    display->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace hunt::test
