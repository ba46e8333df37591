#pragma once
// Loading: on every loading panel. Each time the panel is shown it fills its
// bar in real (unscaled) time, so it also runs while the game is paused, and
// then loads the scene `SceneIndex` in place: exactly one load per showing.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Image.hpp"

namespace hunt {

class Loading : public Behaviour {
 public:
  int SceneIndex = 0;
  Ref<Image> fillbar;
  bool is_fill = false;
  float speed = 2;

  void Awake() override { Reset(); }
  void OnEnable() override { Reset(); }
  void Update() override;

 private:
  void Reset();
  float fill_ = 0;  // the bar's amount when there is no bar to hold it
};

}  // namespace hunt
