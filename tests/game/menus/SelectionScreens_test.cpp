// The level and medals panels' faces, the claim screens' pass-through, and
// the versus screen's opponent.

#include <gtest/gtest.h>

#include "game/hunt/RandomOpponentAvatar.hpp"
#include "game/menus/AchievementHandler.hpp"
#include "game/menus/EnvironmentSelection.hpp"
#include "game/menus/MenuFixture.hpp"
#include "game/menus/MultiplayerSelection.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"

namespace hunt::test {
namespace {

using SelectionScreensTest = MenuTest;

TEST_F(SelectionScreensTest, TheLevelFacesFollowTheHighestUnlockedLevel) {
  struct Case {
    int unlocked, firstLocked;
  };
  // The first locked level is one past the highest unlocked. 0 locks all ten; 10 and 14 give 11,
  // past the last level, so nothing is locked.
  for (const Case c : {Case{3, 4}, Case{0, 1}, Case{10, 11}, Case{14, 11}}) {
    SCOPED_TRACE(c.unlocked);
    LoadMenu();
    PlayerPrefs::SetInt("unlocklevel", c.unlocked);  // after the menu's first values
    menu->CharcterPlaybtnPressed();
    // The panel keeps the stored number as it is, 14 included; going past ten does no harm to the
    // faces, which stop at level 10.
    EXPECT_EQ(levels->temp, c.unlocked);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(levels->unlocklevels[static_cast<size_t>(i)]->activeSelf(), i < c.firstLocked) << i;
      EXPECT_EQ(levels->lockedlevels[static_cast<size_t>(i)]->activeSelf(), i >= c.firstLocked) << i;
    }
  }
}

TEST_F(SelectionScreensTest, TheMedalsShowTheUnlockedLevels) {
  PlayerPrefs::SetInt("unlocklevel", 4);
  LoadMenu();
  // Built inactive, so the panel's hooks find both lists filled when it is switched on.
  GameObject* panel = Make("Medals", nullptr, false);
  auto* medals = panel->AddComponent<AchievementHandler>();
  medals->MedalImages.emplace_back();
  medals->LockImages.emplace_back();
  // Medals and locks all start active, so the panel has to hide the wrong ones: with 4 levels
  // unlocked, locks 1 to 4 and medals 5 to 10.
  for (int i = 1; i <= 10; ++i) {
    medals->MedalImages.emplace_back(Make("medal", panel));
    medals->LockImages.emplace_back(Make("lock", panel));
  }
  panel->SetActive(true);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(medals->MedalImages[static_cast<size_t>(i)]->activeSelf(), i <= 4) << i;
    EXPECT_EQ(medals->LockImages[static_cast<size_t>(i)]->activeSelf(), i > 4) << i;
  }
}

TEST_F(SelectionScreensTest, AClaimedGroundScreenPassesIntoACareerHuntAfterOneSecond) {
  PlayerPrefs::SetInt("EnvClaim", 1);
  LoadMenu();
  auto* screen = menu->EnvironmentSelectionScreen->AddComponent<EnvironmentSelection>();
  // The index is set while the screen is still hidden, because showing it applies the ground at
  // once, as the check right after activation proves.
  screen->Enviroment_Index = 5;
  constant::ModeNo = 2;  // left over from a challenge
  menu->EnvironmentSelectionScreen->SetActive(true);
  EXPECT_EQ(constant::currentEnvirnment, 5);
  // The two runs bracket the one-second delay: nothing at 0.95 seconds, the loading panel by 1.05.
  engine().RunSeconds(0.95);
  EXPECT_FALSE(Shown(menu->LoadingPanel));
  engine().RunSeconds(0.1);
  EXPECT_TRUE(Shown(menu->LoadingPanel));
  EXPECT_EQ(constant::ModeNo, 1);
}

TEST_F(SelectionScreensTest, WithoutTheMenuAClaimedScreenStaysOpen) {
  PlayerPrefs::SetInt("MultiplayerClaim", 1);
  // This scene has no main menu. The object is switched off before the component is added, so its
  // hooks run at the final activation.
  registry().Add("Alone", [](Scene) {
    GameObject* o = GameObject::Create("MultiplayerSelectionScreen");
    o->SetActive(false);
    o->AddComponent<MultiplayerSelection>();
    o->SetActive(true);
  });
  engine().LoadFirstScene(registry().buildCount() - 1);
  // The claim takes effect without the menu: the mode is already the challenge, only the passing
  // on to another panel does not happen.
  EXPECT_EQ(constant::ModeNo, 2);
  engine().RunSeconds(2);
  const GameObject* screen = GameObject::Find("MultiplayerSelectionScreen");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->activeSelf());
}

TEST_F(SelectionScreensTest, TheVersusScreenPicksOneOfTheOpponentsAndTellsTheGame) {
  LoadMenu();
  auto* avatar = menu->VsScreen->AddComponent<RandomOpponentAvatar>();
  avatar->OpponentAvatarImage = Make("OpponentAvatarImage", menu->VsScreen.get())->AddComponent<Image>();
  // Each sprite's name carries its index, so the picture shown can be matched with the number
  // picked.
  for (int i = 0; i < 6; ++i) avatar->OpponentAvatars.emplace_back("Avatar" + ToString(i), Vector2{128, 128});
  // The pick is random, so twenty showings test that the index stays within 0 to 5 and that
  // picture and game constant agree with it. How evenly the opponents come up is not tested.
  for (int showing = 0; showing < 20; ++showing) {
    menu->VsScreen->SetActive(true);
    ASSERT_GE(avatar->RandomTemp, 0);
    ASSERT_LT(avatar->RandomTemp, 6);
    EXPECT_EQ(constant::OpponentAvatarNo, avatar->RandomTemp);
    EXPECT_EQ(avatar->OpponentAvatarImage->sprite().name(), "Avatar" + ToString(avatar->RandomTemp));
    // Hiding the screen makes the next SetActive(true) a real change, which sets off a new pick.
    menu->VsScreen->SetActive(false);
  }
}

}  // namespace
}  // namespace hunt::test
