#pragma once
// GamePlay: the controller of the gameplay screen. It loads the chosen
// hunting ground on top of the gameplay scene, activates the current career
// level (or the challenge level), runs the start, pause and result panels
// and their buttons, counts kills, decides win and fail, grants the win
// coins and the career advance, plays the challenge's turns, and reports
// each step to the facade and the event-tracking helper (each call skipped
// when the service is absent).
//
//   Buttons           startbtnPressed, PausebtnPressed, ResumeBtnPressed, homebtnpressed,
//                     Restartbtn, nextbtnpressed, QuitButtonPressed,
//                     NextChallengeButtonPressed, ResponePositonPlayer,
//                     TwoXReward, LoseItWeaponProgression
//   Results           winGame, FailedGame, EnemiesKilledCounter
//   Challenge         GivingScore, SetChances, TurnChange, TurnChangeFunction,
//                     MultiplayerStatsComplete, MultiplayerStatsFail
//   HUD               Bullets_Text_Update, setObjective, setRenderQueue,
//                     PlayerEnableDisableDemo, EnemyEnableDisableDemo, click
//   Helpers           CalculatePrecision, GenerateRandomValue, setValue (the career advance)
//
// Latches: a fail sets `once` (later wins and fails do nothing); a win sets
// its own latch (a screen wins once, whoever asks); `onceChance` makes a turn
// end once; the out-of-bullets turn change starts once per screen.

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Material.hpp"
#include "platform/engine/ui/Sprite.hpp"
#include "platform/engine/ui/Text.hpp"

namespace hunt {

class TimeScript;
class LevelController;

class GamePlay : public Behaviour {
 public:
  // ---- panels ----
  Ref<GameObject> innerPanel, startPanel, pausePanel, levelCompletePanel, levelFailedPanel,
      MultiplayerCompleteScreen, MultiplayerFailScreen, loadingPanel, restartLoadingPanel, EnemyEscaped,
      showOppentPlayed, CongratsRewardScreen, WeaponProgressionScreen, TurnChangePopup;
  // ---- buttons and HUD objects ----
  Ref<GameObject> TwoXThreeXImage, NoThanksButton, TwoXRewardButton, PauseButton, Zoom_Button,
      FourXScopeButton, playerControls, startBtn, TimerBg, DeerCounterBg, BullteCounterBg,
      OpponentAvatarAndCounter, playerHitDemo, enemyHitDemo;
  // ---- object arrays ----
  std::vector<Ref<GameObject>> levels;              // by career level number; 0 unused
  std::vector<Ref<GameObject>> multiplayerslevel;   // 0 is the challenge level
  std::vector<Ref<GameObject>> players, AiPlayers;  // rigs by level number
  std::vector<Ref<GameObject>> enemies;             // the screen's animals
  // ---- texts ----
  Ref<Text> CongratsRewardText, givingCoinsTxt, objectivetxt, playerCounterTxt, AICounterTxt, lvlcmpcoinTxt,
      LevelCompletePrecisionText, LevelCompleteAverageOffsetText, PrecisionText, OffsetText,
      OpponentPrecisionText, OpponentOffsetText, TimeText, DeerCounter, BullteCounter_Text, TwoXRewardText,
      NeedleValueText;
  Ref<Text> MultiplayerShotPrecision_Player_CMP, MultiplayerOffset_Player_CMP,
      MultiplayerTotalScore_Player_CMP, MultiplayerShotPrecision_Opponent_CMP, MultiplayerOffset_Opponent_CMP,
      MultiplayerTotalScore_Opponent_CMP;
  Ref<Text> MultiplayerShotPrecision_Player_Failed, MultiplayerOffset_Player_Failed,
      MultiplayerTotalScore_Player_Fail, MultiplayerShotPrecision_Opponent_Failed,
      MultiplayerOffset_Opponent_Failed, MultiplayerTotalScore_Opponent_Fail;
  // ---- looks ----
  Material changeRenderQueue;
  std::vector<Ref<MeshRenderer>> GunMainTexture;  // the first-person rifles' parts
  std::vector<Material> GunMaterials;             // by rifle number; 0 unused
  Ref<Image> OpponentAvatarImage, OpponentAvatarCompleteScreen, OpponentAvatarFailedScreen;
  std::vector<Sprite> OpponentAvatars;

  // ---- state ----
  int levelNo = 1;
  int playerNo = 1;
  bool once = false;
  bool onceChance = false;
  bool oncekilled = false;
  bool FirstTime = false;
  int LevelRewardValue = 0;
  int Total_Bullets = 0;

  // ---- life cycle ----
  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // ---- buttons ----
  void startbtnPressed();
  void PausebtnPressed();
  void ResumeBtnPressed();
  void homebtnpressed();
  void Restartbtn();
  void nextbtnpressed();
  void QuitButtonPressed();
  void NextChallengeButtonPressed();
  void ResponePositonPlayer();
  void TwoXReward();
  void RewardToBeGiven2x();
  void LoseItWeaponProgression();

  // ---- results ----
  void winGame();
  void FailedGame();
  void EnemiesKilledCounter();
  void setValue();

  // ---- the challenge ----
  void GivingScore(int score);
  static float CalculatePrecision(int score);
  static float GenerateRandomValue(float min, float max);
  void SetChances();
  void TurnChange();
  void TurnChangeFunction();
  void MultiplayerStatsComplete();
  void MultiplayerStatsFail();

  // ---- HUD ----
  void Bullets_Text_Update();
  void setObjective(const std::string& msg);
  void setRenderQueue(int value);
  void PlayerEnableDisableDemo(bool enable);
  void EnemyEnableDisableDemo(bool enable);
  void click();

  // The hunting ground this screen loaded (build index 3, 4 or 5).
  int groundIndex() const { return groundIndex_; }
  bool won() const { return won_; }

 private:
  bool multiplayer() const;
  bool timeBasedLevel() const;
  TimeScript* timer() const;
  LevelController* currentLevel() const;
  void StopTimer();
  void SetGameplayAdContext();
  void AfterWinRouting();
  void OpponentTurnStart();
  void ReloadForNextTurn();
  // Ends a turn: the part SetChances and TurnChangeFunction share. False
  // when the latch had already ended it.
  bool EndTurn(bool& challengeOver);

  Sequence AlertDraw();
  Sequence TimeTextSwitch();
  Sequence InterstitialAfter(std::string placement);
  Sequence NextAnimal();
  Sequence LevelComplete();
  Sequence OpponentAutoStart();
  Sequence NextTurn();
  Sequence TurnChangeSequence();
  Sequence Congratulate();

  int groundIndex_ = 4;
  bool won_ = false;
  bool turnChangeStarted_ = false;
};

}  // namespace hunt
