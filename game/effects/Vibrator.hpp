#pragma once
// Vibrator: a call-to-action wiggle. While active, the element rocks between
// -15 and +15 degrees about the viewing axis in bursts of `numberOfLoops`
// swings of 0.075 s, one burst starting every 1.5 s, and pulses its scale to
// `targetScale` and back, once a second. It runs on game time, so it freezes
// on paused screens. Deactivation stops it where it is; each activation
// starts again from the element's scale at its first activation, so a
// button shown again and again keeps its whole pulse.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace hunt {

class Vibrator : public Behaviour {
 public:
  float targetScale = 1.1f;
  int numberOfLoops = 10;
  Ref<RectTransform> myTransform;  // found on activation

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Wiggle(float delay);
  void Pulse();

  Vector3 restScale_ = Vector3::one();
};

}  // namespace hunt
