/*
 * Keeps the volume slider, the music and the mute and loud buttons in step. Awake restores the
 * stored volume, Start notes the buttons' colours, and MuteAudio and LoudMusic share Switch. Of
 * these methods only SetVolume stores a volume.
 */
#include "game/menus/Settings.hpp"

#include "game/menus/soundManager.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/ui/Image.hpp"

namespace hunt {
namespace {

void Paint(Button* button, const Color& color) {
  if (!button) return;
  if (Image* image = button->image()) image->setColor(color);
}

// White stands in when the button or its image is missing.
Color ColourOf(Button* button) {
  Image* image = button ? button->image() : nullptr;
  return image ? image->color() : Color::white();
}

}  // namespace

void Settings::Awake() {
  // The player's last choice, before the menu's music is first heard.
  const float stored = PlayerPrefs::GetFloat(kVolumeKey, 1);
  // A stored value outside 0 to 1 falls back to full volume and is not clamped: -0.2 gives 1, not
  // 0.
  const float volume = stored >= 0 && stored <= 1 ? stored : 1;
  if (musicSlider) musicSlider->SetValueWithoutNotify(volume);
  if (MainMenuMusic) MainMenuMusic->setVolume(musicSlider ? musicSlider->value() : volume);
}

void Settings::Start() {
  soundManager* sounds = soundManager::instance.get();
  music = sounds ? sounds->audioSource : Ref<AudioSource>();
  // The colours have to be read before Switch first paints a button yellow, as they are what the
  // other button gets back.
  MuteButtonDefaultColor = ColourOf(MuteButton.get());
  LoudButtonDefaultColor = ColourOf(LoudButton.get());
}

void Settings::Switch(float volume, Button* highlighted, Button* other, const Color& otherDefault) {
  if (musicSlider) musicSlider->SetValueWithoutNotify(volume);
  // The slider's value is read back in case it limits the volume to its own range.
  const float value = musicSlider ? musicSlider->value() : volume;
  if (soundManager* s = soundManager::instance.get(); s && s->audioSource) s->audioSource->setVolume(value);
  if (MainMenuMusic) MainMenuMusic->setVolume(value);
  Paint(highlighted, Color::yellow());
  Paint(other, otherDefault);
}

void Settings::MuteAudio() {
  if (soundManager* s = soundManager::instance.get(); s && s->audioListener)
    s->audioListener->setEnabled(false);
  Switch(0, MuteButton.get(), LoudButton.get(), LoudButtonDefaultColor);
}

// Enables the listener that MuteAudio turned off, since volume alone would not bring the sound
// back. The volume goes to 1, not to its level before the mute.
void Settings::LoudMusic() {
  if (soundManager* s = soundManager::instance.get(); s && s->audioListener)
    s->audioListener->setEnabled(true);
  Switch(1, LoudButton.get(), MuteButton.get(), MuteButtonDefaultColor);
}

void Settings::SetVolume() {
  if (!musicSlider) return;
  PlayerPrefs::SetFloat(kVolumeKey, musicSlider->value());
  if (MainMenuMusic) MainMenuMusic->setVolume(musicSlider->value());
}

}  // namespace hunt
