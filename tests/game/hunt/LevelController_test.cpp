// The level set-up: the animals to kill, the bullets (the remote level
// data's when it has usable ones), the wolf in place of the animal in use,
// and the further animals after kills.

#include <gtest/gtest.h>

#include "game/HuntFixture.hpp"
#include "game/hunt/LevelController.hpp"
#include "services/analytics/ByteBrewRemoteConfig.hpp"

namespace hunt::test {
namespace {

// Builds each level through the fixture's scene callback and checks what it writes to the global
// `constant` values, to the screen's animal list and to the deer themselves. MakeLevel returns the
// level inactive, so a test can fill in its fields before its own SetActive(true) sets the level
// going. The last test never activates the level and calls enableNextEnemies directly.
class LevelControllerTest : public HuntTest {
 protected:
  LevelController* MakeLevel(int bullets, int total) {
    GameObject* o = GameObject::Create("level");
    o->SetActive(false);
    auto* level = o->AddComponent<LevelController>();
    level->TotalBullets = bullets;
    level->TotalEnemy = total;
    return level;
  }
};

TEST_F(LevelControllerTest, RemoteBulletsBeatTheScenesWhenTheyAreUsable) {
  struct Case {
    const char* name;
    bool data;
    int level;
    int bullets;
  };
  // Pairs of level and bullets: level 1 gets 9, level 2 has an entry with 0 and falls back to the
  // scene's 6, and level 3 has no entry at all.
  const LevelData remote{{{0, 5}, {1, 9}, {2, 0}}};
  for (const Case& c :
       {Case{"no remote data", false, 1, 6}, Case{"a remote entry", true, 1, 9},
        Case{"an entry without bullets", true, 2, 6}, Case{"a level past the list", true, 3, 6}}) {
    // The cases share these globals, and the third and fourth both expect 6, so a leftover could
    // pass for a fresh value.
    constant::ResetToLaunchValues();
    PlayerPrefs::SetInt("CurrentLevelNo", c.level);
    LevelController* level = nullptr;
    Build([&] {
      if (c.data)
        GameObject::Create("RemoteConfig")->AddComponent<ByteBrewRemoteConfig>()->Default_LevelData = remote;
      level = MakeLevel(6, 2);
    });
    level->gameObject().SetActive(true);
    EXPECT_EQ(constant::ammoIn, c.bullets) << c.name;
    EXPECT_EQ(constant::totalEnemy, 2) << c.name;
    if (ByteBrewRemoteConfig::instance) Object::Destroy(&ByteBrewRemoteConfig::instance->gameObject());
    Frames(1);
  }
}

TEST_F(LevelControllerTest, TheWolfTakesThePlaceOfTheAnimalInUse) {
  constant::currenEnemy = 1;
  GamePlay* screen = nullptr;
  LevelController* level = nullptr;
  std::vector<Ref<GameObject>> deer;
  Build([&] {
    screen = MakeScreen();
    for (int i = 0; i < 3; ++i) {
      deer.emplace_back(GameObject::Create("deer"));
      // Only deer 1 is active, matching currenEnemy, so the swap must hit index 1 and leave index
      // 0 alone.
      deer.back()->SetActive(i == 1);
    }
    screen->enemies = deer;
    level = MakeLevel(5, 2);
    level->IsWolfLevel = true;
    level->Wolf = GameObject::Create("Wolf");
    level->Wolf->SetActive(false);
  });
  level->gameObject().SetActive(true);
  Frames(2);
  EXPECT_TRUE(level->Wolf->activeSelf());
  EXPECT_FALSE(deer[1]->activeSelf());
  EXPECT_FALSE(deer[0]->activeSelf());
  EXPECT_EQ(screen->enemies[1], level->Wolf);
  EXPECT_EQ(screen->enemies[0], deer[0]);
}

TEST_F(LevelControllerTest, FurtherAnimalsComeOneByOneAndNoMoreThanItHas) {
  LevelController* level = nullptr;
  Build([&] {
    MakeScreen();
    // The total says 3 but only two further animals are listed, so index 2 is one past the end and
    // must be ignored.
    level = MakeLevel(5, 3);
    for (int i = 0; i < 2; ++i) {
      level->enemies.emplace_back(GameObject::Create("deer"));
      level->enemies.back()->SetActive(false);
    }
  });
  level->enableNextEnemies(0);
  EXPECT_TRUE(level->enemies[0]->activeSelf());
  EXPECT_FALSE(level->enemies[1]->activeSelf());
  level->enableNextEnemies(1);
  level->enableNextEnemies(2);  // a third would never come
  EXPECT_TRUE(level->enemies[1]->activeSelf());
}

}  // namespace
}  // namespace hunt::test
