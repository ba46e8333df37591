/*
 * Runs one gameplay screen, from loading the hunting ground to showing a result. Awake adds the
 * ground scene, OnEnable resets the screen and picks the level, animal and hunter, and the start
 * button sets the hunt running. Kills then arrive through EnemiesKilledCounter, which brings on
 * the next animal or leads to winGame, while FailedGame is the other way out. Whatever must
 * outlive a scene reload, such as points, turns and the animal index, is kept in `constant`;
 * latches in the object keep a result from being handled twice. Both results nearly stop the
 * clock, so steps that follow them wait in real time or restore the time scale first.
 */
#include "game/hunt/GamePlay.hpp"

#include <climits>

#include "game/hunt/AiController.hpp"
#include "game/hunt/LevelController.hpp"
#include "game/hunt/ScreenObjects.hpp"
#include "game/hunt/TimeScript.hpp"
#include "game/menus/soundManager.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/random/Random.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/time/Time.hpp"

namespace hunt {
namespace {

// Both scales are close to zero, so a scaled wait hardly advances: one second of WaitForSeconds
// takes 10,000 real seconds at the pause scale and 100,000 at the result scale. Coroutines that
// must finish in these states need WaitForSecondsRealtime.
constexpr float kPausedTimeScale = 0.0001f;
constexpr float kResultTimeScale = 0.00001f;
constexpr int kWinCoins = 150;

using screen::Show;
using screen::Write;

void SetAll(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const Ref<GameObject>& o : objects) Show(o, active);
}
// Activates objects[index] when the array has it.
void ActivateAt(const std::vector<Ref<GameObject>>& objects, int index, const char* field) {
  // The negative test comes before the cast to size_t, which would turn -1 into a huge index. An
  // empty slot counts as missing too: the error is logged and the screen carries on without that
  // object.
  if (index >= 0 && index < static_cast<int>(objects.size()) && objects[static_cast<size_t>(index)]) {
    objects[static_cast<size_t>(index)]->SetActive(true);
    return;
  }
  Debug::LogError(std::string("GamePlay.") + field + " has no object at " + ToString(index) + ".");
}

}  // namespace

// ------------------------------------------------------------------ helpers

bool GamePlay::multiplayer() const { return constant::ModeNo == 2; }

// The manager is looked up on each call, not cached. Null means that there is no manager or that
// it holds no timer, so callers test the result.
TimeScript* GamePlay::timer() const {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->Timer.get() : nullptr;
}

LevelController* GamePlay::currentLevel() const {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->currentlevel.get() : nullptr;
}

// No current level reads as untimed, so callers then leave the timer alone.
bool GamePlay::timeBasedLevel() const {
  const LevelController* level = currentLevel();
  return level && level->TimeBasedLevel;
}

void GamePlay::StopTimer() {
  if (TimeScript* t = timer()) t->Stop = true;
}

void GamePlay::SetGameplayAdContext() { game::SetAdContext(game::AdContext::Gameplay); }

void GamePlay::click() {
  if (soundManager* s = soundManager::instance.get()) s->Click();
}

// --------------------------------------------------------------- life cycle

void GamePlay::Awake() {
  // The index is kept because ReloadForNextTurn must unload the same scene that is loaded here. A
  // stored 7, for example, becomes 4 in groundIndex_ while the stored choice stays 7.
  groundIndex_ = constant::currentEnvirnment;
  if (groundIndex_ < 3 || groundIndex_ > 5) {
    Debug::LogWarning("Hunting ground " + ToString(groundIndex_) +
                      " is not a ground (3 forest, 4 snow, 5 desert); the snow ground is loaded.");
    groundIndex_ = 4;
  }
  // Additive loading keeps the gameplay scene, and this object with it, alive beside the ground.
  SceneManager::LoadScene(groundIndex_, LoadSceneMode::Additive);
}

