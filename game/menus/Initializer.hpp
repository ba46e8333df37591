#pragma once
// Initializer: on the start-up screen; starts the facade shortly after the
// application launches, unless something (the main menu) already did.

#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class Initializer : public Behaviour {
 public:
  void Start() override { StartCoroutine(InitSDK()); }
  // 0.3 s of real time, then initZentavo(TopRight, TopRight) when the facade
  // exists and has not been started.
  Sequence InitSDK();
};

}  // namespace hunt
