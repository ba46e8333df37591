#pragma once
// AimAssist: the view controller with the game's aim assist. After the look
// controls have been still for a while (the idle counter runs at a fifth of
// game time up to delayTimeToFollow) and while a hunt runs, the camera turns
// by itself toward the target animal; on the computer opponent's rig it
// turns toward a random body zone of the animal, at a speed drawn anew every
// changeFollowSpeedForAiDelay of the counter. The turn happens only while
// the rig's input controller has Auto_Aim set. The camera settles back only
// while there is no target, the look controls move and the scope is down.
//
// A script's `aim` counts as look input: the wait starts again.

#include "platform/kits/ViewController.hpp"

namespace hunt {

class AimAssist : public ViewController {
 public:
  float delayTimeToFollow = 0;
  float moveToFollowSpeed = 0;
  float startRandomFollowSpeed = 2;
  float changeFollowSpeedForAiDelay = 1;

  float idleCounter = 0;
  float speedChangeCounter = 0;
  float step = 0;
  bool justReleased = false;
  Vector2 lookInput = Vector2::zero();

  void Start() override;
  void Aim(Vector2 delta) override;
  void LookAt(Vector3 worldPoint) override;

 protected:
  void Settle() override;
};

}  // namespace hunt
