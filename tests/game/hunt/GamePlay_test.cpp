// The gameplay screen's rules: the career advance, a screen that wins once
// and fails once, points and their texts, the challenge's turn ends, and
// where Next leads after a win.

#include <gtest/gtest.h>

#include "game/HuntFixture.hpp"
#include "platform/engine/random/Random.hpp"

namespace hunt::test {
namespace {

// Calls the gameplay screen's methods directly, or walks a rig into a trigger, and checks the
// stored progress, the points, the texts and which panel is up. Progress and coins live in
// PlayerPrefs, while points, turns and the mode live in constant, so both outlast a screen. A
// screen remembers that it has ended, so a test that needs another result builds a new screen,
// resetting the shared values first where they would carry over.
class GamePlayTest : public HuntTest {
 protected:
  void SetUpScreen() {
    Build([&] { screen = MakeScreen(); });
    Frames(2);
  }
  int Coins() { return PlayerPrefs::GetInt("Coins"); }
  GamePlay* screen = nullptr;
};

TEST_F(GamePlayTest, TheCareerAdvancesToTheNextLevelAndUnlocksIt) {
  SetUpScreen();
  struct Case {
    int level, unlocked;
    int next, nowUnlocked;
  };
  // The unlocked level only rises. Going from 3 to 4 leaves it at 6, while going from 9 to 10
  // lifts it from 3 straight to 10.
  for (const Case& c : {Case{3, 6, 4, 6}, Case{2, 6, 3, 6}, Case{5, 5, 6, 6}, Case{9, 3, 10, 10},
                        Case{0, 1, 2, 2}}) {  // a stored 0 was played as level 1
    PlayerPrefs::SetInt("CurrentLevelNo", c.level);
    PlayerPrefs::SetInt("unlocklevel", c.unlocked);
    screen->setValue();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelNo"), c.next) << c.level;
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), c.nowUnlocked) << c.level;
  }
  // The last level draws one from 1 to 9 and leaves the unlocked level.
  for (int i = 0; i < 50; ++i) {
    // Both values are written again on each pass, because setValue has just replaced the current
    // level.
    PlayerPrefs::SetInt("CurrentLevelNo", 10);
    PlayerPrefs::SetInt("unlocklevel", 10);
    screen->setValue();
    EXPECT_GE(PlayerPrefs::GetInt("CurrentLevelNo"), 1);
    EXPECT_LE(PlayerPrefs::GetInt("CurrentLevelNo"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("unlocklevel"), 10);
  }
}

TEST_F(GamePlayTest, AScreenWinsOnceWhoeverAsks) {
  PlayerPrefs::SetInt("CurrentLevelNo", 2);
  SetUpScreen();
  screen->winGame();  // the last kill's win
  screen->winGame();  // and a finish trigger after it
  // One win gives 150 coins and one step, 2 to 3. A second win counted would leave 300 coins and
  // level 4.
  EXPECT_EQ(Coins(), 150);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelNo"), 3);
  EXPECT_TRUE(screen->levelCompletePanel->activeSelf());
  // Game time is slowed to almost nothing but is not exactly 0.
  EXPECT_EQ(Time::timeScale(), 0.00001f);
}

TEST_F(GamePlayTest, AFinishTriggerWinsAndAFailedOneFails) {
  for (const char* tag : {"finish", "failed"}) {
    constant::ResetToLaunchValues();
    // The win in the first pass leaves game time almost stopped, and the rig could not walk to the
    // second trigger.
    Time::setTimeScale(1);
    Rig rig;
    Build([&] {
      screen = MakeScreen();
      rig = MakeRig();
      GameObject* trigger = GameObject::Create("trigger");
      trigger->setTag(tag);
      trigger->transform().setPosition({0, 1, 3});
      auto* box = trigger->AddComponent<BoxCollider>();
      // As a trigger the box lets the rig pass into it and reports the contact instead of blocking
      // the way.
      box->isTrigger = true;
      box->size = {4, 4, 1};
    });
    Frames(2);
    input().SetAxis("Vertical", 1, 2);
    engine().RunSeconds(2);
    EXPECT_EQ(screen->levelCompletePanel->activeSelf(), std::string(tag) == "finish") << tag;
    EXPECT_EQ(screen->levelFailedPanel->activeSelf(), std::string(tag) == "failed") << tag;
  }
}

TEST_F(GamePlayTest, AFailEndsTheScreenForGood) {
  SetUpScreen();
  screen->FailedGame();
  screen->FailedGame();
  // A win asked for after the fail must bring neither coins nor its panel.
  screen->winGame();
  int fails = 0;
  // Each fail that is carried out writes this line, so the count shows whether the second call was
  // ignored.
  for (const std::string& line : LogLines()) fails += line == "1.....Failed....";
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(screen->levelCompletePanel->activeSelf());
  EXPECT_TRUE(screen->levelFailedPanel->activeSelf());
}

TEST_F(GamePlayTest, PointsLeftFromAChallengeDoNotFailACareerWinButDecideAChallenge) {
  SetUpScreen();
  // The opponent leads 40 to 0, which would lose a challenge. A career win ignores the points and
  // clears them.
  constant::AIPointCounter = 40;
  screen->winGame();
  EXPECT_TRUE(screen->levelCompletePanel->activeSelf());
  EXPECT_FALSE(screen->levelFailedPanel->activeSelf());
  EXPECT_EQ(constant::AIPointCounter, 0);

  constant::ResetToLaunchValues();
  Time::setTimeScale(1);
  constant::ModeNo = 2;
  SetUpScreen();
  constant::playerPointCounter = 30;
  constant::AIPointCounter = 40;
  // The career win above has already paid out, so the challenge is measured against the present
  // total.
  const int coins = Coins();
  screen->winGame();
  EXPECT_TRUE(screen->MultiplayerFailScreen->activeSelf());
  EXPECT_EQ(Coins(), coins + 150);  // a lost challenge still gives the coins
  // The challenge level stays at 0 because only a won challenge moves it on.
  EXPECT_EQ(constant::Multiplayer_Level_No(), 0);
}

TEST_F(GamePlayTest, AKillsPointsAndTheirTexts) {
  SetUpScreen();
  struct Case {
    int score;
    const char* points;
    const char* precision;
  };
  int total = 0;
  // A score is worth five points a unit, and precision is those points as a share of 50. Score 12
  // gives 60 points, capped at 100%, and score 2 gives 10 points, or 20%. The player's total goes
  // 60, 70, 100.
  for (const Case& c : {Case{12, "+60 Points", "Precision: 100%"}, Case{2, "+10 Points", "Precision: 20%"},
                        Case{6, "+30 Points", "Precision: 60%"}}) {
    screen->GivingScore(c.score);
    total += c.score * 5;
    EXPECT_EQ(screen->givingCoinsTxt->text(), c.points);
    EXPECT_EQ(screen->PrecisionText->text(), c.precision);
    EXPECT_EQ(screen->OpponentPrecisionText->text(), c.precision);
    EXPECT_EQ(constant::playerPointCounter, total);
    EXPECT_EQ(screen->playerCounterTxt->text(), std::to_string(total));
  }
  // Outside the player's round the same call credits the opponent: 10 x 5 = 50.
  constant::isPlayerRound = false;
  screen->GivingScore(10);
  EXPECT_EQ(constant::AIPointCounter, 50);
  EXPECT_EQ(screen->AICounterTxt->text(), "50");
  // Without the floating text nothing is counted.
  screen->givingCoinsTxt = nullptr;
  screen->GivingScore(10);
  EXPECT_EQ(constant::AIPointCounter, 50);
}

TEST(GamePlayValues, PrecisionIsCappedAtFiftyPoints) {
  // 10 / 50 is 20%. 60 / 50 would be 120% and is cut to 100, and negative points give 0 rather
  // than a negative share.
  EXPECT_EQ(GamePlay::CalculatePrecision(10), 20.0f);
  EXPECT_EQ(GamePlay::CalculatePrecision(60), 100.0f);
  EXPECT_EQ(GamePlay::CalculatePrecision(-5), 0.0f);
}

TEST_F(GamePlayTest, OffsetsHaveTwoDecimals) {
  SetUpScreen();
  for (int i = 0; i < 200; ++i) {
    const float v = GamePlay::GenerateRandomValue(0.01f, 1);
    EXPECT_GE(v, 0.01f);
    EXPECT_LE(v, 1.0f);
    // A value with two decimals becomes a whole number when multiplied by 100; the comparison
    // allows for float rounding.
    EXPECT_FLOAT_EQ(v * 100, std::round(v * 100));
  }
}

TEST_F(GamePlayTest, ATurnEndsOnceAndTheLastTurnDecidesTheChallenge) {
  constant::ModeNo = 2;
  SetUpScreen();
  screen->SetChances();
  screen->SetChances();
  // The first call has ended this screen's turn. The second call and this other route to the same
  // end change nothing, so the player's counter stays at 1.
  screen->TurnChangeFunction();
  EXPECT_EQ(constant::PlayerchanceCounter, 1);
  EXPECT_EQ(constant::AichanceCounter, 0);
  EXPECT_FALSE(constant::isPlayerRound);
  EXPECT_TRUE(constant::EnemyEscape);

  constant::ResetToLaunchValues();
  constant::ModeNo = 2;
  constant::isPlayerRound = false;
  // The player has used three turns and the opponent two, so the turn that ends here is the last
  // of the challenge.
  constant::PlayerchanceCounter = 3;
  constant::AichanceCounter = 2;
  SetUpScreen();
  screen->SetChances();
  EXPECT_TRUE(screen->MultiplayerCompleteScreen->activeSelf());  // 0 to 0: a tie wins
  // Deciding the challenge clears the turn counters for the next one, and the win moves the
  // challenge level from 0 to 1.
  EXPECT_EQ(constant::AichanceCounter, 0);
  EXPECT_EQ(constant::Multiplayer_Level_No(), 1);
}

TEST_F(GamePlayTest, OutOfBulletsTheTurnChangeStartsOncePerScreen) {
  constant::ModeNo = 2;
  // Now the opponent has finished and the player's third turn is the one left, so running out of
  // bullets decides the challenge.
  constant::PlayerchanceCounter = 2;
  constant::AichanceCounter = 3;
  SetUpScreen();
  // Asking on ten frames in a row must start a single change, as the rifle repeats its request
  // while it is empty.
  for (int i = 0; i < 10; ++i) {
    screen->TurnChange();
    Frames(1);
  }
  EXPECT_TRUE(screen->TurnChangePopup->activeSelf());
  // The popup stays for about 2 s; the turn ends when it closes, and the result is shown.
  engine().RunSeconds(2.1);
  EXPECT_FALSE(screen->TurnChangePopup->activeSelf());
  EXPECT_TRUE(screen->MultiplayerCompleteScreen->activeSelf());
  // The rifle keeps asking while its bullets are used up: no popup again.
  for (int i = 0; i < 300; ++i) {
    screen->TurnChange();
    Frames(1);
    // An assert, so the test stops at the first frame on which the popup comes back.
    ASSERT_FALSE(screen->TurnChangePopup->activeSelf()) << i;
  }
}

TEST_F(GamePlayTest, NextAfterAWinLeadsToTheOfferOrTheNextLevel) {
  struct Case {
    int next;  // the level stored after the win
    int multiplayerClaim, envClaim;
    bool menu;
    bool multiplayerOffer, environmentOffer;
  };
  // Level 4 leads to the multiplayer offer and level 5 to the environment offer, each only while
  // unclaimed. An offer goes by way of the menu and its loading panel; in the other cases the
  // restart panel leads straight into the next level.
  for (const Case& c : {Case{4, 0, 0, true, true, false}, Case{4, 1, 0, false, false, false},
                        Case{5, 1, 0, true, false, true}, Case{5, 1, 1, false, false, false},
                        Case{7, 0, 0, false, false, false}}) {
    constant::ResetToLaunchValues();
    // A new screen for each case, so that no panel opened by the previous one is still up.
    SetUpScreen();
    PlayerPrefs::SetInt("CurrentLevelNo", c.next);
    PlayerPrefs::SetInt("MultiplayerClaim", c.multiplayerClaim);
    PlayerPrefs::SetInt("EnvClaim", c.envClaim);
    screen->nextbtnpressed();
    EXPECT_EQ(screen->loadingPanel->activeSelf(), c.menu) << c.next;
    EXPECT_EQ(screen->restartLoadingPanel->activeSelf(), !c.menu) << c.next;
    EXPECT_EQ(constant::IsMultiplayerSelectionScreen, c.multiplayerOffer) << c.next;
    EXPECT_EQ(constant::IsEnvironmentSelectionScreen, c.environmentOffer) << c.next;
  }
}

}  // namespace
}  // namespace hunt::test
