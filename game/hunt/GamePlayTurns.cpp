// The challenge side of the gameplay screen: points, the turns of the
// player and the opponent, and the challenge's result texts.

#include "game/hunt/GamePlay.hpp"
#include "game/hunt/ScreenObjects.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/random/Random.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {
namespace {

// Loaded again for each new turn; the fresh screen's Awake then adds the ground.
constexpr int kGameplayScene = 2;

using screen::Show;
using screen::TextOf;
using screen::Write;

}  // namespace

// ------------------------------------------------------------------ points

float GamePlay::CalculatePrecision(int score) {
  // Clamping keeps the result within 0 to 100: 25 gives 50, while 60 counts as 50 and gives 100.
  return static_cast<float>(Mathf::Clamp(score, 0, 50)) / 50.0f * 100.0f;
}

float GamePlay::GenerateRandomValue(float min, float max) {
  // Rounds to two decimals by way of hundredths: 0.4567 becomes 45.67, then 46, then 0.46.
  return Mathf::Round(Random::Range(min, max) * 100.0f) / 100.0f;
}

void GamePlay::GivingScore(int score) {
  // A score of 8 gives 40 points and, further down, a precision of 80%. A score of 10 or more
  // reaches 100%.
  const int points = score * 5;
  if (givingCoinsTxt) {
    givingCoinsTxt->gameObject().SetActive(true);
    givingCoinsTxt->setText("+" + ToString(points) + " Points");
    // EndTurn flips this flag, so points must be given before the turn ends or they go to the
    // other side.
    if (constant::isPlayerRound) {
      constant::playerPointCounter += points;
      Write(playerCounterTxt, ToString(constant::playerPointCounter));
    } else {
      constant::AIPointCounter += points;
      Write(AICounterTxt, ToString(constant::AIPointCounter));
    }
  }
  const std::string precision = "Precision: " + ToString(CalculatePrecision(points)) + "%";
  Write(PrecisionText, precision);
  Write(OpponentPrecisionText, precision);
  // Each side's offset is drawn separately, so the two texts can differ for the same shot, unlike
  // the shared precision.
  Write(OffsetText, "Offset: " + ToString(GenerateRandomValue(0.01f, 1)));
  Write(OpponentOffsetText, "Offset: " + ToString(GenerateRandomValue(0.01f, 1)));
}

// ------------------------------------------------------------------ turns

void GamePlay::OpponentTurnStart() {
  Show(showOppentPlayed, true);
  Show(startBtn, false);
  Show(playerControls, false);
  if (playerNo >= 0 && playerNo < static_cast<int>(AiPlayers.size()) &&
      AiPlayers[static_cast<size_t>(playerNo)])
    AiPlayers[static_cast<size_t>(playerNo)]->SetActive(true);
  setObjective("Please Wait! Opponent's turn now.");
  StartCoroutine(OpponentAutoStart());
  // The opponent hunts the animal of the player's turn before it; the next
  // pair of turns takes the next animal.
  ++constant::currenEnemy;
  const int count = static_cast<int>(enemies.size());
  // Past the last animal the choice becomes random: with five animals, index 5 is replaced by one
  // from 0 to 4.
  if (count > 0 && constant::currenEnemy >= count) constant::currenEnemy = Random::Range(0, count);
}

Sequence GamePlay::OpponentAutoStart() {
  co_await WaitForSecondsRealtime(2);
  startbtnPressed();
}

bool GamePlay::EndTurn(bool& challengeOver) {
  challengeOver = false;
  // SetChances and TurnChangeFunction can both reach this in one turn; the first ends it and the
  // other gets false, so the turn is neither counted nor reloaded twice.
  if (onceChance) return false;
  onceChance = true;
  if (!once) {
    once = true;
    // Remembered before the flip, so the chance is charged to the side that has just hunted.
    const bool playersTurnEnded = constant::isPlayerRound;
    constant::isPlayerRound = !constant::isPlayerRound;
    if (playersTurnEnded) {
      ++constant::PlayerchanceCounter;
    } else {
      ++constant::AichanceCounter;
    }
  }
  // The challenge goes on until both sides have used their chances. With two each, counts of
  // player 2 and opponent 1 continue, and the opponent's next turn ends it.
  if (constant::AichanceCounter < constant::Aimaxchance ||
      constant::PlayerchanceCounter < constant::Playermaxchance)
    return true;
  challengeOver = true;
  // winGame, and FailedGame if the points are lower, return at once while `once` is set, so it
  // must be cleared before the call.
  once = false;
  winGame();
  return true;
}

