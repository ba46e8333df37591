/*
 * Advances the registered players and animators by the frame's scaled time, clip players first. A
 * frame with no scaled time is skipped entirely.
 */
#include "platform/engine/animation/AnimationSystem.hpp"

#include <algorithm>

#include "platform/engine/animation/Animation.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/time/Time.hpp"

namespace hunt {
namespace {

template <class T>
void Erase(std::vector<T*>& list, T& item) {
  // Erasing keeps the others in registration order; an item not in the list is ignored.
  const auto at = std::find(list.begin(), list.end(), &item);
  if (at != list.end()) list.erase(at);
}

}  // namespace

void AnimationSystem::Update() {
  const float deltaTime = Time::deltaTime();
  if (deltaTime == 0) return;
  for (Animation* a : animations_) a->Advance(deltaTime);
  for (Animator* a : animators_) a->Advance(deltaTime);
}

void AnimationSystem::Remove(Animation& animation) { Erase(animations_, animation); }
void AnimationSystem::Remove(Animator& animator) { Erase(animators_, animator); }

}  // namespace hunt
