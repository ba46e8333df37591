#pragma once
// AutoScaling: list items that grow while a reference point is near them.
// Each frame it measures the distance in the screen plane between `center`
// and `LastTransform`; every range of `minimaxdistance` that holds that
// distance (ends included) brings its child of `contentchild` toward
// `MaxScale`, every other range toward `MinScale`, by a fraction
// `scalingdownspeed` x frame time of the way (at most all of it). Ranges may
// overlap: each decides for its own child. Game time: it rests on paused
// screens.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

// One range of distances, in interface units.
struct distanceCalculate {
  float miniDistance = 0;
  float MaxDistance = 0;
};

class AutoScaling : public Behaviour {
 public:
  Ref<RectTransform> LastTransform;
  Ref<RectTransform> center;
  float distance = 0;  // as of the last frame
  std::vector<distanceCalculate> minimaxdistance;
  std::vector<Ref<RectTransform>> contentchild;  // one per range; a missing one is skipped
  Vector3 MaxScale{1, 1, 1};
  Vector3 MinScale{0, 0, 0};
  float scalingdownspeed = 10;

  void Update() override;
};

}  // namespace hunt
