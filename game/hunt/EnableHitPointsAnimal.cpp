/*
 * Hides every marker set before showing one, so a change of kind leaves no old set visible. The
 * kind is read at activation only, and one outside the list shows nothing.
 */
#include "game/hunt/EnableHitPointsAnimal.hpp"

#include "game/state/constant.hpp"

namespace hunt {

void EnableHitPointsAnimal::OnEnable() {
  for (const Ref<GameObject>& markers : Animals)
    if (markers) markers->SetActive(false);
  const int kind = constant::AnimalNo;
  if (kind >= 0 && kind < static_cast<int>(Animals.size()) && Animals[static_cast<size_t>(kind)])
    Animals[static_cast<size_t>(kind)]->SetActive(true);
}

void EnableHitPointsAnimal::OnDisable() {
  for (const Ref<GameObject>& markers : Animals)
    if (markers) markers->SetActive(false);
}

}  // namespace hunt
