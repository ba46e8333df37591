#pragma once
// AudioSystem: the engine's audio state: the master volume and pause, the
// enabled listeners, and the sources that are playing, whose playback
// clocks it moves on at the start of every frame by the frame's real time.
//
//   Engine::current().System<AudioSystem>()
//   volume(), setVolume(v), paused(), setPaused(b)   what AudioListener's statics reach
//   audible()                an enabled listener and a master volume above 0
//   playingCount()           sources playing (or paused) now
//   Voices(out)              what is heard now: each clip playing, where it is
//                            and how loud (out is reused, so a frame allocates nothing)
//
// Sources and listeners register themselves; game code reads the statics.

#include <vector>

#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/core/Engine.hpp"

namespace hunt {

class AudioSource;
class AudioListener;

// A clip as it sounds now: what an audio device mixes.
struct AudioVoice {
  const AudioClip* clip = nullptr;  // valid until the next frame
  double position = 0;              // seconds into the clip
  float gain = 0;                   // source volume (times the one-shot's scale) times the master volume
  float pitch = 1;
  bool loop = false;
};

class AudioSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kAudio;

  float volume() const { return volume_; }
  void setVolume(float volume);
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }
  bool audible() const { return listeners_ > 0 && volume_ > 0; }
  size_t playingCount() const { return playing_.size(); }
  // Nothing while paused or unheard; a muted or silent source gives no voice.
  void Voices(std::vector<AudioVoice>& out) const;

  // Before anything of the frame runs, so that a sound played in frame N
  // has had frame N+1's time when that frame's behaviours look at it.
  void BeginFrame() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  void Track(AudioSource& source) { playing_.push_back(&source); }
  void Untrack(AudioSource& source);

  float volume_ = 1.0f;
  bool paused_ = false;
  int listeners_ = 0;                  // enabled and active listeners
  std::vector<AudioSource*> playing_;  // in the order they started
};

}  // namespace hunt
