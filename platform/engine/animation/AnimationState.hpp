#pragma once
// AnimationState: one clip inside an Animation component, with its own clock
// and blend weight. Animation["Bolt"] hands it out; game code reads its
// normalised time and may set its speed, time or wrap mode.
//
//   name(), clip(), length()               as added (length in seconds)
//   time, speed, weight, enabled, wrapMode, layer   the state's fields
//   normalizedTime(), setNormalizedTime(t) time as a fraction of the length
//   poseTime()                             where in the clip the pose would be
//
// Invariants:
//  - normalizedTime() is 1 at the end of the clip and keeps growing after it,
//    in every wrap mode, so a test such as "normalised time > 0.9" holds from
//    the frame it first passes until the state is stopped, however long the
//    frames are. A clip of no length is at its end as soon as it plays.
//  - enabled means playing; stopping disables it, rewinds it and drops its
//    weight to 0.

#include <string>

#include "platform/engine/animation/AnimationClip.hpp"

namespace hunt {

class AnimationState {
 public:
  AnimationState(std::string name, AnimationClip clip);

  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return clip_; }
  float length() const { return clip_.length; }
  float normalizedTime() const;
  void setNormalizedTime(float fraction) { time = fraction * clip_.length; }
  // The time within [0, length] that the wrap mode would show.
  float poseTime() const;

  float time = 0;        // seconds since the start, scaled by speed
  float speed = 1;       // 2 plays twice as fast; negative plays backwards
  float weight = 0;      // blend weight in [0, 1]
  bool enabled = false;  // playing
  WrapMode wrapMode;     // from the clip
  int layer = 0;         // Play and CrossFade stop the other states of their layer

 private:
  friend class Animation;

  // Moves the weight towards `target` at a full weight per `seconds`: a
  // fade from 0 or from 1 takes exactly `seconds`, and asking again every
  // frame (a roaming animal does) neither slows nor restarts it.
  void FadeTo(float target, float seconds);
  void Halt();

  std::string name_;
  AnimationClip clip_;
  float fadeTarget_ = 0;
  float fadeRate_ = 0;  // weight per second
  bool fading_ = false;
};

}  // namespace hunt
