#pragma once
// EmptyStarModel: on each empty star button of the rating dialog. While the
// star is shown, pressing its button picks that many stars.
//
//   manager        the layout's RateUSManager
//   currentIndex   the star's number, counted from 1
//
// The listener lives on the object's own Button from activation to
// deactivation, so a closed dialog's stars cannot be pressed into a pick.

#include "game/menus/RateUSManager.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class EmptyStarModel : public Behaviour {
 public:
  Ref<RateUSManager> manager;
  int currentIndex = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pick();
};

}  // namespace hunt
