#pragma once
// checkPoints: a trigger volume on the way to a better stand. When the
// player walks into it, later respawns put the player at `resetPosition`.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Transform.hpp"

namespace hunt {

class checkPoints : public Behaviour {
 public:
  Ref<Transform> resetPosition;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace hunt
