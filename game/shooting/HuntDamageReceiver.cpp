/*
 * Gives a death one of two routes, chosen by dieByAnimation, and ignores it while no hunt is
 * running.
 */
#include "game/shooting/HuntDamageReceiver.hpp"

#include "game/hunt/AiController.hpp"
#include "game/hunt/GamePlay.hpp"
#include "game/shooting/ScoreManager.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Debug.hpp"

namespace hunt {

void HuntDamageReceiver::Dead(int suffix) {
  if (!constant::isGameStart || reported_) return;
  if (!dieByAnimation) {
    DamageReceiver::Dead(suffix);
    return;
  }
  // The animal this part belongs to dies, not whichever animal was
  // activated last; and it dies, and scores, once.
  reported_ = true;
  // The flag is already set here, so a part without an animal warns once and later deaths stop at
  // the first check.
  AiController* animal = GetComponentInParent<AiController>();
  if (!animal) {
    Debug::LogWarning("The part '" + name() +
                      "' was killed but belongs to no animal; the kill is not counted.");
    return;
  }
  // reported_ covers this part alone; isDead stops a second part from scoring the same animal
  // again.
  if (animal->isDead) return;
  // The part number and score are in place before setDeadState runs.
  constant::currentEnemyPartNo = PartNumber;
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->gameplay) gm->gameplay->GivingScore(Score);
  animal->setDeadState(true);
}

void HuntDamageReceiver::AfterDead(int suffix) {
  if (ScoreManager* scores = FindObjectOfType<ScoreManager>()) scores->AddScore(Score, lastDistance, suffix);
}

}  // namespace hunt