void GamePlay::SetChances() {
  bool over = false;
  // When the challenge is over, winGame has already put up the result, and a reload would wipe it
  // away.
  if (EndTurn(over) && !over) StartCoroutine(NextTurn());
}

Sequence GamePlay::NextTurn() {
  constant::EnemyEscape = true;
  // A death clears the hunt's running flag; still set, the animal escaped.
  if (constant::isGameStart) Show(EnemyEscaped, true);
  co_await WaitForSecondsRealtime(1);
  PlayerEnableDisableDemo(false);
  EnemyEnableDisableDemo(false);
  Show(EnemyEscaped, false);
  co_await WaitForSecondsRealtime(0.1f);
  ReloadForNextTurn();
}

void GamePlay::ReloadForNextTurn() {
  // The turn flag, points and chances are kept outside the scene, so the new screen's OnEnable
  // continues from them. The ground is unloaded by the index Awake actually loaded, which may be
  // the fallback.
  SceneManager::UnloadSceneAsync(groundIndex_);
  Resources::UnloadUnusedAssets();
  SceneManager::LoadScene(kGameplayScene);
}

void GamePlay::TurnChange() {
  // The rifle asks on every frame its bullets are used up; the popup and
  // the change come once per screen.
  if (turnChangeStarted_) return;
  turnChangeStarted_ = true;
  StartCoroutine(TurnChangeSequence());
}

Sequence GamePlay::TurnChangeSequence() {
  co_await WaitForSecondsRealtime(0.01f);
  Show(TurnChangePopup, true);
  co_await WaitForSecondsRealtime(2);
  Show(TurnChangePopup, false);
  // The turn may have ended by another route during the popup's two seconds; EndTurn then returns
  // false and nothing more happens.
  TurnChangeFunction();
}

void GamePlay::TurnChangeFunction() {
  bool over = false;
  if (EndTurn(over) && !over) ReloadForNextTurn();
}

// ------------------------------------------------------------ result texts

void GamePlay::MultiplayerStatsComplete() {
  // These figures are drawn to suit the result, not measured: the winner gets 70 to 99% and the
  // loser 10 to 39%.
  Write(MultiplayerShotPrecision_Player_CMP, ToString(Random::Range(70, 100)) + "%");
  Write(MultiplayerOffset_Player_CMP, ToString(Random::Range(0.5f, 0.9f)));
  Write(MultiplayerShotPrecision_Opponent_CMP, ToString(Random::Range(10, 40)) + "%");
  Write(MultiplayerOffset_Opponent_CMP, ToString(Random::Range(0.01f, 0.4f)));
  // The totals are copied from the HUD texts, so those must already show the final score.
  const std::string player = TextOf(playerCounterTxt), opponent = TextOf(AICounterTxt);
  Write(MultiplayerTotalScore_Player_CMP, player);
  Write(MultiplayerTotalScore_Opponent_CMP, opponent);
  Write(MultiplayerTotalScore_Player_Fail, player);
  Write(MultiplayerTotalScore_Opponent_Fail, opponent);
}

void GamePlay::MultiplayerStatsFail() {
  // The ranges of MultiplayerStatsComplete with the sides swapped, so the opponent looks the
  // better shot.
  Write(MultiplayerShotPrecision_Player_Failed, ToString(Random::Range(10, 40)) + "%");
  Write(MultiplayerOffset_Player_Failed, ToString(Random::Range(0.01f, 0.4f)));
  Write(MultiplayerShotPrecision_Opponent_Failed, ToString(Random::Range(70, 100)) + "%");
  Write(MultiplayerOffset_Opponent_Failed, ToString(Random::Range(0.5f, 0.9f)));
  const std::string player = TextOf(playerCounterTxt), opponent = TextOf(AICounterTxt);
  Write(MultiplayerTotalScore_Player_CMP, player);
  Write(MultiplayerTotalScore_Opponent_CMP, opponent);
  Write(MultiplayerTotalScore_Player_Fail, player);
  Write(MultiplayerTotalScore_Opponent_Fail, opponent);
}

}  // namespace hunt
