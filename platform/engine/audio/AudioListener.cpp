/*
 * Forwards the static settings to the current engine's audio system, and keeps that system's count
 * of enabled listeners.
 */
#include "platform/engine/audio/AudioListener.hpp"

#include "platform/engine/audio/AudioSystem.hpp"

namespace hunt {

float AudioListener::volume() { return Engine::current().System<AudioSystem>().volume(); }
void AudioListener::setVolume(float volume) { Engine::current().System<AudioSystem>().setVolume(volume); }
bool AudioListener::pause() { return Engine::current().System<AudioSystem>().paused(); }
void AudioListener::setPause(bool pause) { Engine::current().System<AudioSystem>().setPaused(pause); }

// The count moves by one each way, so it stays right only while enables and disables come in
// pairs.
void AudioListener::OnEnable() { ++Engine::current().System<AudioSystem>().listeners_; }
void AudioListener::OnDisable() { --Engine::current().System<AudioSystem>().listeners_; }

}  // namespace hunt
