// The main menu's routing: the one-shot flags, the level chosen is the level
// stored and played (a locked one is refused), every career road says
// career, and the challenge is chosen only once claimed and reachable.

#include <gtest/gtest.h>

#include <functional>

#include "game/menus/MenuFixture.hpp"
#include "platform/device/Device.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"

namespace hunt::test {
namespace {

using MainMenuTest = MenuTest;

// The three flags are raised together before the menu loads, since its start-up is what reads and
// clears them. The ground screen ends up open with the level panel closed, so the ground step wins
// over the level step. The versus screen opened for the next challenge stays up beside it and
// still runs to its end.
TEST_F(MainMenuTest, SeveralFlagsLetTheLaterStepsWinWhileThePendingVersusScreenStillEndsOnLoading) {
  constant::isNextChallenge = true;
  constant::isLevelSelectionFromGamePlay = true;
  constant::IsEnvironmentSelectionScreen = true;
  LoadMenu();
  EXPECT_FALSE(constant::isNextChallenge || constant::isLevelSelectionFromGamePlay ||
               constant::IsEnvironmentSelectionScreen);
  EXPECT_TRUE(Shown(menu->EnvironmentSelectionScreen));
  EXPECT_FALSE(Shown(menu->LevelPanel));
  EXPECT_TRUE(Shown(menu->VsScreen));
  // The two runs bracket the versus screen's end: still up after 6.6 seconds, gone by 6.75. When
  // it gives way to the loading panel, it closes the ground screen as well.
  engine().RunSeconds(6.6);
  EXPECT_TRUE(Shown(menu->VsScreen));
  EXPECT_FALSE(Shown(menu->LoadingPanel));
  engine().RunSeconds(0.15);
  EXPECT_FALSE(Shown(menu->VsScreen));
  EXPECT_TRUE(Shown(menu->LoadingPanel));
  EXPECT_FALSE(Shown(menu->EnvironmentSelectionScreen));
}

TEST_F(MainMenuTest, TheCaptionNamesTheLevelThatWillBePlayed) {
  struct Case {
    int stored, kept;
    const char* caption;
  };
  // Only a stored 0 is rewritten, to level 1. 99 and -3 stay in the store as they are, and just
  // the caption is held to levels 1 to 10, giving 10 and 1.
  for (const Case c : {Case{0, 1, "LEVEL NO. 1"}, Case{6, 6, "LEVEL NO. 6"}, Case{99, 99, "LEVEL NO. 10"},
                       Case{-3, -3, "LEVEL NO. 1"}}) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetInt("CurrentLevelNo", c.stored);
    LoadMenu();
    EXPECT_EQ(constant::GetCurrentLevelNo(), c.kept);
    EXPECT_EQ(menu->LevelNoText->text(), c.caption);
  }
}

TEST_F(MainMenuTest, OnlyAnUnlockedLevelIsChosenAndItIsTheOneStored) {
  struct Case {
    int level;
    bool chosen;
  };
  // With levels up to 3 unlocked, 1 and 3 pass and 4 is locked. 0 and -2 lie below the first
  // level, and 11 lies past the last one as well as above 3.
  for (const Case c :
       {Case{3, true}, Case{1, true}, Case{4, false}, Case{0, false}, Case{11, false}, Case{-2, false}}) {
    SCOPED_TRACE(c.level);
    PlayerPrefs::SetInt("unlocklevel", 3);
    PlayerPrefs::SetInt("CurrentLevelNo", 2);
    // These start values differ from what a successful choice leaves: no chosen level is 0, and a
    // choice turns mode 2 into 1. A refusal is thus seen to leave level, store and mode untouched.
    constant::currentLevel = 0;
    constant::ModeNo = 2;
    LoadMenu();
    const int warnings = Warnings();
    menu->levelBtnPressed(c.level);
    EXPECT_EQ(constant::GetCurrentLevelNo(), c.chosen ? c.level : 2);
    EXPECT_EQ(constant::currentLevel, c.chosen ? c.level : 0);
    EXPECT_EQ(constant::ModeNo, c.chosen ? 1 : 2);
    EXPECT_EQ(Shown(menu->LoadingPanel), c.chosen);
    EXPECT_EQ(Warnings() - warnings, c.chosen ? 0 : 1);
  }
}

TEST_F(MainMenuTest, EveryRoadIntoACareerHuntSaysCareer) {
  // Each road is wrapped to take the menu as an argument, because every pass of the loop loads a
  // new menu and the function must act on the current one.
  const std::pair<const char*, std::function<void(MainMenu&)>> roads[] = {
      {"TapToPlay before the claim", [](MainMenu& m) { m.TapToPlay(); }},
      {"modeBtnPressed(1)", [](MainMenu& m) { m.modeBtnPressed(1); }},
      {"levelBtnPressed(1)", [](MainMenu& m) { m.levelBtnPressed(1); }},
      {"directplaybtn", [](MainMenu& m) { m.directplaybtn(); }},
      {"EnvButtonClicked(3)", [](MainMenu& m) { m.EnvButtonClicked(3); }},
      {"LoseitMultiplayerSelection", [](MainMenu& m) { m.LoseitMultiplayerSelection(); }},
      {"LoseitEnvironmentSelection", [](MainMenu& m) { m.LoseitEnvironmentSelection(); }},
  };
  for (const auto& [name, road] : roads) {
    SCOPED_TRACE(name);
    LoadMenu();
    // Set after the load, so that the 1 expected below comes from the road taken and not from
    // anything the menu did while starting.
    constant::ModeNo = 2;  // left over from a challenge
    road(*menu);
    EXPECT_EQ(constant::ModeNo, 1);
    EXPECT_TRUE(Shown(menu->LoadingPanel));
  }
}

TEST_F(MainMenuTest, TheChallengeIsChosenOnlyOnceClaimedAndReachable) {
  struct Case {
    const char* name;
    int mode;
    int claimed;
    NetworkReachability network;
    int modeAfter;
    bool versus, claimScreen, warned;
  };
  // Four outcomes of one button: the versus screen, nothing at all without a network, the claim
  // screen when unclaimed, and a warning for a mode that does not exist. The missing network is
  // refused silently, with no screen and no warning.
  const Case cases[] = {
      {"claimed and reachable", 2, 1, NetworkReachability::ReachableViaLocalAreaNetwork, 2, true, false,
       false},
      {"claimed, no network", 2, 1, NetworkReachability::NotReachable, 1, false, false, false},
      {"not claimed", 2, 0, NetworkReachability::ReachableViaLocalAreaNetwork, 1, false, true, false},
      {"no such mode", 3, 1, NetworkReachability::ReachableViaLocalAreaNetwork, 1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt("MultiplayerClaim", c.claimed);
    LoadMenu();
    Device::SetReachability(c.network);
    // Starting from career, a 2 afterwards can come only from the press, and a 1 shows that a
    // refused press left the mode alone.
    constant::ModeNo = 1;
    const int warnings = Warnings();
    menu->modeBtnPressed(c.mode);
    EXPECT_EQ(constant::ModeNo, c.modeAfter);
    EXPECT_EQ(Shown(menu->VsScreen), c.versus);
    EXPECT_EQ(Shown(menu->MultiplayerSelectionScreen), c.claimScreen);
    // Even the accepted challenge does not load at once; the versus screen comes first, unlike the
    // career roads, which show the loading panel directly.
    EXPECT_FALSE(Shown(menu->LoadingPanel));
    EXPECT_EQ(Warnings() - warnings, c.warned ? 1 : 0);
  }
}

TEST_F(MainMenuTest, TheClaimableGroundLeadsToItsClaimScreenUntilClaimed) {
  LoadMenu();
  menu->ClaimableEnvironment = 5;
  menu->EnvirnmentSelectedBtnPressed(5);
  EXPECT_TRUE(Shown(menu->EnvironmentSelectionScreen));
  EXPECT_FALSE(Shown(menu->ModePanel));
  // Before the claim the current ground reads 4, not the 5 that was pressed, so a ground still to
  // be claimed is never taken as chosen.
  EXPECT_EQ(constant::currentEnvirnment, 4);
  // The claim is stored while the same menu stays loaded, so the second press must read it afresh
  // instead of relying on a value kept from start-up.
  PlayerPrefs::SetInt("EnvClaim", 1);
  menu->EnvirnmentSelectedBtnPressed(5);
  EXPECT_TRUE(Shown(menu->ModePanel));
  EXPECT_EQ(constant::currentEnvirnment, 5);
}

}  // namespace
}  // namespace hunt::test
