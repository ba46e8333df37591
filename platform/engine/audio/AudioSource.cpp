/*
 * Keeps the playback clock of a source's clip and one-shots, and writes each accepted play to the
 * engine's transcript. Play and PlayOneShot first check that the source is active, then set the
 * playback state, record the play and register with the audio system. That system calls Advance to
 * move the clock until it answers that nothing is left to play. tracked_ mirrors the registration,
 * so Track registers once and Stop withdraws only when there is something to withdraw.
 */
#include "platform/engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/text/Json.hpp"

namespace hunt {
namespace {

// A frame's worth of rounding must not keep a sound alive for one more frame.
constexpr double kEndTolerance = 1e-6;

// NaN keeps the current value.
float Clamped(float value, float low, float high, float current) {
  // std::clamp alone would let a NaN through, since both of its comparisons are false for one.
  return std::isnan(value) ? current : std::clamp(value, low, high);
}

}  // namespace

// tracked_ must start false in the copy, because the system holds the address of the original.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      spatialBlend_(other.spatialBlend_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
  // A source can play before its object's activation (while it is being
  // built) and be freed without ever being deactivated.
  if (!tracked_) return;
  // The engine or its audio system may already be gone at this point, so both lookups allow for
  // null.
  if (Engine* engine = Engine::currentOrNull()) {
    if (AudioSystem* system = engine->FindSystem<AudioSystem>()) system->Untrack(*this);
  }
}

void AudioSource::setVolume(float volume) { volume_ = Clamped(volume, 0, 1, volume_); }
void AudioSource::setPitch(float pitch) { pitch_ = Clamped(pitch, -3, 3, pitch_); }
void AudioSource::setSpatialBlend(float blend) { spatialBlend_ = Clamped(blend, 0, 1, spatialBlend_); }

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay() {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning("Can not play a disabled audio source on '" + name() + "'.");
  return false;
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay()) return;
  playing_ = true;
  paused_ = false;
  position_ = 0;
  Record(clip_, volume_, false);
  Track();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!clip) {
    Debug::LogError("PlayOneShot on '" + name() + "' was given no clip.");
    return;
  }
  if (!CanPlay()) return;
  // Fixed when the shot starts, so a later setVolume does not alter it. A volume of 0.5 with a
  // scale of 4 gives 2, clamped to 1; a NaN product becomes 0.
  const float volume = Clamped(volume_ * volumeScale, 0, 1, 0);
  oneShots_.push_back(OneShot{clip, 0, volume});
  Record(clip, volume, true);
  Track();
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
  oneShots_.clear();
  if (tracked_) {
    tracked_ = false;
    Engine::current().System<AudioSystem>().Untrack(*this);
  }
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Record(const AudioClip& clip, float volume, bool oneShot) {
  Engine& engine = Engine::current();
  const bool heard = !mute_ && volume > 0 && engine.System<AudioSystem>().audible();
  engine.transcript()
      .Begin("audio")
      .Field("clip", clip.name())
      .Field("source", name())
      .Field("volume", volume)
      .Field("one_shot", oneShot)
      .Field("muted", !heard);
}

void AudioSource::Track() {
  if (tracked_) return;
  tracked_ = true;
  Engine::current().System<AudioSystem>().Track(*this);
}

bool AudioSource::Advance(float seconds) {
  // Answering true keeps a paused source registered, so that its clock can move again after
  // UnPause.
  if (paused_) return true;
  // A negative pitch also moves the clock forward: at -2, half a second advances it by 1. At pitch
  // 0 it stands still.
  const double step = static_cast<double>(seconds) * std::fabs(pitch_);
  if (playing_) {
    position_ += step;
    const double length = clip_.length();
    if (position_ + kEndTolerance >= length) {
      if (!loop_) {
        playing_ = false;
        position_ = 0;
      } else {
        // Carries the overshoot into the next round: 2.25 in a clip of length 2 becomes 0.25. A
        // length of 0 is kept away from fmod, which would return NaN.
        position_ = length > 0 ? std::fmod(position_, length) : 0;
      }
    }
  }
  for (OneShot& shot : oneShots_) shot.position += step;
  std::erase_if(oneShots_,
                [](const OneShot& shot) { return shot.position + kEndTolerance >= shot.clip.length(); });
  return playing_ || !oneShots_.empty();
}

}  // namespace hunt
