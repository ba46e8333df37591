// The reward screens' rules: the multiplier zones, the weapon-progression
// bar's steps in single-precision floats and its rifle unlock, the countdown
// panel's counts and its coins.

#include <gtest/gtest.h>

#include <climits>

#include "game/HuntFixture.hpp"
#include "game/hunt/GetNeedleValue.hpp"
#include "game/hunt/RewardedInterPanel.hpp"
#include "game/hunt/WeaponProgressionBar.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/ui/Slider.hpp"

namespace hunt::test {
namespace {

// Exercises the needle meter and the weapon-progression bar from this fixture, and the countdown
// panel from a second one further down. Each builder wires a small scene by hand, and the tests
// then move the needle, show the screen or let time run. Results are read back from `constant` and
// PlayerPrefs as well as from the widgets. Those two outlive a single scene, so tests that loop
// over cases clear or overwrite the values they depend on.
class RewardScreensTest : public HuntTest {
 protected:
  // The needle's box at x and three zones x2, x3, x5 of 100 px side by side
  // from x = 0.
  void MakeMeter(float needleX) {
    Build([&] {
      screen = MakeScreen();
      screen->TwoXRewardText = GameObject::Create("TwoXRewardText")->AddComponent<Text>();
      screen->NeedleValueText = GameObject::Create("NeedleValueText")->AddComponent<Text>();
      needle = GameObject::Create("Needle");
      needle->transform().setPosition({needleX, 0, 0});
      auto* box = needle->AddComponent<BoxCollider2D>();
      box->size = {6, 100};
      int i = 0;
      for (int value : {2, 3, 5}) {
        GameObject* zone = GameObject::Create("zone");
        // Positions are box centres: 50, 150 and 250 with a width of 100 give zones 0 to 100, 100
        // to 200 and 200 to 300. A needle at 20 is 6 wide, covers 17 to 23 and so touches the
        // first zone alone.
        zone->transform().setPosition({50.0f + 100.0f * static_cast<float>(i++), 0, 0});
        auto* reader = zone->AddComponent<GetNeedleValue>();
        reader->NeedleValue = value;
        reader->ValueOfReward = zone->AddComponent<BoxCollider2D>();
        reader->ValueOfReward->size = {100, 80};
        reader->Needle = box;
      }
    });
  }

  // A weapon-progression screen, inactive, with its bar, pictures, fillers,
  // labels for steps 0 to MaxLevel and an unlock button.
  WeaponProgressionBar* MakeBar(int maxLevel) {
    GameObject* object = GameObject::Create("WeaponProgressionScreen");
    // Stays inactive while the fields are filled, because activation is what counts a win; Show
    // triggers it later.
    object->SetActive(false);
    auto* bar = object->AddComponent<WeaponProgressionBar>();
    bar->MaxLevel = maxLevel;
    bar->BarAnimationDuration = 0.5f;
    bar->ProgressionBar = GameObject::Create("ProgressionBar", &object->transform())->AddComponent<Slider>();
    // The bound is inclusive: MaxLevel 4 makes five labels, so a step from 0 to 4 indexes its
    // label directly.
    for (int step = 0; step <= maxLevel; ++step) {
      GameObject* label = GameObject::Create("label", &object->transform());
      label->SetActive(false);
      bar->PercentageTexts.emplace_back(label);
    }
    bar->Weapon2 = GameObject::Create("Weapon2", &object->transform());
    bar->Weapon3 = GameObject::Create("Weapon3", &object->transform());
    bar->Weapon3->SetActive(false);
    bar->Weapon2Filler =
        GameObject::Create("Weapon2Filler", &bar->Weapon2->transform())->AddComponent<Image>();
    bar->Weapon3Filler =
        GameObject::Create("Weapon3Filler", &bar->Weapon3->transform())->AddComponent<Image>();
    GameObject* unlock = GameObject::Create("UnlockButton", &object->transform());
    unlock->AddComponent<Image>();
    bar->UnlockButton = unlock->AddComponent<Button>();
    bar->ClaimImage = Sprite("ClaimImage", Vector2{10, 10});
    return bar;
  }
  // One showing of the screen after a win that stored `level` as the next.
  void Show(WeaponProgressionBar& bar, int level) {
    constant::SetCurrentLevelNo(level);
    // Activating an object that is already active changes nothing, so it is switched off first;
    // each call then counts as exactly one showing.
    bar.gameObject().SetActive(false);
    bar.gameObject().SetActive(true);
  }
  // The claim is recognised by the picture on the unlock button, which MakeBar leaves without a
  // sprite.
  bool Claimed(WeaponProgressionBar& bar) {
    return bar.UnlockButton->GetComponent<Image>()->sprite().name() == "ClaimImage";
  }

