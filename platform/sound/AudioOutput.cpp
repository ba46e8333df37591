/*
 * Turns the voices the engine reports into mono float samples and pushes them to an SDL device.
 * Open starts the audio subsystem and then the device, and the destructor undoes both in reverse.
 * Each Update converts the frame's unscaled time into a sample count, mixes that many samples and
 * queues them.
 */
#include "platform/sound/AudioOutput.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.hpp"

namespace hunt {

std::unique_ptr<AudioOutput> AudioOutput::Open(SoundBank bank, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = bank.rate();
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // The null callback selects SDL's queue mode, which SDL_QueueAudio needs. With no changes
  // allowed, SDL converts to the device's format itself, so have.freq stays the bank's rate.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(bank), device, have.freq));
}

AudioOutput::AudioOutput(SoundBank bank, uint32_t device, int rate)
    : bank_(std::move(bank)), device_(device), rate_(rate) {}

AudioOutput::~AudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioOutput::driver() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

double AudioOutput::queuedSeconds() const {
  return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / sizeof(float) / rate_;
}

void AudioOutput::Update(Engine& engine) {
  // At 48000 Hz a frame of 1/144 s owes 333.33 samples: 333 are due now and 0.33 waits in owed_.
  owed_ += static_cast<double>(engine.time().unscaledDeltaTime) * rate_;
  const auto count = static_cast<size_t>(owed_);
  owed_ -= static_cast<double>(count);
  // The whole samples have already left owed_, so a full queue drops this frame's sound for good
  // instead of catching up later.
  if (count == 0 || queuedSeconds() > kMaxQueuedSeconds) return;
  engine.System<AudioSystem>().Voices(voices_);
  buffer_.assign(count, 0.0f);
  Mix(voices_, bank_, buffer_);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<uint32_t>(count * sizeof(float)));
}

void AudioOutput::Mix(const std::vector<AudioVoice>& voices, const SoundBank& bank, std::vector<float>& out) {
  const double rate = bank.rate();
  for (const AudioVoice& v : voices) {
    const std::vector<float>* samples = v.clip ? bank.Find(v.clip->name()) : nullptr;
    if (!samples || samples->empty()) continue;
    const double size = static_cast<double>(samples->size());
    double at = v.position * rate;
    for (float& o : out) {
      // Wrapping before the end test keeps a looping clip going, while a one-shot stops there.
      if (v.loop) at = std::fmod(at, size);
      if (at >= size) break;
      o += v.gain * (*samples)[static_cast<size_t>(at)];
      at += v.pitch;
    }
  }
  for (float& o : out) o = std::clamp(o, -1.0f, 1.0f);
}

}  // namespace hunt
