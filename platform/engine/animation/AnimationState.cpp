/*
 * Reads one clip's clock as a fraction or a pose, and starts fades and stops. Animation moves the
 * clock, which is not wrapped here; poseTime folds a copy.
 */
#include "platform/engine/animation/AnimationState.hpp"

#include <cmath>

namespace hunt {

AnimationState::AnimationState(std::string name, AnimationClip clip)
    : wrapMode(clip.wrapMode), name_(std::move(name)), clip_(std::move(clip)) {}

float AnimationState::normalizedTime() const {
  if (clip_.length > 0) return time / clip_.length;
  return enabled ? 1.0f : 0.0f;
}

float AnimationState::poseTime() const {
  const float length = clip_.length;
  if (!(length > 0)) return 0;
  switch (wrapMode) {
    case WrapMode::Once:
      return time >= 0 && time < length ? time : 0.0f;
    case WrapMode::ClampForever:
      return time < 0 ? 0.0f : (time > length ? length : time);
    case WrapMode::Loop: {
      const float t = std::fmod(time, length);
      // fmod keeps the sign of the time: at -0.5 s in a 2 s clip it gives -0.5, moved to 1.5.
      return t < 0 ? t + length : t;
    }
    case WrapMode::PingPong: {
      float t = std::fmod(time, 2 * length);
      if (t < 0) t += 2 * length;
      // The second half runs backwards: 3 s into a 2 s clip shows 4 - 3 = 1 s.
      return t > length ? 2 * length - t : t;
    }
  }
  return 0;
}

void AnimationState::FadeTo(float target, float seconds) {
  if (weight == target) {
    fading_ = false;
    return;
  }
  fadeTarget_ = target;
  fadeRate_ = 1 / seconds;
  fading_ = true;
}

void AnimationState::Halt() {
  enabled = false;
  time = 0;
  weight = 0;
  fading_ = false;
}

}  // namespace hunt
