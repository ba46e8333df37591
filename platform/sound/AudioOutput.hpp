#pragma once
// AudioOutput: the engine's sound on an audio device. Whoever runs the
// window opens one and updates it after every frame; it mixes the clips the
// engine's sources play (their samples from the sound bank) at their
// volumes, the master volume and mute as the settings left them, and queues
// the frame's share on the device.
//
//   AudioOutput::Open(bank, error)   the default device (SDL audio, mono float), or
//                                    null with the reason (no device, no driver)
//   Update(engine)                   after a frame: the next frame-time of sound
//   Mix(voices, bank, pitchRate, out) the mixing alone, for any sink
//   driver()                         the audio driver's name ("pulseaudio", "disk", ...)
//   queuedSeconds()                  sound waiting on the device
//
// Sound never runs ahead of the device by more than kMaxQueuedSeconds: a run
// faster than real time drops what the device could not play in time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/sound/SoundBank.hpp"

namespace hunt {

class Engine;

class AudioOutput {
 public:
  static constexpr double kMaxQueuedSeconds = 2.0;

  static std::unique_ptr<AudioOutput> Open(SoundBank bank, std::string& error);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  void Update(Engine& engine);
  // Adds each voice's next out.size() samples to out (clamped to [-1, 1]).
  static void Mix(const std::vector<AudioVoice>& voices, const SoundBank& bank, std::vector<float>& out);

  std::string driver() const;
  double queuedSeconds() const;

 private:
  AudioOutput(SoundBank bank, uint32_t device, int rate);

  SoundBank bank_;
  uint32_t device_;
  int rate_;
  double owed_ = 0;  // samples due but not yet a whole one
  std::vector<AudioVoice> voices_;
  std::vector<float> buffer_;
};

}  // namespace hunt