void GamePlay::OnEnable() {
  won_ = false;
  turnChangeStarted_ = false;
  // 1. The ad context and the gameplay banner.
  SetGameplayAdContext();
  if (Zentavo* z = Zentavo::Instance()) {
    z->ShowBanner("Gameplay_Banner", AdSize::Banner(), NetworkBannerPosition::TopRight,
                  MediationBannerPosition::TopRight, true, false);
  }
  // 2. Avatars.
  if (!multiplayer()) {
    Show(OpponentAvatarAndCounter, false);
    // Provisional in career play: TimeTextSwitch decides again after a short wait, by whether the
    // level is timed.
    Show(TimerBg, true);
  } else {
    int avatar = constant::OpponentAvatarNo;
    if (avatar < 0 || avatar >= static_cast<int>(OpponentAvatars.size())) {
      Debug::LogWarning("Opponent picture " + ToString(avatar) + " does not exist; picture 0 is shown.");
      avatar = 0;
    }
    // Falling back to picture 0 still needs a picture to exist, so an empty array is tested
    // separately and leaves the images as they are.
    if (!OpponentAvatars.empty()) {
      const Sprite& picture = OpponentAvatars[static_cast<size_t>(avatar)];
      for (const Ref<Image>& image :
           {OpponentAvatarImage, OpponentAvatarCompleteScreen, OpponentAvatarFailedScreen})
        if (image) image->setSprite(picture);
    }
    Show(TimerBg, false);
  }
  // 3. Render queue; 4. the turn latch and the frame rate.
  setRenderQueue(3001);
  // Rearms EndTurn, which ends at most one turn for each time this is cleared.
  onceChance = false;
  Application::setTargetFrameRate(60);
  // 5. No escape, no hunt yet.
  Show(EnemyEscaped, false);
  constant::EnemyEscape = false;
  // The flag outlives a scene reload, so it is cleared here and stays false until startbtnPressed
  // sets it.
  constant::isGameStart = false;
  // 6. The start panel.
  Show(innerPanel, false);
  Show(startPanel, true);
  // 7. Everything level-bound off.
  SetAll(levels, false);
  SetAll(multiplayerslevel, false);
  SetAll(players, false);
  SetAll(AiPlayers, false);
  // 8. The rifle's look: rifle 1's for a rifle number without a look.
  const int gun = constant::GunIndex;
  int look = gun;
  // Slot 0 is unused, so valid looks start at 1. With 4 materials, rifles 1 to 3 keep their own
  // look and rifle 4 falls back to 1.
  if (look < 1 || look >= static_cast<int>(GunMaterials.size())) {
    Debug::LogWarning("Rifle " + ToString(gun) + " has no look; rifle 1's is used.");
    look = 1;
  }
  Debug::Log("Gun index" + ToString(gun));
  // Tested again because the fallback may not exist either: with one material or none, look 1 is
  // out of range and the rifle parts keep their present material.
  if (look < static_cast<int>(GunMaterials.size())) {
    for (size_t i = 0; i < GunMainTexture.size(); ++i) {
      if (GunMainTexture[i]) GunMainTexture[i]->setMaterial(GunMaterials[static_cast<size_t>(look)]);
      Debug::Log("assigning " + ToString(static_cast<int>(i)));
    }
  }
  // 9. The level.
  const int stored = constant::GetCurrentLevelNo();
  // The level and the player's rig share one clamped number. The stored value is only compared and
  // reported here, not corrected.
  levelNo = playerNo = constant::ClampedLevelNo();
  if (stored != levelNo) {
    Debug::LogWarning("Stored \"" + constant::CurrentLevelNo + "\" " + ToString(stored) +
                      " is outside 1 to " + ToString(constant::totallevel) + "; level " + ToString(levelNo) +
                      " is played.");
  }
  // 10. The level object and the start records.
  if (multiplayer()) {
    // A challenge uses slot 0 whatever the level number; the number reported for it comes from its
    // own counter, not from levelNo.
    ActivateAt(multiplayerslevel, 0, "multiplayerslevel");
    game::LogEvent("Multiplayer_Challenge_Started");
    game::LogProgression(FirebaseManager::LevelStatus::LevelStart, FirebaseManager::LevelType::Multiplayer,
                         constant::Multiplayer_Level_No(), FirebaseManager::LevelFailReason::NotApplicable);
  } else {
    ActivateAt(levels, levelNo, "levels");
    game::LogEvent("Level_No_" + ToString(levelNo) + "_Started");
    game::LogProgression(FirebaseManager::LevelStatus::LevelStart, FirebaseManager::LevelType::Classic,
                         levelNo, FirebaseManager::LevelFailReason::NotApplicable);
  }
  // 11. The animal of this turn.
  SetAll(enemies, false);
  if (!enemies.empty()) {
    const int count = static_cast<int>(enemies.size());
    if (constant::currenEnemy < 0 || constant::currenEnemy >= count) {
      Debug::LogWarning("Animal " + ToString(constant::currenEnemy) + " does not exist; animal 0 is used.");
      // The corrected index is written back, because OpponentTurnStart later increments this same
      // value.
      constant::currenEnemy = 0;
    }
    // This must come before OpponentTurnStart moves the index on. If the player's turn shows
    // animal 2, the opponent's turn also shows 2 and then leaves 3 for the next pair of turns.
    ActivateAt(enemies, constant::currenEnemy, "enemies");
  }
  // 12. Whose turn.
  if (!multiplayer()) {
    // Career play has no opponent, so a turn flag left over from a challenge is overruled. In a
    // challenge the flag stays as EndTurn left it, which is how the reloaded screen knows whose
    // turn it is.
    constant::isPlayerRound = true;
  } else {
    Show(PauseButton, false);
  }
  // 13. The hunter of this turn.
  if (constant::isPlayerRound) {
    Show(startBtn, true);
    Show(playerControls, true);
    ActivateAt(players, playerNo, "players");
    setObjective("Your turn! Track and take down the deer.");
    Show(showOppentPlayed, false);
  } else {
    OpponentTurnStart();
  }
  // 14. The running scores.
  if (playerCounterTxt && AICounterTxt) {
    // The totals live outside the screen, so after the reload between turns the texts pick up the
    // score reached so far.
    playerCounterTxt->setText(ToString(constant::playerPointCounter));
    AICounterTxt->setText(ToString(constant::AIPointCounter));
  }
  // 15. No demonstrations.
  PlayerEnableDisableDemo(false);
  EnemyEnableDisableDemo(false);
  // 16. Half the hunts begin with the herd already moving.
  StartCoroutine(AlertDraw());
}

