/*
 * Prepares a level in two phases. Activation publishes the level's animal and bullet counts
 * through `constant`; the first start then registers the level with GameManager, where the clock
 * and the checkpoints find it, and builds the kill counter from the published animal count.
 * Placing the player comes last, from a short coroutine, because it depends on the player's own
 * registration.
 */
#include "game/hunt/LevelController.hpp"

#include "game/hunt/GamePlay.hpp"
#include "game/hunt/PlayerController.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/analytics/ByteBrewRemoteConfig.hpp"

namespace hunt {

void LevelController::OnEnable() {
  constant::totalEnemy = TotalEnemy;
  const int level = constant::ClampedLevelNo();
  if (ByteBrewRemoteConfig* data = ByteBrewRemoteConfig::instance.get()) {
    const std::vector<Data>& entries = data->Default_LevelData.Levels;
    // An entry that is missing or gives no bullets would leave the level
    // unplayable: the scene's bullets stand instead.
    if (level >= 0 && level < static_cast<int>(entries.size()) &&
        entries[static_cast<size_t>(level)].bullets_No > 0) {
      TotalBullets = entries[static_cast<size_t>(level)].bullets_No;
    } else {
      Debug::LogWarning("The level data has no usable bullets for level " + ToString(level) +
                        "; the scene's " + ToString(TotalBullets) + " are used.");
    }
  }
  constant::ammoIn = TotalBullets;
  Debug::LogError("Total level: " + ToString(level));
}

void LevelController::Start() {
  GameManager* gm = GameManager::instance.get();
  if (gm) {
    gm->currentlevel = this;
    if (constant::ModeNo != 2 && gm->gameplay) {
      gm->gameplay->setObjective(ObjectiveText);
      if (gm->gameplay->DeerCounter)
        gm->gameplay->DeerCounter->setText("0/" + ToString(constant::totalEnemy));
    }
  }
  if (IsWolfLevel && gm && gm->gameplay && Wolf) {
    // The wolf takes the place of the animal in use, whichever it is, so
    // only one target walks.
    std::vector<Ref<GameObject>>& animals = gm->gameplay->enemies;
    // A slot outside the list replaces nothing, but the wolf is still activated below.
    const int slot = constant::currenEnemy;
    if (slot >= 0 && slot < static_cast<int>(animals.size())) {
      // The old animal is switched off before its entry is overwritten, because the lookup goes
      // through that entry.
      if (animals[static_cast<size_t>(slot)]) animals[static_cast<size_t>(slot)]->SetActive(false);
      animals[static_cast<size_t>(slot)] = Wolf;
    }
    Wolf->SetActive(true);
  }
  StartCoroutine(PlaceAfterDelay());
}

Sequence LevelController::PlaceAfterDelay() {
  // PlayerController registers itself in its own Start, which may run after this one; Respwon does
  // nothing until that has happened.
  co_await WaitForSecondsRealtime(0.1f);
  if (GameManager::instance) Respwon();
}

void LevelController::Respwon() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || !gm->playerController) return;
  player = &gm->playerController->gameObject();
  // Startposition is read on each call, so a checkpoint that has replaced it decides where the
  // next respawn lands.
  if (Startposition)
    player->transform().SetPositionAndRotation(Startposition->position(), Startposition->rotation());
}

void LevelController::enableNextEnemies(int index) {
  if (index >= 0 && index < static_cast<int>(enemies.size()) && enemies[static_cast<size_t>(index)])
    enemies[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace hunt
