/*
 * Plays named clips by moving the clock and blend weight of their states. Play, CrossFade and
 * PlayQueued choose which states run, and Advance, called by AnimationSystem while the component
 * is registered, moves them on and finishes fades. A single queued state is shared between these
 * calls: PlayQueued sets it, Advance starts it when its layer is done, and a Play or CrossFade
 * that finds its clip drops it.
 */
#include "platform/engine/animation/Animation.hpp"

#include <cmath>

#include "platform/engine/animation/AnimationSystem.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {
namespace {

// Frame times summed in floats land a hair short of a clip's end or a fade's
// target; closer than this counts as there.
constexpr float kArrived = 1e-5f;

}  // namespace

// States are rebuilt from name and clip alone, so clocks, speeds, layers and changed wrap modes
// are not carried over. The queued pointer stays null, since the other's would point into its own
// states.
Animation::Animation(const Animation& other)
    : Behaviour(other), defaultClip_(other.defaultClip_), playAutomatically_(other.playAutomatically_) {
  for (const AnimationState& s : other.states_) states_.emplace_back(s.name(), s.clip());
}

Animation::~Animation() {
  if (!registered_) return;
  // The engine or the system may already be gone at this point, so both are looked up in ways that
  // can yield null.
  if (Engine* engine = Engine::currentOrNull()) {
    if (AnimationSystem* system = engine->FindSystem<AnimationSystem>()) system->Remove(*this);
  }
}

// Replacing a clip keeps the state's clock, weight, speed and layer. A state 0.5 s into a 1 s clip
// that gets a 2 s clip drops from normalised time 0.5 to 0.25.
void Animation::AddClip(const AnimationClip& clip, std::string_view name) {
  for (AnimationState& s : states_) {
    if (s.name() == name) {
      s.clip_ = clip;
      s.wrapMode = clip.wrapMode;
      return;
    }
  }
  states_.emplace_back(std::string(name), clip);
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  const AnimationState* s = (*this)[name];
  return s ? &s->clip() : nullptr;
}

AnimationState* Animation::operator[](std::string_view name) {
  for (AnimationState& s : states_) {
    if (s.name() == name) return &s;
  }
  return nullptr;
}

const AnimationState* Animation::operator[](std::string_view name) const {
  return const_cast<Animation&>(*this)[name];
}

void Animation::setClip(const AnimationClip& clip) {
  // If a clip of this name is already held, it stays and the one passed in is used for its name
  // only.
  if (!GetClip(clip.name)) AddClip(clip);
  defaultClip_ = clip.name;
}

AnimationState* Animation::Find(std::string_view name, const char* action) {
  AnimationState* s = (*this)[name];
  if (!s) {
    Debug::LogWarning("The animation state '" + std::string(name) + "' of '" + this->name() +
                      "' could not be " + action + " because it is not there.");
  }
  return s;
}

bool Animation::Affects(const AnimationState& other, const AnimationState& played, PlayMode mode) const {
  return &other != &played && (mode == PlayMode::StopAll || other.layer == played.layer);
}

// Leaves the clock alone: a stopped state starts from 0 because Halt rewound it, while a playing
// one runs on. Clearing the fade matters when the state was fading out, as Advance would otherwise
// keep lowering its weight and then halt it.
void Animation::PlayState(AnimationState& state, PlayMode mode) {
  queued_ = nullptr;
  state.enabled = true;
  state.weight = 1;
  state.fading_ = false;
  for (AnimationState& other : states_) {
    if (Affects(other, state, mode)) other.Halt();
  }
}

bool Animation::Play(PlayMode mode) {
  AnimationState* s = (*this)[defaultClip_];
  if (!s) return false;
  PlayState(*s, mode);
  return true;
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* s = Find(name, "played");
  if (!s) return false;
  PlayState(*s, mode);
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  AnimationState* target = Find(name, "faded in");
  if (!target) return;
  // Written as a negation so that NaN is caught along with zero and negative lengths; FadeTo
  // divides by this value.
  if (!(fadeLength > 0)) {
    PlayState(*target, mode);
    return;
  }
  queued_ = nullptr;
  target->enabled = true;
  target->FadeTo(1, fadeLength);
  for (AnimationState& other : states_) {
    if (!Affects(other, *target, mode) || !other.enabled) continue;
    other.FadeTo(0, fadeLength);
    // A state already at weight 0, such as the target of a fade that has not advanced yet, gets no
    // fade from FadeTo, so Advance would never halt it.
    if (other.weight == 0) other.Halt();
  }
}

void Animation::PlayQueued(std::string_view name) {
  AnimationState* s = Find(name, "queued");
  if (!s) return;
  queued_ = s;
  if (QueueReady()) PlayState(*s, PlayMode::StopSameLayer);
}

// Needs a queued state. A playing state of the same layer blocks it unless it is a Once clip at
// its end, so a Loop or ClampForever clip blocks until it is stopped.
bool Animation::QueueReady() const {
  for (const AnimationState& s : states_) {
    if (&s == queued_ || !s.enabled || s.layer != queued_->layer) continue;
    if (s.wrapMode != WrapMode::Once || s.normalizedTime() + kArrived < 1) return false;
  }
  return true;
}

void Animation::Stop() {
  queued_ = nullptr;
  for (AnimationState& s : states_) s.Halt();
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = (*this)[name]) {
    if (s == queued_) queued_ = nullptr;
    s->Halt();
  }
}

bool Animation::isPlaying() const {
  for (const AnimationState& s : states_) {
    if (s.enabled) return true;
  }
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = (*this)[name];
  return s && s->enabled;
}

void Animation::OnEnable() {
  // Guards against a second entry in the system's list, which would advance this component twice a
  // frame.
  if (!registered_) {
    registered_ = true;
    Engine::current().System<AnimationSystem>().Add(*this);
  }
  if (playAutomatically_) Play();
}

void Animation::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  Engine::current().System<AnimationSystem>().Remove(*this);
}

void Animation::Advance(float deltaTime) {
  if (deltaTime == 0) return;
  for (AnimationState& s : states_) {
    if (!s.enabled) continue;
    s.time += deltaTime * s.speed;
    if (!s.fading_) continue;
    // The fade follows frame time, not the state's speed. A 0.3 s fade at 0.02 s a frame moves the
    // weight by about 0.067 each time, held at the target so it cannot overshoot.
    const float step = s.fadeRate_ * deltaTime;
    if (s.weight < s.fadeTarget_) {
      s.weight = s.weight + step < s.fadeTarget_ ? s.weight + step : s.fadeTarget_;
    } else {
      s.weight = s.weight - step > s.fadeTarget_ ? s.weight - step : s.fadeTarget_;
    }
    if (std::fabs(s.weight - s.fadeTarget_) > kArrived) continue;
    // Snapping to the exact target lets the equality tests here and in FadeTo work.
    s.weight = s.fadeTarget_;
    s.fading_ = false;
    if (s.weight == 0) s.Halt();
  }
  // Checked after every clock has moved, so the queued clip starts in the frame in which the last
  // blocking one ends.
  if (queued_ && QueueReady()) PlayState(*queued_, PlayMode::StopSameLayer);
}

}  // namespace hunt
