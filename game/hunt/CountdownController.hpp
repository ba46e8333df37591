#pragma once
// CountdownController: a small countdown text on a panel. Each time it is
// activated it shows `initialCountdownValue` and counts down to 0 over
// `countdownDuration` seconds of real time, one step every duration / value
// seconds, writing its text every frame; it never shows a negative value.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Text.hpp"

namespace hunt {

class CountdownController : public Behaviour {
 public:
  Ref<Text> countdownText;
  int initialCountdownValue = 3;
  float countdownDuration = 3;
  int countdownValue = 0;

  void OnEnable() override;
  void Update() override;

 private:
  void Show();
  float elapsed_ = 0;
};

}  // namespace hunt
