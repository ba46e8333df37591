#pragma once
// PlayerController: a hunter rig's entry in the registry. It hands the
// target animal to the rig's view controller, lowers the scope on request,
// and reacts to the level's trigger tags: "finish" wins, "failed" fails.
// `IsAiPlayer` marks the opponent's rig (copied from its input controller).

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/kits/ViewController.hpp"

namespace hunt {

class FPSInputController;

class PlayerController : public Behaviour {
 public:
  Ref<ViewController> FPSController;  // the rig's first-person view controller
  Ref<FPSInputController> fpsInputController;
  bool IsAiPlayer = false;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void setAnimals(Transform* targetanimal);
  void ZoomReset();
};

}  // namespace hunt
