#pragma once
// AudioListener: the ears of the scene. Sound is heard only while an enabled
// listener is active; switching the listener off mutes the game (the
// settings panel does that), and every play made meanwhile is recorded as
// muted.
//
//   AudioListener::volume(), setVolume(v)   the master volume, clamped to [0, 1]
//   AudioListener::pause(), setPause(b)     holds every source's playback clock
//
// The static settings belong to the running engine (its audio system), not
// to a listener: they stay when listeners come and go.

#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class AudioListener final : public Behaviour {
 public:
  static float volume();
  static void setVolume(float volume);
  static bool pause();
  static void setPause(bool pause);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hunt