void GamePlay::Start() {
  if (!multiplayer()) {
    StartCoroutine(TimeTextSwitch());
  } else {
    Show(FourXScopeButton, false);
  }
}

Sequence GamePlay::AlertDraw() {
  co_await WaitForSecondsRealtime(0.2f);
  // The integer range leaves out its upper bound, so the draw is 0 or 1 with equal chance.
  constant::isAlertEnemies = Random::Range(0, 2) == 1;
}

Sequence GamePlay::TimeTextSwitch() {
  co_await WaitForSeconds(0.2f);
  // Read after the wait rather than in Start, so a level that registers with the manager in the
  // meantime is taken into account.
  const bool timed = timeBasedLevel();
  Show(TimeText, timed);
  Show(TimerBg, timed);
  Show(DeerCounterBg, true);
  Show(FourXScopeButton, true);
}

// ------------------------------------------------------------------ HUD

void GamePlay::setObjective(const std::string& msg) { Write(objectivetxt, msg); }

void GamePlay::Bullets_Text_Update() {
  Write(BullteCounter_Text, ToString(Total_Bullets) + "/" + ToString(constant::ammoIn));
}

void GamePlay::setRenderQueue(int value) {
  if (changeRenderQueue) changeRenderQueue.setRenderQueue(value);
}

void GamePlay::PlayerEnableDisableDemo(bool enable) { Show(playerHitDemo, enable); }
void GamePlay::EnemyEnableDisableDemo(bool enable) { Show(enemyHitDemo, enable); }

// ------------------------------------------------------------------ buttons

void GamePlay::startbtnPressed() {
  // OpponentAutoStart calls this method as well, so an opponent's turn begins through the same
  // steps as a press by the player.
  click();
  constant::isGameStart = true;
  // The timer is released only for a timed career level; in a challenge it is left untouched.
  if (!multiplayer() && timeBasedLevel()) {
    if (TimeScript* t = timer()) t->Stop = false;
  }
  Show(innerPanel, true);
  Show(startPanel, false);
  if (GameManager* gm = GameManager::instance.get(); gm && gm->currentAiControls)
    gm->currentAiControls->setToPlayerTarget();
}

