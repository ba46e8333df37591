#pragma once
// EnablePartswhichHit: switches on the hit-zone set of the screen's animal
// in use (`constant.currenEnemy`, or the first set when that index is out of
// range) and off every other set, each time it is activated.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class EnablePartswhichHit : public Behaviour {
 public:
  std::vector<Ref<GameObject>> enemies;  // one hit-zone set per animal of the screen, in its order

  void OnEnable() override;
};

}  // namespace hunt
