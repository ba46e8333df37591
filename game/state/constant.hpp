#pragma once
// constant: the process-wide game state every screen shares, the names of
// the stored progress keys, and the integer key helpers. Nothing here is
// stored by itself: the fields start from their initial values at each
// launch and survive every scene load; progress survives launches only
// through the stored settings.
//
//   setPrefs(name, value[, idNo]), getPrefs(name[, idNo])   integers, by key or key + number
//   SetCurrentLevelNo(n), GetCurrentLevelNo()              the stored career level (read afresh)
//   Multiplayer_Level_No(), setMultiplayer_Level_No(n)     challenges won
//   ClampedLevelNo()                                       the stored level as an index 1 to 10
//   Fields(visit)                                          every field by name, for tools
//   ResetToLaunchValues()                                  what a fresh process starts with
//
// Main thread only, like every screen that uses it.

#include <string>
#include <string_view>

namespace hunt {

class constant {
 public:
  static inline int currentLevel = 0;
  static inline int currentPlayer = 1;
  static inline std::string unlockLevel = "unlocklevel";
  static inline std::string unlockCharcter = "unlockCharcter";
  static inline std::string coins = "Coins";
  static inline bool isLevelSelectionFromGamePlay = false;
  static inline bool IsMultiplayerSelectionScreen = false;
  static inline bool IsEnvironmentSelectionScreen = false;
  static inline int totallevel = 10;
  static inline bool isGameStart = false;
  static inline int ammoIn = 5;
  static inline float NoseValue = 0;
  static inline float zoomValue = 20;
  static inline int randWaypointIndex = 0;
  static inline int PlayerchanceCounter = 0;
  static inline int Playermaxchance = 3;
  static inline int AichanceCounter = 0;
  static inline int Aimaxchance = 3;
  static inline bool isPlayerRound = true;
  static inline int playerPointCounter = 0;
  static inline int AIPointCounter = 0;
  static inline int currenEnemy = 0;
  static inline int currentEnemyPartNo = 0;
  static inline bool isAlertEnemies = false;
  static inline bool EnemyEscape = false;
  static inline int currentEnvirnment = 4;
  static inline int ModeNo = 1;
  static inline int totalEnemy = 0;
  static inline int killedEnemy = 0;
  static inline int BulletIndex = 0;
  static inline int OpponentAvatarNo = 0;
  static inline int TotalBulletsForAi = 3;
  static inline int TotalBulletsForPlayer = 3;
  static inline bool isNextChallenge = false;
  static inline int GunIndex = 1;
  static inline int AnimalNo = 0;
  static inline int MaxLevelNo = 4;
  static inline std::string CurrentLevelNo = "CurrentLevelNo";
  static inline int NeedleValue = 0;

  static void setPrefs(std::string_view name, int value);
  static void setPrefs(std::string_view name, int value, int idNo);
  static int getPrefs(std::string_view name);
  static int getPrefs(std::string_view name, int idNo);
  static void SetCurrentLevelNo(int LevelNo);
  static int GetCurrentLevelNo();
  static int Multiplayer_Level_No();
  static void setMultiplayer_Level_No(int value);

  // The stored career level as an index into the per-level arrays: a value
  // outside 1 to totallevel reads as the nearest end.
  static int ClampedLevelNo();

  static void ResetToLaunchValues();

  // Visits every field as visit(name, field), in declaration order.
  template <class Visit>
  static void Fields(Visit&& visit);
};

template <class Visit>
void constant::Fields(Visit&& visit) {
  visit("currentLevel", currentLevel);
  visit("currentPlayer", currentPlayer);
  visit("unlockLevel", unlockLevel);
  visit("unlockCharcter", unlockCharcter);
  visit("coins", coins);
  visit("isLevelSelectionFromGamePlay", isLevelSelectionFromGamePlay);
  visit("IsMultiplayerSelectionScreen", IsMultiplayerSelectionScreen);
  visit("IsEnvironmentSelectionScreen", IsEnvironmentSelectionScreen);
  visit("totallevel", totallevel);
  visit("isGameStart", isGameStart);
  visit("ammoIn", ammoIn);
  visit("NoseValue", NoseValue);
  visit("zoomValue", zoomValue);
  visit("randWaypointIndex", randWaypointIndex);
  visit("PlayerchanceCounter", PlayerchanceCounter);
  visit("Playermaxchance", Playermaxchance);
  visit("AichanceCounter", AichanceCounter);
  visit("Aimaxchance", Aimaxchance);
  visit("isPlayerRound", isPlayerRound);
  visit("playerPointCounter", playerPointCounter);
  visit("AIPointCounter", AIPointCounter);
  visit("currenEnemy", currenEnemy);
  visit("currentEnemyPartNo", currentEnemyPartNo);
  visit("isAlertEnemies", isAlertEnemies);
  visit("EnemyEscape", EnemyEscape);
  visit("currentEnvirnment", currentEnvirnment);
  visit("ModeNo", ModeNo);
  visit("totalEnemy", totalEnemy);
  visit("killedEnemy", killedEnemy);
  visit("BulletIndex", BulletIndex);
  visit("OpponentAvatarNo", OpponentAvatarNo);
  visit("TotalBulletsForAi", TotalBulletsForAi);
  visit("TotalBulletsForPlayer", TotalBulletsForPlayer);
  visit("isNextChallenge", isNextChallenge);
  visit("GunIndex", GunIndex);
  visit("AnimalNo", AnimalNo);
  visit("MaxLevelNo", MaxLevelNo);
  visit("CurrentLevelNo", CurrentLevelNo);
  visit("NeedleValue", NeedleValue);
}

}  // namespace hunt
