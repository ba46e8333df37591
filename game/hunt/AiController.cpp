/*
 * Drives one animal from route choice to escape or death. Activation builds the waypoint list and
 * places the animal; Update() then moves it toward the current waypoint once the shared alarm and
 * hunt flags allow. Two flags end the walk: escaped_, set at the last waypoint, and isDead, set by
 * setDeadState(). Both endings report to the current screen, the escape at once and the death
 * after a delay. The last route walked is kept in shared state, so the next animal can try to
 * avoid it.
 */
#include "game/hunt/AiController.hpp"

#include "game/hunt/GamePlay.hpp"
#include "game/hunt/PlayerController.hpp"
#include "game/shooting/Hit_Body.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/random/Random.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/time/Time.hpp"

namespace hunt {
namespace {

// Adds a child before its own children and leaves the parent out. A parent holding A, with child
// A1, and then B gives A, A1, B, which is the walking order.
void Descendants(Transform& parent, std::vector<Ref<Transform>>& out) {
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform* child = parent.GetChild(i);
    out.emplace_back(child);
    Descendants(*child, out);
  }
}

GamePlay* AnimalScreen() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->gameplay.get() : nullptr;
}

}  // namespace

// The route is chosen before the animal is placed, because startIndex refers to the waypoint list
// that ChooseRoute() fills. An index outside that list leaves the animal where it stands.
void AiController::OnEnable() {
  constant::AnimalNo = AnimalNo;
  Debug::Log("constant.AnimalNo" + ToString(AnimalNo));
  targetToHitsWhenAi.clear();
  for (Hit_Body* zone : FindObjectsOfType<Hit_Body>()) targetToHitsWhenAi.emplace_back(zone);
  speed = movementSpeed;
  ChooseRoute();
  if (isStartOnStartIndex && startIndex >= 0 && startIndex < static_cast<int>(waypoints.size()) &&
      waypoints[static_cast<size_t>(startIndex)]) {
    const Transform& start = *waypoints[static_cast<size_t>(startIndex)];
    transform().SetPositionAndRotation(start.position(), start.rotation());
  }
  StartCoroutine(Register());
}

// A random route equal to the last one is drawn once more, which makes a repeat rarer but still
// possible: with three routes the chance falls from 1/3 to 1/9. A fixed index equal to the last
// route becomes 0. Whatever is chosen is range-checked before it is stored and used.
void AiController::ChooseRoute() {
  const int routes = static_cast<int>(waypointParent.size());
  if (isRandom && routes > 0) randIndex = Random::Range(0, routes);
  if (randIndex == constant::randWaypointIndex) {
    if (isRandom && constant::randWaypointIndex < routes) {
      randIndex = Random::Range(0, routes);
    } else {
      randIndex = 0;
    }
  }
  if (randIndex < 0 || randIndex >= routes) {
    Debug::LogWarning("Route " + ToString(randIndex) + " does not exist; route 0 is walked.");
    randIndex = 0;
  }
  constant::randWaypointIndex = randIndex;
  waypoints.clear();
  if (routes > 0 && waypointParent[static_cast<size_t>(randIndex)])
    Descendants(waypointParent[static_cast<size_t>(randIndex)]->transform(), waypoints);
}

// The game manager learns of this animal only 0.2 s after activation; until then currentAiControls
// keeps its earlier value.
Sequence AiController::Register() {
  co_await WaitForSeconds(0.2f);
  if (GameManager* gm = GameManager::instance.get()) gm->currentAiControls = this;
}

void AiController::Start() {
  if (!characterController) characterController = GetComponent<CharacterController>();
}

void AiController::SetValue(int value) {
  if (animator) animator->SetInteger("Value", value);
}

