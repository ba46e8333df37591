/*
 * Picks one random clip per activation, then retunes the source every frame so that a sound
 * already playing slows with the game.
 */
#include "game/shooting/AS_SoundOnHit.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/random/Random.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {

void AS_SoundOnHit::OnEnable() {
  AudioSource* source = GetComponent<AudioSource>();
  if (!source || Sounds.empty()) return;
  audiosource = source;
  // A time scale of 0.2 gives pitch 0.5; a scale of 1 gives 1.
  source->setPitch(Mathf::Max(Time::timeScale(), 0.5f));
  source->setSpatialBlend(1);
  // Relies on the integer Range leaving out its upper bound: 3 sounds give 0 to 2.
  source->PlayOneShot(Sounds[static_cast<size_t>(Random::Range(0, static_cast<int>(Sounds.size())))]);
}

void AS_SoundOnHit::Update() {
  if (audiosource && !Sounds.empty()) audiosource->setPitch(Mathf::Max(Time::timeScale(), 0.5f));
}

}  // namespace hunt
