/*
 * Moves the level's respawn point when the player enters, by replacing the Startposition that
 * LevelController::Respwon reads; the player is not moved here.
 */
#include "game/hunt/checkPoints.hpp"

#include "game/hunt/LevelController.hpp"
#include "game/state/GameManager.hpp"
#include "platform/engine/physics/Collider.hpp"

namespace hunt {

void checkPoints::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  GameManager* gm = GameManager::instance.get();
  if (!gm || !gm->currentlevel) return;
  gm->currentlevel->Startposition = resetPosition;
}

}  // namespace hunt
