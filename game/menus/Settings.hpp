#pragma once
// Settings: the settings panel's sound switches and music slider, over the
// application's sound manager and the menu's own music.
//
//   MuteAudio()    the listener off, the slider and the music at 0
//   LoudMusic()    the listener on, the slider and the music at full volume (1)
//   SetVolume()    the player moved the slider: stored as "Volume", and the menu music follows
//
// The stored "Volume" is the player's own choice: it is read back when the
// panel comes up (a missing value means full volume), and only the player's
// slider moves write it. Mute and loud move the slider without storing, so a
// mute lasts while the application runs and is not restored at the next
// launch.

#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Slider.hpp"
#include "platform/math/Color.hpp"

namespace hunt {

class Settings : public Behaviour {
 public:
  Ref<Slider> musicSlider;
  Ref<AudioSource> music;
  Ref<AudioSource> MainMenuMusic;
  Ref<Button> MuteButton, LoudButton;
  Color MuteButtonDefaultColor, LoudButtonDefaultColor;

  static constexpr const char* kVolumeKey = "Volume";

  void Awake() override;
  void Start() override;

  void MuteAudio();
  void LoudMusic();
  void SetVolume();

 private:
  // The slider (telling nobody), the music sources and the button colours
  // for a switch to `volume`; the listener is switched by the caller.
  void Switch(float volume, Button* highlighted, Button* other, const Color& otherDefault);
};

}  // namespace hunt
