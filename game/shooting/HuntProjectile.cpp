/*
 * Charges a destroyed bullet to the gameplay screen, or does nothing when there is no registry or
 * screen.
 */
#include "game/shooting/HuntProjectile.hpp"

#include "game/hunt/GamePlay.hpp"
#include "game/state/GameManager.hpp"

namespace hunt {

void HuntProjectile::Destroyed() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || !gm->gameplay) return;
  --gm->gameplay->Total_Bullets;
  gm->gameplay->Bullets_Text_Update();
}

}  // namespace hunt
