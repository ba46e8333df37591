#pragma once
// autoDistroy: a short-lived effect object that removes itself
// `destroyTime` seconds of game time after each activation.

#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class autoDistroy : public Behaviour {
 public:
  float destroyTime = 1;  // seconds of game time

  void OnEnable() override;
};

}  // namespace hunt