void GamePlay::PausebtnPressed() {
  click();
  Time::setTimeScale(kPausedTimeScale);
  StopTimer();
  PlayerEnableDisableDemo(false);
  Show(pausePanel, true);
  // The ad follows half a second later in real time, so the slowed clock set above does not hold
  // it back.
  StartCoroutine(InterstitialAfter("Pause_Interstial"));
  game::LogEvent("Pause_Button_Pressed");
}

void GamePlay::ResumeBtnPressed() {
  click();
  // Only a timed level gets its timer back; in an untimed one the stop set by the pause stays in
  // force.
  if (timeBasedLevel()) {
    if (TimeScript* t = timer()) t->Stop = false;
  }
  Time::setTimeScale(1);
  Show(pausePanel, false);
  game::LogEvent("Resume_Button_Pressed");
}

void GamePlay::homebtnpressed() {
  click();
  // The time scale is global and would stay at the pause or result value after this screen, so it
  // is restored before leaving.
  Time::setTimeScale(1);
  Show(loadingPanel, true);
  game::LogEvent("Home_Button_Pressed");
}

void GamePlay::Restartbtn() {
  click();
  Time::setTimeScale(1);
  Show(restartLoadingPanel, true);
}

void GamePlay::QuitButtonPressed() { Application::Quit(); }

void GamePlay::ResponePositonPlayer() {
  if (!GameManager::instance) return;
  if (LevelController* level = currentLevel()) level->Respwon();
}

void GamePlay::nextbtnpressed() {
  click();
  Time::setTimeScale(1);
  // winGame has already run setValue, so in career play the routing sees the level to play next,
  // not the one just won.
  AfterWinRouting();
  SetGameplayAdContext();
  if (Zentavo* z = Zentavo::Instance()) z->ShowInterestitial_WO_GB("Next_Level_Btn_Interstial", {});
  game::LogEvent("Next_Button_Pressed");
}

void GamePlay::NextChallengeButtonPressed() {
  Time::setTimeScale(1);
  click();
  Show(loadingPanel, true);
  constant::isNextChallenge = true;
  if (ByteBrewHelper* b = ByteBrewHelper::Instance()) {
    b->Custom_Event_ByteBrew("Next_Challenge_Button_Pressed_Multiplayer");
    SetGameplayAdContext();
  }
  if (Zentavo* z = Zentavo::Instance()) z->ShowInterestitial("Next_Challenge_Button_Inter", {});
  game::LogEvent("Next_Challenge_Button_Pressed_Multiplayer");
}

void GamePlay::AfterWinRouting() {
  if (multiplayer()) {
    Show(loadingPanel, true);
    return;
  }
  const int next = constant::GetCurrentLevelNo();
  // The stored level has already advanced. Winning level 3 stores 4 and, while the multiplayer
  // claim is 0, opens the multiplayer selection; winning level 4 stores 5 and does the same for
  // the environment selection. Other levels, and these two once claimed, go to the restart panel.
  if (next == 4 && constant::getPrefs("MultiplayerClaim") == 0) {
    Show(loadingPanel, true);
    constant::IsMultiplayerSelectionScreen = true;
  } else if (next != 5 || constant::getPrefs("EnvClaim") != 0) {
    Show(restartLoadingPanel, true);
  } else {
    Show(loadingPanel, true);
    constant::IsEnvironmentSelectionScreen = true;
  }
}

Sequence GamePlay::InterstitialAfter(std::string placement) {
  // Real time is needed here: at the result scale, half a scaled second would take 50,000 real
  // seconds. The placement is taken by value because the coroutine outlives the caller's temporary
  // string.
  co_await WaitForSecondsRealtime(0.5f);
  SetGameplayAdContext();
  if (Zentavo* z = Zentavo::Instance()) z->ShowInterestitial(placement, {});
}

// ------------------------------------------------------------ reward screens

void GamePlay::TwoXReward() {
  SetGameplayAdContext();
  if (Zentavo* z = Zentavo::Instance()) {
    // The callback may run after this screen is gone, so it holds a Ref and tests it instead of
    // using a bare `this`.
    z->showRewardedVideoAds("TwoXReward_on_levelcomplete",
                            [self = Ref<GamePlay>(this)] {
                              if (self) self->RewardToBeGiven2x();
                            },
                            {});
  }
  game::LogEvent("Two_X_Reward_Button_Pressed");
}

