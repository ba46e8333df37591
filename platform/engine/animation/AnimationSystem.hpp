#pragma once
// AnimationSystem: advances every active and enabled clip player (Animation)
// and state-machine animator (Animator) once per frame, after the
// behaviours' Update and before timed sequences resume, by the frame's
// scaled time: what a behaviour set in its Update is seen the same frame.
//
//   Engine::current().System<AnimationSystem>()
//   animationCount(), animatorCount()   the ones it advances now
//
// Components register themselves on activation and leave on deactivation;
// they are advanced in the order they registered.

#include <vector>

#include "platform/engine/core/Engine.hpp"

namespace hunt {

class Animation;
class Animator;

class AnimationSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kAnimation;

  size_t animationCount() const { return animations_.size(); }
  size_t animatorCount() const { return animators_.size(); }

  void Update() override;

 private:
  friend class Animation;
  friend class Animator;

  void Add(Animation& animation) { animations_.push_back(&animation); }
  void Add(Animator& animator) { animators_.push_back(&animator); }
  void Remove(Animation& animation);
  void Remove(Animator& animator);

  std::vector<Animation*> animations_;
  std::vector<Animator*> animators_;
};

}  // namespace hunt
