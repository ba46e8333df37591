/*
 * Hides all the lines, then shows the one at index constant::currentEnemyPartNo, so the order in
 * which addshootLineOnList appends them must match the part numbers.
 */
#include "game/shooting/EnableHitLine.hpp"

#include "game/state/constant.hpp"
#include "platform/engine/core/Transform.hpp"

namespace hunt {

void EnableHitLine::OnEnable() {
  for (const Ref<GameObject>& line : hitlineobjects)
    if (line) line->SetActive(false);
  const int part = constant::currentEnemyPartNo;
  // A number outside the list, or an empty entry, leaves every line hidden.
  if (part >= 0 && part < static_cast<int>(hitlineobjects.size()) &&
      hitlineobjects[static_cast<size_t>(part)])
    hitlineobjects[static_cast<size_t>(part)]->SetActive(true);
}

void EnableHitLine::addshootLineOnList() {
  temp.clear();
  for (Hit_Body* zone : GetComponentsInChildren<Hit_Body>(true)) temp.emplace_back(zone);
  for (const Ref<Hit_Body>& zone : temp) {
    Transform& t = zone->transform();
    // Looks at direct children alone; a tagged object nested deeper is not collected.
    for (int i = 0; i < t.childCount(); ++i) {
      GameObject& child = t.GetChild(i)->gameObject();
      if (child.CompareTag("line")) hitlineobjects.emplace_back(&child);
    }
  }
}

}  // namespace hunt