void GamePlay::RewardToBeGiven2x() {
  Show(TwoXRewardButton, false);
  Show(TwoXThreeXImage, false);
  Show(NoThanksButton, false);
  // winGame stored the points before clearing them, and GetNeedleValue supplies the factor: 75
  // points with the needle on 3 give 225.
  const int reward = LevelRewardValue * constant::NeedleValue;
  Write(CongratsRewardText,
        "Congratulations!! You have been rewarded with " + ToString(reward) + " total score.");
  Write(lvlcmpcoinTxt, ToString(reward));
  // Congratulate waits two scaled seconds, so normal speed must be back before it starts; at the
  // result scale it would hang for 200,000 seconds.
  Time::setTimeScale(1);
  StartCoroutine(Congratulate());
}

Sequence GamePlay::Congratulate() {
  Show(CongratsRewardScreen, true);
  co_await WaitForSeconds(2);
  Show(CongratsRewardScreen, false);
  AfterWinRouting();
}

void GamePlay::LoseItWeaponProgression() {
  Show(WeaponProgressionScreen, false);
  SetGameplayAdContext();
  if (Zentavo* z = Zentavo::Instance()) z->ShowInterestitial("Lose_It_Weapon_Interstial", {});
  if (ByteBrewHelper* b = ByteBrewHelper::Instance()) b->Custom_Event_ByteBrew("Lose_It_Weapon_btn_Pressed");
}

// ------------------------------------------------------------------ results

void GamePlay::EnemiesKilledCounter() {
  // The count outlives the screen, so the first kill clears what an earlier hunt left before
  // counting itself.
  if (!FirstTime) {
    FirstTime = true;
    constant::killedEnemy = 0;
  }
  ++constant::killedEnemy;
  Write(DeerCounter, ToString(constant::killedEnemy) + "/" + ToString(constant::totalEnemy));
  // With three animals, kills 1 and 2 each bring on another one and kill 3 stops the timer and
  // starts the win. The latch keeps a further kill from starting it again.
  if (constant::killedEnemy < constant::totalEnemy) {
    StartCoroutine(NextAnimal());
  } else if (!oncekilled) {
    oncekilled = true;
    StopTimer();
    StartCoroutine(LevelComplete());
  }
}

Sequence GamePlay::NextAnimal() {
  // Fixed before the waits, since the shared count may change during them. The first kill gives
  // index 0.
  const int next = constant::killedEnemy - 1;
  co_await WaitForSeconds(0.1f);
  if (GameManager* gm = GameManager::instance.get(); gm && gm->currentAiControls)
    gm->currentAiControls->gameObject().SetActive(false);
  co_await WaitForSeconds(1);
  if (LevelController* level = currentLevel()) level->enableNextEnemies(next);
  co_await WaitForSecondsRealtime(0.3f);
  // Looked up again after the waits, because the manager may by now hold another animal's
  // controller.
  if (GameManager* gm = GameManager::instance.get(); gm && gm->currentAiControls)
    gm->currentAiControls->setToPlayerTarget();
  // A death clears the running flag, so it is raised again for the animal just brought on.
  constant::isGameStart = true;
}

Sequence GamePlay::LevelComplete() {
  // Scaled time, so pausing in this second delays the win instead of letting the result appear
  // over the pause panel.
  co_await WaitForSeconds(1);
  winGame();
}

