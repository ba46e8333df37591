// The game state's key helpers and launch values: composed keys, the level
// and challenge counts read afresh from the store, and a fresh process's
// values.

#include <gtest/gtest.h>

#include "game/state/constant.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

class ConstantTest : public EngineTest {
 protected:
  ConstantTest() { constant::ResetToLaunchValues(); }
  ~ConstantTest() override { constant::ResetToLaunchValues(); }
};

TEST_F(ConstantTest, ComposedKeysAppendTheNumberWithoutASeparator) {
  constant::setPrefs(constant::unlockCharcter, 1, 12);
  EXPECT_EQ(PlayerPrefs::GetInt("unlockCharcter12"), 1);
  EXPECT_EQ(constant::getPrefs("unlockCharcter", 12), 1);
  EXPECT_EQ(constant::getPrefs("unlockCharcter", 1), 0);
  constant::setPrefs("SetWeaponUnlock", 1, 2);
  EXPECT_TRUE(PlayerPrefs::HasKey("SetWeaponUnlock2"));
}

TEST_F(ConstantTest, LevelAndChallengeCountsAreReadAfreshAndStartAtZero) {
  EXPECT_EQ(constant::GetCurrentLevelNo(), 0);
  EXPECT_EQ(constant::Multiplayer_Level_No(), 0);
  PlayerPrefs::SetInt("CurrentLevelNo", 7);
  EXPECT_EQ(constant::GetCurrentLevelNo(), 7);
  constant::setMultiplayer_Level_No(3);
  EXPECT_EQ(PlayerPrefs::GetInt("MultiPlayer_Level_No"), 3);
  // Out of the career's range, the level to play is the nearest end.
  struct Case {
    int stored, played;
  };
  for (const Case& c : {Case{0, 1}, Case{-4, 1}, Case{1, 1}, Case{10, 10}, Case{15, 10}}) {
    constant::SetCurrentLevelNo(c.stored);
    EXPECT_EQ(constant::ClampedLevelNo(), c.played) << c.stored;
  }
}

TEST_F(ConstantTest, ALaunchStartsFromTheInitialValues) {
  constant::currentEnvirnment = 5;
  constant::GunIndex = 3;
  constant::isPlayerRound = false;
  constant::coins = "Other";
  constant::ResetToLaunchValues();
  EXPECT_EQ(constant::currentEnvirnment, 4);
  EXPECT_EQ(constant::GunIndex, 1);
  EXPECT_TRUE(constant::isPlayerRound);
  EXPECT_EQ(constant::coins, "Coins");
  EXPECT_EQ(constant::ammoIn, 5);
  EXPECT_EQ(constant::zoomValue, 20.0f);
  int fields = 0;
  constant::Fields([&fields](const char*, auto&) { ++fields; });
  EXPECT_EQ(fields, 39);
}

}  // namespace
}  // namespace hunt::test
