/*
 * Moves the registered sources on by unscaled time in BeginFrame and drops those that have
 * finished, while Voices lists what is to be heard of the rest. Both walk playing_, which holds
 * plain pointers, so a source must leave through Untrack before it is freed.
 */
#include "platform/engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/time/Time.hpp"

namespace hunt {

void AudioSystem::setVolume(float volume) {
  if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::BeginFrame() {
  if (paused_ || playing_.empty()) return;
  const float seconds = Time::unscaledDeltaTime();
  bool finished = false;
  for (AudioSource* source : playing_) {
    if (!source->Advance(seconds)) {
      // Only marked here and erased after the loop, since erasing now would upset the iteration.
      source->tracked_ = false;
      finished = true;
    }
  }
  if (finished) std::erase_if(playing_, [](const AudioSource* s) { return !s->tracked_; });
}

void AudioSystem::Voices(std::vector<AudioVoice>& out) const {
  // Cleared before the early return, so a paused or inaudible system yields an empty list.
  out.clear();
  if (paused_ || !audible()) return;
  for (const AudioSource* source : playing_) {
    if (source->paused_ || source->mute_) continue;
    const float pitch = std::fabs(source->pitch_);
    // The voice takes the address of the source's own clip, so use the list before the sources
    // change. A source volume of 0.5 under a master volume of 0.5 gives 0.25.
    if (source->playing_ && source->volume_ > 0)
      out.push_back({&source->clip_, source->position_, source->volume_ * volume_, pitch, source->loop_});
    for (const AudioSource::OneShot& shot : source->oneShots_)
      if (shot.volume > 0) out.push_back({&shot.clip, shot.position, shot.volume * volume_, pitch, false});
  }
}

void AudioSystem::Untrack(AudioSource& source) {
  const auto at = std::find(playing_.begin(), playing_.end(), &source);
  if (at != playing_.end()) playing_.erase(at);
}

}  // namespace hunt