  GamePlay* screen = nullptr;
  Ref<GameObject> needle;
};

TEST_F(RewardScreensTest, TheZoneUnderTheNeedlePicksTheMultiplierAndTheLastTouchedKeepsIt) {
  struct Case {
    float needleX;
    int picked;
    const char* text;
    const char* reward;
  };
  // The reward text is the level's reward of 40 times the zone's value: 80, 120 and 200.
  for (const Case& c : {Case{20, 2, "X2", "80"}, Case{150, 3, "X3", "120"}, Case{290, 5, "X5", "200"}}) {
    // Cleared so that a multiplier left by the previous case cannot pass for this one's.
    constant::NeedleValue = 0;
    MakeMeter(c.needleX);
    screen->LevelRewardValue = 40;
    Frames(2);
    EXPECT_EQ(constant::NeedleValue, c.picked) << c.needleX;
    EXPECT_EQ(screen->NeedleValueText->text(), c.text) << c.needleX;
    EXPECT_EQ(screen->TwoXRewardText->text(), c.reward) << c.needleX;
    // Off the meter: the last zone keeps its value.
    needle->transform().setPosition({500, 0, 0});
    // At 500 the needle covers 497 to 503, well past the last zone's end at 300, so no reader
    // touches it and none may reset the value.
    Frames(2);
    EXPECT_EQ(constant::NeedleValue, c.picked) << c.needleX;
  }
}

TEST_F(RewardScreensTest, WithoutTheRegistryTheNeedleOnlyRecordsTheMultiplier) {
  // No GamePlay is built, so the reader has no texts to write to and must still store its value.
  // Both boxes stay where they were created, which makes them overlap.
  Build([&] {
    GameObject* n = GameObject::Create("Needle");
    auto* box = n->AddComponent<BoxCollider2D>();
    auto* reader = GameObject::Create("zone")->AddComponent<GetNeedleValue>();
    reader->NeedleValue = 3;
    reader->ValueOfReward = reader->gameObject().AddComponent<BoxCollider2D>();
    reader->Needle = box;
  });
  Frames(2);
  EXPECT_EQ(constant::NeedleValue, 3);
}

TEST_F(RewardScreensTest, ProgressGrowsInSinglePrecisionAndTheClaimNeedsExactlyOne) {
  struct Case {
    int maxLevel, showings;
    float progress;
    bool claimed;
  };
  // One win adds 1 / MaxLevel. Quarters are exact in binary, so four of them make 1.0 and a fifth
  // makes 1.25, which is past the claim. A tenth is not exact: ten additions in float give
  // 1.0000001, and the equality test fails. Doing the sum in double or comparing with a tolerance
  // would change these results.
  for (const Case& c : {Case{4, 4, 1.0f, true}, Case{4, 5, 1.25f, false}, Case{10, 10, 1.0000001f, false},
                        Case{4, 3, 0.75f, false}}) {
    // Progress accumulates in the preferences, so without this each case would start from the
    // previous one's total.
    PlayerPrefs::DeleteAll();
    WeaponProgressionBar* bar = nullptr;
    // One win each, each on a fresh gameplay scene; level 2 to play: no
    // reset for the third rifle on the way.
    for (int i = 0; i < c.showings; ++i) {
      Build([&] { bar = MakeBar(c.maxLevel); });
      Show(*bar, 2);
    }
    EXPECT_EQ(PlayerPrefs::GetFloat("WeaponProgress"), c.progress) << c.maxLevel << " x" << c.showings;
    EXPECT_EQ(Claimed(*bar), c.claimed) << c.maxLevel << " x" << c.showings;
  }
}

TEST_F(RewardScreensTest, TheLevelToPlayPicksTheStepThePictureAndWhetherTheScreenStays) {
  struct Case {
    int level;
    int unlocked2, unlocked3;
    int step;
    bool thirdRifle, shown;
  };
  // With MaxLevel 4 the step is (level - 1) % 4 + 1: level 4 gives 4, level 5 gives 1 and level 9
  // gives 1 again. Levels up to 4 picture the second rifle and later ones the third. The screen
  // hides when the pictured rifle is already unlocked, as for level 3 with rifle 2 owned, or when
  // the level is past 8.
  for (const Case& c :
       {Case{2, 0, 0, 2, false, true}, Case{4, 0, 0, 4, false, true}, Case{5, 0, 0, 1, true, true},
        Case{6, 0, 0, 2, true, true}, Case{8, 0, 0, 4, true, true}, Case{9, 0, 0, 1, true, false},
        Case{3, 1, 0, 3, false, false}, Case{5, 1, 0, 1, true, true}, Case{6, 0, 1, 2, true, false}}) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("SetWeaponUnlock2", c.unlocked2);
    PlayerPrefs::SetInt("SetWeaponUnlock3", c.unlocked3);
    WeaponProgressionBar* bar = nullptr;
    Build([&] { bar = MakeBar(4); });
    Show(*bar, c.level);
    EXPECT_EQ(bar->CurrentLevel, c.step) << c.level;
    EXPECT_EQ(bar->Weapon3->activeSelf(), c.thirdRifle) << c.level;
    EXPECT_EQ(bar->Weapon2->activeSelf(), !c.thirdRifle) << c.level;
    EXPECT_EQ(bar->gameObject().activeSelf(), c.shown) << c.level;
    // A hidden screen still counts the win.
    EXPECT_EQ(PlayerPrefs::GetFloat("WeaponProgress"), 0.25f) << c.level;
    // The bar and the rifle's filler reach the step on real time.
    bar->gameObject().SetActive(true);
    // With game time almost stopped, the 0.5 s animation can finish within this second only if it
    // runs on unscaled time.
    Time::setTimeScale(0.00001f);
    engine().RunSeconds(1);
    Time::setTimeScale(1);
    const float fraction = static_cast<float>(c.step) / 4.0f;
    EXPECT_FLOAT_EQ(bar->ProgressionBar->value(), fraction) << c.level;
    EXPECT_FLOAT_EQ((c.thirdRifle ? bar->Weapon3Filler : bar->Weapon2Filler)->fillAmount(), fraction)
        << c.level;
    EXPECT_TRUE(bar->PercentageTexts[static_cast<size_t>(c.step)]->activeSelf()) << c.level;
  }
}

TEST_F(RewardScreensTest, PastTheSecondRiflesLevelsTheBarStartsAgainOnce) {
  WeaponProgressionBar* bar = nullptr;
  Build([&] { bar = MakeBar(4); });
  PlayerPrefs::SetFloat("WeaponProgress", 0.75f);
  // The stored 0.75 is dropped before the win is added, giving 0.25; without the restart it would
  // be 1.0.
  Show(*bar, 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("WeaponProgress"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstTimeCheck"), 1);
  // FirstTimeCheck is now set, so this win adds to the total: 0.25 + 0.25 = 0.5.
  Show(*bar, 6);
  EXPECT_EQ(PlayerPrefs::GetFloat("WeaponProgress"), 0.5f);
}

TEST_F(RewardScreensTest, OnlyRiflesTwoAndThreeAreOfferedAndAGrantStoresTheRifle) {
  WeaponProgressionBar* bar = nullptr;
  Build([&] {
    screen = MakeScreen();
    screen->WeaponProgressionScreen = GameObject::Create("WeaponProgressionScreen");
    bar = MakeBar(4);
  });
  Frames(1);
  for (int index : {0, 1, 4, -2}) {
    bar->UnlockWeapon(index);
    EXPECT_EQ(bar->GunIndex, 0) << index;
  }
  EXPECT_EQ(LogLines().back(), "Rifle -2 cannot be unlocked here (2 or 3); nothing is offered.");
  // Without the facade nothing is shown, and nothing is stored before a video.
  bar->UnlockWeapon(3);
  EXPECT_FALSE(PlayerPrefs::HasKey("SetWeaponUnlock3"));
  // Takes no index: the rifle granted is the one chosen by UnlockWeapon(3) above, so that call has
  // to come first.
  bar->RewardUnlockWeapon();
  EXPECT_EQ(constant::GunIndex, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("SetWeaponUnlock3"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("unlockCharcter3"), 1);
  EXPECT_FALSE(screen->WeaponProgressionScreen->activeSelf());
}

// Keeps the panel inactive until a test opens it, and slows game time almost to a stop, so the
// counts and the message can only advance on real time.
class CountdownPanelTest : public HuntTest {
 protected:
  void SetUp() override {
    Build([&] {
      GameObject* object = GameObject::Create("CountdownPanel");
      object->SetActive(false);
      panel = object->AddComponent<RewardedInterPanel>();
      panel->msg = GameObject::Create("msg", &object->transform())->AddComponent<Text>();
      GameObject* message = GameObject::Create("RewardMsg");
      message->SetActive(false);
      panel->RewardMsg = message->AddComponent<Text>();
      panel->RewardCoins = 100;
    });
    Frames(1);
    // The panel sits on a result screen.
    Time::setTimeScale(0.00001f);
  }
  // The counts shown, one a second of real time, until the panel hides.
  std::vector<std::string> Counts() {
    std::vector<std::string> shown;
    panel->gameObject().SetActive(true);
    // Moves the samples to the middle of each count, at 0.5 s, 1.5 s and so on, away from the
    // moments when the text changes.
    engine().RunSeconds(0.5);
    // The limit of ten ends the loop even if the panel never hides; the longest count expected is
    // five.
    for (int second = 0; second < 10 && panel->gameObject().activeSelf(); ++second) {
      shown.push_back(panel->msg->text());
      engine().RunSeconds(1);
    }
    return shown;
  }
  RewardedInterPanel* panel = nullptr;
};

TEST_F(CountdownPanelTest, TheFirstCountRunsFromThreeAndEveryLaterOneFromFive) {
  EXPECT_EQ(Counts(), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(Counts(), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

TEST_F(CountdownPanelTest, DecliningStopsTheCountAndTheNextOneRunsFromFive) {
  panel->gameObject().SetActive(true);
  // At 1.5 s the first count is still under way, showing 2, so the 5 checked below comes from
  // declining and not from a finished count.
  engine().RunSeconds(1.5);
  panel->Nothanks();
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(panel->i, 5);
  EXPECT_EQ(Counts(), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

TEST_F(CountdownPanelTest, TheRewardAddsCoinsWithinBoundsAndShowsItsMessageForTwoRealSeconds) {
  struct Case {
    int stored, after;
  };
  // 300 + 100 is 400. INT_MAX - 50 has no room for 100 and stops at INT_MAX. A negative balance
  // counts as zero, so -40 ends at 100 and not 60.
  for (const Case& c : {Case{300, 400}, Case{INT_MAX - 50, INT_MAX}, Case{-40, 100}}) {
    PlayerPrefs::SetInt("Coins", c.stored);
    panel->RewardGiven();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.after) << c.stored;
  }
  int rewards = 0;
  // Set only now, so the three calls above also cover a reward given with no callback assigned by
  // the test.
  panel->Reward = [&] { ++rewards; };
  panel->RewardGiven();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(panel->RewardMsg->gameObject().activeSelf());
  // 1.9 s and then 0.2 s more bracket the two-second mark from both sides.
  engine().RunSeconds(1.9f);
  EXPECT_TRUE(panel->RewardMsg->gameObject().activeSelf());
  engine().RunSeconds(0.2f);
  EXPECT_FALSE(panel->RewardMsg->gameObject().activeSelf());
}

}  // namespace
}  // namespace hunt::test
