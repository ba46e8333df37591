#pragma once
// Animation: the clip player. It holds clips by name, each with a state of
// its own (clock, speed, weight), plays one at full weight or cross-fades
// between them, and advances the playing ones after the behaviours' Update,
// in scaled game time. Nothing is skinned: the states are what game code
// reads (a rifle waits for its bolt clip's normalised time to pass 0.9).
//
//   Clips
//     AddClip(clip), AddClip(clip, name)    a state for the clip (same name: replaced)
//     GetClip(name), GetClipCount()         null when missing
//     anim["Bolt"]                          its AnimationState, null when missing
//     clip(), setClip(name or clip)         the default clip (a clip not yet held is added)
//     playAutomatically(), set...           plays the default clip on activation (default on)
//   Playing
//     Play(mode), Play(name, mode)          full weight at once, stopping the others
//                                           of its layer (StopAll: all others); a playing
//                                           clip is not rewound; false for an unknown name
//     CrossFade(name, fadeLength = 0.3, mode)   fades it in and the others out at a full
//                                           weight per fade length; each stops once faded
//                                           out; asking again each frame changes nothing
//     PlayQueued(name)                      plays it once the others of its layer completed
//     Stop(), Stop(name)                    stops and rewinds
//     isPlaying(), IsPlaying(name)
//
// Invariants:
//  - Clocks keep counting past a clip's end in every wrap mode (see
//    AnimationState); only Stop, Play of another clip or a finished
//    fade-out stops a state. So only a Once clip ever "completes", for
//    PlayQueued.
//  - Advances while active and enabled only, by Time::deltaTime() x state
//    speed: frozen at time scale 0, and when disabled or inactive (the
//    states keep their place; with playAutomatically, activation plays the
//    default clip again, which rewinds nothing that still plays).
//  - States keep their addresses for the component's life: a pointer from
//    operator[] stays valid.

#include <deque>
#include <string>
#include <string_view>

#include "platform/engine/animation/AnimationClip.hpp"
#include "platform/engine/animation/AnimationState.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

enum class PlayMode {
  StopSameLayer,  // stop (or fade out) the other states of the clip's layer
  StopAll,        // every other state
};

class AnimationSystem;

class Animation final : public Behaviour {
 public:
  Animation() = default;
  // A copy holds the same clips, all stopped.
  Animation(const Animation& other);
  ~Animation() override;

  void AddClip(const AnimationClip& clip) { AddClip(clip, clip.name); }
  void AddClip(const AnimationClip& clip, std::string_view name);
  const AnimationClip* GetClip(std::string_view name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  AnimationState* operator[](std::string_view name);
  const AnimationState* operator[](std::string_view name) const;

  const AnimationClip* clip() const { return GetClip(defaultClip_); }
  void setClip(std::string_view name) { defaultClip_.assign(name); }
  void setClip(const AnimationClip& clip);
  bool playAutomatically() const { return playAutomatically_; }
  void setPlayAutomatically(bool play) { playAutomatically_ = play; }

  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  void PlayQueued(std::string_view name);
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

 private:
  friend class AnimationSystem;

  void OnEnable() override;
  void OnDisable() override;

  AnimationState* Find(std::string_view name, const char* action);
  void PlayState(AnimationState& state, PlayMode mode);
  bool Affects(const AnimationState& other, const AnimationState& played, PlayMode mode) const;
  bool QueueReady() const;
  void Advance(float deltaTime);

  std::deque<AnimationState> states_;  // a deque, so states never move
  std::string defaultClip_;
  AnimationState* queued_ = nullptr;  // waits for PlayQueued
  bool playAutomatically_ = true;
  bool registered_ = false;  // the animation system advances it
};

}  // namespace hunt
