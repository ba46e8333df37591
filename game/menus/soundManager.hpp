#pragma once
// soundManager: the application's sound player: interface clicks and
// effects on `source`, music and the whoosh, swoosh and star effects on
// `audioSource`. The first one becomes `instance` and survives scene loads;
// a later one destroys its own object. Each sound plays only when both its
// clip and its source exist.

#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class soundManager : public Behaviour {
 public:
  static inline Ref<soundManager> instance;

  Ref<AudioSource> source;
  Ref<AudioSource> audioSource;
  Ref<AudioListener> audioListener;
  AudioClip click, Whoosh, SwipeSound, Star;
  AudioClip EngineStart, TypingSound, TouchSound;

  void Awake() override;

  void Click();
  void playSound(const AudioClip& clip);
  void WhooshSound();
  void SwooshSound();
  void starSound();
};

}  // namespace hunt
