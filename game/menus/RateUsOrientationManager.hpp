#pragma once
// RateUsOrientationManager: on the rating dialog's outer object; each time
// the dialog opens it shows the layout for how the device is held.
//
//   LandscapeDialog, PortraitDialog   the two layouts: portrait for portrait and
//                                     portrait upside down, landscape for both
//                                     landscape ways

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class RateUsOrientationManager : public Behaviour {
 public:
  Ref<GameObject> LandscapeDialog, PortraitDialog;

  void OnEnable() override;
};

}  // namespace hunt
