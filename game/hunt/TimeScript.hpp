#pragma once
// TimeScript: the countdown clock of a career level. 0.2 s after it is
// activated it takes the level's time limit, then counts down once per
// second of game time while not stopped, shows the time as "mm:ss" (or plain
// seconds), turns red below 10 s, drives an optional fill image and, on a
// time-based level, fails the level when the time is used up. It does
// nothing in the challenge.
//
//   Stop                         while set the clock neither counts, writes nor fails
//   EnableClockAnimation()       the clock animation, once
//   UpdateTimerText()            splits the time again and writes it unless stopped

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"

namespace hunt {

class TimeScript : public Behaviour {
 public:
  Ref<Text> TimerText;
  float TimerVal = 0;
  bool mm_ss = true;
  bool Stop = true;
  Ref<Image> FillImage;
  Ref<Animator> ClockAnimation;
  float minutes = 0;
  float seconds = 0;
  bool ClockFlag = false;

  void OnEnable() override;

  void EnableClockAnimation();
  void UpdateTimerText();

 private:
  void Split();
  void WriteMinutesSeconds();
  Sequence SetUp();
  Sequence Tick();
  Sequence Watch();

  float levelTime_ = 0;
};

}  // namespace hunt
