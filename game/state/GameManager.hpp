#pragma once
// GameManager: the registry of the live objects of the gameplay scene, one
// per load of that scene. `instance` is set when the component is created
// and is replaced by the next gameplay scene's registry; once its scene is
// gone it tests false.
//
//   gameplay            the gameplay screen (set in the scene)
//   currentlevel        the level object, set when it first starts
//   playerController    the rig in play, set when it first starts
//   isZoomPressed       the scope is up (read by the target animal)
//   currentAiControls   the target animal activated most recently (0.2 s after)
//   Timer               the level timer (set in the scene)

#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class GamePlay;
class LevelController;
class PlayerController;
class AiController;
class TimeScript;

class GameManager : public Behaviour {
 public:
  static inline Ref<GameManager> instance;

  Ref<GamePlay> gameplay;
  Ref<LevelController> currentlevel;
  Ref<PlayerController> playerController;
  bool isZoomPressed = false;
  Ref<AiController> currentAiControls;
  Ref<TimeScript> Timer;

  void Awake() override { instance = this; }
};

}  // namespace hunt
