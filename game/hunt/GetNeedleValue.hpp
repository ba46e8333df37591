#pragma once
// GetNeedleValue: one zone of the level-complete screen's reward multiplier.
// Every frame in which the needle's box overlaps this zone's box, the zone's
// multiplier becomes the picked one (constant::NeedleValue) and the screen
// shows the multiplied reward and "X" + the multiplier. The last zone the
// needle touched keeps its value; without the registry only the multiplier
// is recorded.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/physics/BoxCollider2D.hpp"

namespace hunt {

class GetNeedleValue : public Behaviour {
 public:
  int NeedleValue = 2;               // this zone's multiplier
  Ref<BoxCollider2D> ValueOfReward;  // this zone's box
  Ref<BoxCollider2D> Needle;         // the needle's box

  void Update() override;
};

}  // namespace hunt
