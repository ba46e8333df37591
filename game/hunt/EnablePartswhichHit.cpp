#include "game/hunt/EnablePartswhichHit.hpp"

#include "game/state/constant.hpp"

namespace hunt {

void EnablePartswhichHit::OnEnable() {
  if (enemies.empty()) return;
  const int count = static_cast<int>(enemies.size());
  const int chosen = constant::currenEnemy >= 0 && constant::currenEnemy < count ? constant::currenEnemy : 0;
  // Each set takes its final state at once: switching the set in use off
  // and on again would restart its animal.
  for (int i = 0; i < count; ++i) {
    if (const Ref<GameObject>& set = enemies[static_cast<size_t>(i)]) set->SetActive(i == chosen);
  }
}

}  // namespace hunt
