#pragma once
// NeedleSwing: moves the reward multiplier's needle across its zones and
// back, on real time (the level-complete screen runs at a near-zero time
// scale), from `startX` to `endX` and back in `swingSeconds`, for as long as
// the needle is shown. Stop() holds the needle where it is: the multiplier
// under it is the one the player picked, and it stays picked when the video
// that would apply it is not watched to its end.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/tween/Tween.hpp"

namespace hunt {

class NeedleSwing : public Behaviour {
 public:
  float startX = 0;           // anchored x at the left end
  float endX = 0;             // anchored x at the right end
  float swingSeconds = 1.2f;  // across and back

  void OnEnable() override;
  void OnDisable() override;

  void Stop();
  bool stopped() const { return stopped_; }

 private:
  Tween swing_;
  bool stopped_ = false;
};

}  // namespace hunt
