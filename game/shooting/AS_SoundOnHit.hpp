#pragma once
// AS_SoundOnHit: on impact-effect objects: plays one of its sounds, fully
// 3D, at a pitch that follows the time scale but never below half speed.

#include <vector>

#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class AS_SoundOnHit : public Behaviour {
 public:
  Ref<AudioSource> audiosource;
  std::vector<AudioClip> Sounds;

  void OnEnable() override;
  void Update() override;
};

}  // namespace hunt
