#pragma once
// AudioSource: plays clips from a game object. Headless runs hear nothing but
// record every play in the transcript ("audio": clip, source, volume,
// one_shot, muted), and keep the playback clock so that isPlaying() answers
// as on a device.
//
//   Settings
//     clip(), setClip(c)                  the clip Play() plays
//     volume(), setVolume(v)              clamped to [0, 1]
//     pitch(), setPitch(p)                playback speed, clamped to [-3, 3]
//     spatialBlend(), setSpatialBlend(b)  0 flat, 1 fully 3D; clamped to [0, 1]
//     loop(), setLoop(b)                  Play() repeats the clip until stopped
//     mute(), setMute(b)                  plays, but is not heard
//     playOnAwake(), setPlayOnAwake(b)    plays the clip on each activation (default on)
//   Playback
//     Play()                              the clip from its start (restarts it)
//     PlayOneShot(clip, volumeScale = 1)  once, over whatever plays; ignores loop
//     Stop()                              the clip and every one-shot
//     Pause(), UnPause()                  hold and resume everything it plays
//     isPlaying()                         the clip or a one-shot is playing and not paused
//     time()                              seconds into the clip
//
// Invariants:
//  - Playback runs on real (unscaled) time times |pitch|: a sound keeps its
//    length at any time scale, and pitch 0.5 makes it last twice as long. A
//    clip played in frame N has moved on by frame N+1's unscaled frame time.
//  - Only an active and enabled source plays; deactivating or disabling it
//    stops everything it plays.
//  - With no enabled listener, a listener volume of 0, mute on, or a volume
//    of 0, a play is still recorded and timed, with "muted": true.

#include <vector>

#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class AudioSystem;

class AudioSource final : public Behaviour {
 public:
  AudioSource() = default;
  // A copy has the settings, not the playback.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const AudioClip& clip() const { return clip_; }
  void setClip(AudioClip clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void setVolume(float volume);
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float blend);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void setMute(bool mute) { mute_ = mute; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  void Play();
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }
  float time() const { return static_cast<float>(position_); }

 private:
  friend class AudioSystem;

  struct OneShot {
    AudioClip clip;
    double position;
    float volume;  // the source's volume times the shot's scale, as played
  };

  void OnEnable() override;
  void OnDisable() override;

  bool CanPlay();
  void Record(const AudioClip& clip, float volume, bool oneShot);
  void Track();
  // Moves playback on by `seconds` of real time; false once nothing plays.
  bool Advance(float seconds);

  AudioClip clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  bool playing_ = false;  // the clip of Play()
  bool paused_ = false;
  bool tracked_ = false;           // the audio system advances it
  double position_ = 0;            // seconds into clip_; double, so that a long loop keeps its step
  std::vector<OneShot> oneShots_;  // reused: finished shots leave the storage
};

}  // namespace hunt
