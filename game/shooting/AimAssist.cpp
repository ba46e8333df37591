/*
 * Layers an idle-driven camera turn over the base view controller, which handles each look delta
 * first. Aim must be called with zero deltas too, since those calls advance the idle counter,
 * while movement resets it. The last delta stays in lookInput, where Settle reads it.
 */
#include "game/shooting/AimAssist.hpp"

#include "game/hunt/AiController.hpp"
#include "game/hunt/PlayerController.hpp"
#include "game/shooting/FPSInputController.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/random/Random.hpp"
#include "platform/engine/time/Time.hpp"

namespace hunt {

void AimAssist::Start() { noiseAmount = {constant::NoseValue, constant::NoseValue}; }

void AimAssist::LookAt(Vector3 worldPoint) {
  ViewController::LookAt(worldPoint);
  // Turning the view by hand is look input: the assist waits afresh.
  lookInput = {1, 0};
  idleCounter = 0;
  justReleased = true;
}

void AimAssist::Aim(Vector2 delta) {
  ViewController::Aim(delta);
  lookInput = delta;
  // The squared length is compared, so a delta shorter than 0.00001 counts as still.
  if (delta.sqrMagnitude() >= 1e-10f) {
    idleCounter = 0;
    justReleased = true;
    return;
  }
  // The first still call after movement just restarts the count; counting begins with the second.
  if (justReleased) {
    idleCounter = 0;
    justReleased = false;
    return;
  }
  if (!target || !constant::isGameStart || !viewCamera) return;
  const float dt = Time::deltaTime();
  // With delayTimeToFollow at 1 the wait is 5 s of game time.
  idleCounter += dt * 0.2f;
  if (idleCounter < delayTimeToFollow) return;
  GameManager* gm = GameManager::instance.get();
  PlayerController* player = gm ? gm->playerController.get() : nullptr;
  Transform& camera = viewCamera->transform();
  Vector3 direction;
  if (player && !player->IsAiPlayer) {
    direction = target->position() - camera.position();
    step = moveToFollowSpeed * dt;
  } else {
    AiController* animal = target->gameObject().GetComponent<AiController>();
    const Transform* zone = animal ? animal->getRandomTarget() : target.get();
    direction = zone->position() - camera.position();
    const float before = speedChangeCounter;
    speedChangeCounter += dt * 0.2f;
    // A speed is drawn on the frame that finds the counter at 0 and is kept until the counter
    // passes the delay and returns to 0, so the next frame draws again.
    if (before == 0) {
      step = Random::Range(startRandomFollowSpeed, moveToFollowSpeed) * dt;
    } else if (speedChangeCounter >= changeFollowSpeedForAiDelay) {
      speedChangeCounter = 0;
    }
  }
  // The counters above advance even with Auto_Aim off; the flag gates just the rotation.
  if (player && player->fpsInputController && player->fpsInputController->Auto_Aim)
    camera.setRotation(Quaternion::Slerp(camera.rotation(), Quaternion::LookRotation(direction), step));
}

void AimAssist::Settle() {
  GameManager* gm = GameManager::instance.get();
  const bool zoomed = gm && gm->isZoomPressed;
  if (!target && lookInput.sqrMagnitude() >= 1e-10f && !zoomed) ViewController::Settle();
}

}  // namespace hunt