void AiController::Update() {
  if (isDead) return;
  const float dt = Time::deltaTime();
  velocity.y -= gravity * dt;
  // No animal walks (or escapes) before the hunt has begun on this screen.
  if (constant::isGameStart) huntStarted_ = true;
  if (!isMoveStart || !constant::isAlertEnemies || !huntStarted_ || escaped_) return;
  if (currentWayPoint < 0 || currentWayPoint >= static_cast<int>(waypoints.size())) return;
  const Transform* goal = waypoints[static_cast<size_t>(currentWayPoint)].get();
  if (!goal) return;
  Transform& body = transform();
  const Vector3 direction = (goal->position() - body.position()).normalized();
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->isZoomPressed) {
    // The slowdown is immediate, but the recovery is gradual. With movementSpeed 5 and a frame of
    // 0.02 s, a tenth of the gap closes per frame, so speed 1 becomes 1.4.
    speed = slowDownSpeed;
    if (animator) animator->setSpeed(animatorSpeedOnSlowDown);
  } else {
    speed = Mathf::Lerp(speed, movementSpeed, dt * movementSpeed);
    if (animator) animator->setSpeed(1);
  }
  if (characterController) characterController->Move((direction * speed + velocity) * dt);
  distanceToTarget = Vector3::Distance(body.position(), goal->localPosition());
  // The body turns to the rotation of the waypoint it last passed, not to its direction of travel,
  // so the waypoints' own rotations set the heading. On the way to waypoint 0 it is left as it is.
  if (currentWayPoint > 0) {
    if (const Transform* previous = waypoints[static_cast<size_t>(currentWayPoint - 1)].get())
      body.setRotation(Quaternion::Slerp(body.rotation(), previous->rotation(), rotationSpeed * dt));
  }
  if (distanceToTarget < stopDistance) {
    if (currentWayPoint + 1 < static_cast<int>(waypoints.size())) {
      ++currentWayPoint;
    } else if (isLoop) {
      currentWayPoint = 0;
    } else {
      Escape();
      // Leaves before the walking value is set again for an animal that has escaped.
      return;
    }
  }
  SetValue(1);
}

// escaped_ is set first and stops later movement in Update(), so the end of the route is reported
// once. In mode 2 the screen updates its chances; in other modes the level fails and the failure
// is logged.
void AiController::Escape() {
  escaped_ = true;
  setNullPlayerTarget();
  speed = 0;
  GamePlay* screen = AnimalScreen();
  if (constant::ModeNo != 2) {
    if (screen) screen->FailedGame();
    game::LogProgression(FirebaseManager::LevelStatus::LevelFailed, FirebaseManager::LevelType::Classic,
                         screen ? screen->levelNo : 0, FirebaseManager::LevelFailReason::AnimalEscape);
  } else if (screen) {
    screen->SetChances();
  }
}

void AiController::setToPlayerTarget() {
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->playerController) gm->playerController->setAnimals(&transform());
}

void AiController::setNullPlayerTarget() {
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->playerController) gm->playerController->setAnimals(nullptr);
}

// isDead is set before the sequence starts, so further hits during the death animation return
// early and the kill is counted once.
void AiController::setDeadState(bool dead) {
  if (isDead) return;
  isDead = dead;
  // The scope may have slowed the animation; death plays at normal speed.
  if (animator) animator->setSpeed(1);
  if (ischangeCenterofcharControllerOnDeath && controller) controller->center = centervalue;
  constant::isGameStart = false;
  if (!dead) return;
  if (characterController) characterController->detectCollisions = false;
  StartCoroutine(DeathSequence());
}

// The kill reaches the screen 2.7 s after the hit (1.5 + 1.2). The screen is looked up after the
// waits, so the one current at that moment is told.
Sequence AiController::DeathSequence() {
  SetValue(3);
  if (HUD_Object) HUD_Object->SetActive(false);
  co_await WaitForSeconds(1.5f);
  SetValue(3);
  co_await WaitForSeconds(1.2f);
  GamePlay* screen = AnimalScreen();
  if (!screen) co_return;
  screen->setRenderQueue(3000);
  if (constant::ModeNo != 2) {
    screen->EnemiesKilledCounter();
  } else {
    screen->SetChances();
  }
}

// Holds one zone for a while, then draws another. A draw happens on a call that finds the counter
// at 0; the counter then grows by 0.2 per second, so the default limit of 1.5 is reached after
// about 7.5 s of per-frame calls. The call that resets it still returns the old zone, and the next
// one draws. With no zones, or one that is gone, the animal's own transform is the target.
Transform* AiController::getRandomTarget() {
  if (targetToHitsWhenAi.empty()) {
    aitarget = &transform();
    return aitarget.get();
  }
  const float before = delaycountertochange;
  delaycountertochange += 0.2f * Time::deltaTime();
  if (before == 0) {
    const Ref<Hit_Body>& zone = targetToHitsWhenAi[static_cast<size_t>(
        Random::Range(0, static_cast<int>(targetToHitsWhenAi.size())))];
    aitarget = zone ? &zone->transform() : &transform();
  } else if (delaycountertochange >= DelayToChangeAi) {
    delaycountertochange = 0;
  }
  return aitarget ? aitarget.get() : &transform();
}

}  // namespace hunt