void GamePlay::winGame() {
  // A fail ends the screen for good; and a screen wins once, whoever asks
  // (the last kill, a finish trigger, the end of a challenge).
  if (once || won_) return;
  // Separate from `once`, which must still be false for the FailedGame call below to take effect.
  won_ = true;
  Time::setTimeScale(kResultTimeScale);
  if (timeBasedLevel()) StopTimer();
  PlayerEnableDisableDemo(false);
  // Only a challenge is decided by points: points left over from an
  // abandoned challenge must not turn a career win into a fail.
  if (multiplayer() && constant::playerPointCounter < constant::AIPointCounter) {
    FailedGame();
    game::LogProgression(FirebaseManager::LevelStatus::LevelFailed, FirebaseManager::LevelType::Classic,
                         levelNo, FirebaseManager::LevelFailReason::Points);
  } else if (multiplayer()) {
    MultiplayerStatsComplete();
    Show(MultiplayerCompleteScreen, true);
    game::LogEvent("Multiplayer_Challenge_" + ToString(levelNo) + "Completed");
    game::LogProgression(FirebaseManager::LevelStatus::LevelComplete, FirebaseManager::LevelType::Multiplayer,
                         constant::Multiplayer_Level_No(), FirebaseManager::LevelFailReason::NotApplicable);
    // Advanced after the report, so the record carries the number of the challenge just won. A
    // lost challenge keeps its number.
    constant::setMultiplayer_Level_No(constant::Multiplayer_Level_No() + 1);
  } else {
    Show(levelCompletePanel, true);
    game::LogProgression(FirebaseManager::LevelStatus::LevelComplete, FirebaseManager::LevelType::Classic,
                         levelNo, FirebaseManager::LevelFailReason::NotApplicable);
  }
  Write(lvlcmpcoinTxt, ToString(constant::playerPointCounter));
  // Saved before the counter is cleared below; the needle and the reward screen multiply this
  // copy.
  LevelRewardValue = constant::playerPointCounter;
  Debug::Log("PlayerPointCounter----" + ToString(constant::playerPointCounter));
  Debug::Log("PlayerPointCounter----2" + ToString(constant::playerPointCounter * 2));
  // A random display figure from 50 to 99, not measured from the shots.
  Write(LevelCompletePrecisionText, ToString(Random::Range(50, 100)) + "%");
  Write(LevelCompleteAverageOffsetText, ToString(GenerateRandomValue(0.02f, 1)));
  // A challenge lost on points also comes through here. Without this reset the next challenge
  // would start with old points, and with its chances already used up EndTurn would finish it
  // after one turn.
  constant::playerPointCounter = 0;
  constant::AIPointCounter = 0;
  constant::PlayerchanceCounter = 0;
  constant::AichanceCounter = 0;
  const int coins = constant::getPrefs(constant::coins);
  // The limit is tested before adding, because signed overflow is undefined. 1,000 coins become
  // 1,150, while a balance less than 150 below INT_MAX stops at INT_MAX.
  constant::setPrefs(constant::coins, coins > INT_MAX - kWinCoins ? INT_MAX : coins + kWinCoins);
  // This moves the stored level on, which is why the prompt below uses levelNo, still the level
  // just won.
  if (!multiplayer()) setValue();
  // The career prompt asks about the level just won; a challenge has no
  // level of its own, so it keeps the one last picked.
  if (Zentavo* z = Zentavo::Instance()) z->ShowRateUsDialog(multiplayer() ? constant::currentLevel : levelNo);
}

void GamePlay::setValue() {
  // The level just played, as the screen played it (a stored value out of
  // range was played as the nearest level).
  const int n = constant::ClampedLevelNo();
  const int total = constant::totallevel;
  // Replaying level 3 with 7 unlocked selects 4 and leaves the unlock at 7. Winning level 7 itself
  // selects 8 and unlocks it.
  if (n < total && n < constant::getPrefs(constant::unlockLevel)) {
    constant::SetCurrentLevelNo(n + 1);
  } else if (n < total) {
    constant::SetCurrentLevelNo(n + 1);
    constant::setPrefs(constant::unlockLevel, n + 1);
  } else {
    // After the last level a random earlier one is chosen; the upper bound is left out, so with 10
    // levels the draw is 1 to 9.
    constant::SetCurrentLevelNo(Random::Range(1, total));
  }
}

void GamePlay::FailedGame() {
  if (once) return;
  if (timeBasedLevel()) StopTimer();
  Debug::LogError("1.....Failed....");
  Time::setTimeScale(kResultTimeScale);
  // From here on winGame and further fails return at once, so a late kill cannot turn the fail
  // into a win.
  once = true;
  PlayerEnableDisableDemo(false);
  if (multiplayer()) {
    MultiplayerStatsFail();
    Show(MultiplayerFailScreen, true);
    game::LogEvent("Multiplayer_Challenge_" + ToString(levelNo) + "Failed");
  } else {
    Show(levelFailedPanel, true);
    game::LogEvent("Level_No_" + ToString(levelNo) + "_Failed");
  }
  StartCoroutine(InterstitialAfter("Level_Failed_Interstial"));
}

}  // namespace hunt
