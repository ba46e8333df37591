/*
 * Ties a star's button to the rating layout: a press hands the star's number to the manager's
 * onRateClicked, which fills that many stars.
 */
#include "game/menus/EmptyStarModel.hpp"

#include "platform/engine/ui/Button.hpp"

namespace hunt {

void EmptyStarModel::OnEnable() {
  if (Button* button = GetComponent<Button>()) button->onClick.AddListener(this, &EmptyStarModel::Pick);
}

void EmptyStarModel::OnDisable() {
  if (Button* button = GetComponent<Button>()) button->onClick.RemoveListener(this, &EmptyStarModel::Pick);
}

void EmptyStarModel::Pick() {
  if (manager) manager->onRateClicked(currentIndex);
}

}  // namespace hunt
