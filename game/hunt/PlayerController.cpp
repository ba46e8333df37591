/*
 * Links the player's rig to the rest of the hunt: it registers itself at start, so that
 * LevelController can place it, and turns trigger contacts into the gameplay screen's win or fail
 * calls.
 */
#include "game/hunt/PlayerController.hpp"

#include "game/hunt/GamePlay.hpp"
#include "game/shooting/FPSInputController.hpp"
#include "game/state/GameManager.hpp"
#include "platform/engine/physics/Collider.hpp"

namespace hunt {

void PlayerController::Start() {
  if (GameManager* gm = GameManager::instance.get()) gm->playerController = this;
}

void PlayerController::OnTriggerEnter(Collider& other) {
  GameManager* gm = GameManager::instance.get();
  if (!gm || !gm->gameplay) return;
  if (other.gameObject().CompareTag("finish")) {
    gm->gameplay->winGame();
  } else if (other.gameObject().CompareTag("failed")) {
    gm->gameplay->FailedGame();
  }
}

// Passes the pointer on unchecked, so a null target reaches the view controller as null.
void PlayerController::setAnimals(Transform* targetanimal) {
  if (FPSController) FPSController->target = targetanimal;
}

void PlayerController::ZoomReset() {
  if (fpsInputController) fpsInputController->zoomOut();
}

}  // namespace hunt
