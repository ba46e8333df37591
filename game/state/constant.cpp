/*
 * Backs the shared state with two separate mechanisms: key helpers that read and write PlayerPrefs
 * directly, and a reset that touches only the in-memory fields. The stored level is never cached
 * in a field, so a read sees the latest write. Resetting therefore leaves stored progress as it
 * was.
 */
#include "game/state/constant.hpp"

#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt {
namespace {

// The number is appended without a separator: "Gun" with 3 becomes "Gun3". Names ending in a digit
// can collide, as "A1" with 2 and "A" with 12 both give "A12".
std::string NumberedKey(std::string_view name, int idNo) { return std::string(name) + ToString(idNo); }

}  // namespace

void constant::setPrefs(std::string_view name, int value) { PlayerPrefs::SetInt(name, value); }

void constant::setPrefs(std::string_view name, int value, int idNo) {
  PlayerPrefs::SetInt(NumberedKey(name, idNo), value);
}

// A key that was never stored reads as 0, the same as a stored 0.
int constant::getPrefs(std::string_view name) { return PlayerPrefs::GetInt(name, 0); }

int constant::getPrefs(std::string_view name, int idNo) {
  return PlayerPrefs::GetInt(NumberedKey(name, idNo), 0);
}

// The key is the text held in the CurrentLevelNo field, so changing that field redirects both this
// write and the matching read.
void constant::SetCurrentLevelNo(int LevelNo) { PlayerPrefs::SetInt(CurrentLevelNo, LevelNo); }

int constant::GetCurrentLevelNo() { return PlayerPrefs::GetInt(CurrentLevelNo, 0); }

int constant::Multiplayer_Level_No() { return PlayerPrefs::GetInt("MultiPlayer_Level_No", 0); }

void constant::setMultiplayer_Level_No(int value) { PlayerPrefs::SetInt("MultiPlayer_Level_No", value); }

int constant::ClampedLevelNo() {
  const int stored = GetCurrentLevelNo();
  // A totallevel of zero or less counts as 1, keeping the result at least 1. With 10 levels, a
  // stored 0 gives 1 and a stored 14 gives 10.
  const int last = totallevel > 0 ? totallevel : 1;
  return stored < 1 ? 1 : (stored > last ? last : stored);
}

// These values repeat the field initialisers in the class, so a changed default or a new field
// must be entered in both places.
void constant::ResetToLaunchValues() {
  currentLevel = 0;
  currentPlayer = 1;
  unlockLevel = "unlocklevel";
  unlockCharcter = "unlockCharcter";
  coins = "Coins";
  isLevelSelectionFromGamePlay = false;
  IsMultiplayerSelectionScreen = false;
  IsEnvironmentSelectionScreen = false;
  totallevel = 10;
  isGameStart = false;
  ammoIn = 5;
  NoseValue = 0;
  zoomValue = 20;
  randWaypointIndex = 0;
  PlayerchanceCounter = 0;
  Playermaxchance = 3;
  AichanceCounter = 0;
  Aimaxchance = 3;
  isPlayerRound = true;
  playerPointCounter = 0;
  AIPointCounter = 0;
  currenEnemy = 0;
  currentEnemyPartNo = 0;
  isAlertEnemies = false;
  EnemyEscape = false;
  currentEnvirnment = 4;
  ModeNo = 1;
  totalEnemy = 0;
  killedEnemy = 0;
  BulletIndex = 0;
  OpponentAvatarNo = 0;
  TotalBulletsForAi = 3;
  TotalBulletsForPlayer = 3;
  isNextChallenge = false;
  GunIndex = 1;
  AnimalNo = 0;
  MaxLevelNo = 4;
  CurrentLevelNo = "CurrentLevelNo";
  NeedleValue = 0;
}

}  // namespace hunt
