#pragma once
// EnableHitPointsAnimal: shows the hit-point markers of the current animal
// kind (`constant.AnimalNo`) while it is active, and none while inactive.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class EnableHitPointsAnimal : public Behaviour {
 public:
  std::vector<Ref<GameObject>> Animals;  // by animal kind

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hunt
