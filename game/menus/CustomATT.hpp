#pragma once
// CustomATT: the game's own styling of the tracking explanation: it shows
// the layout for how the device is held when it first starts.
//
//   portait, landscape   the two layouts (the field keeps its historical
//                        spelling); landscape only for a device held
//                        landscape-left, portrait for every other way

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class CustomATT : public Behaviour {
 public:
  Ref<GameObject> portait, landscape;

  void Start() override;
};

}  // namespace hunt
