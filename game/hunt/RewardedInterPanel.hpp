#pragma once
// RewardedInterPanel: a countdown panel that leads into a rewarded video
// unless the player declines. Each showing counts `i` down on real time, one
// step a second, from 3 the first time and from 5 afterwards; at 0 it asks
// for the video and hides. Declining stops the count and, with `NothankAd`,
// shows an interstitial instead.
//
// A watched video grants `RewardCoins` stored coins (never below 0, never past
// the largest count), shows `RewardMsg` for `RewardMsgSeconds` of real time
// and then runs `Reward` when the scene gave one.
//
//   OnEnable      the countdown
//   Nothanks()    the decline button
//   RewardGiven() the video's completion

#include <functional>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Text.hpp"

namespace hunt {

class RewardedInterPanel : public Behaviour {
 public:
  Ref<Text> msg;        // shows the count
  Ref<Text> RewardMsg;  // outside the panel: it is shown after the panel hid
  int i = 3;
  std::function<void()> Reward;
  bool NothankAd = true;
  int RewardCoins = 0;
  float RewardMsgSeconds = 2;

  void OnEnable() override;
  void Nothanks();
  void RewardGiven();

 private:
  Sequence Countdown();
  CoroutineHandle countdown_;
  CoroutineHandle message_;
};

}  // namespace hunt
