// The settings: the player's stored volume comes back at start (full volume
// when there is none or it is not a volume), only the player's slider
// stores it, and mute then loud gives full volume without storing anything.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/menus/Settings.hpp"
#include "game/menus/soundManager.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Loads a scene with a sound manager and a settings panel, whose start-up reads the stored volume.
// Tests then move the slider or press the switches and compare the panel, the manager and the
// store.
class SettingsTest : public EngineTest {
 protected:
  // An empty value writes nothing and also removes nothing, so a caller that wants no stored
  // volume has to delete the key first.
  void Load(std::optional<float> stored) {
    if (stored) PlayerPrefs::SetFloat("Volume", *stored);
    registry().Add("Menu" + std::to_string(registry().buildCount()), [this](Scene) {
      GameObject* sounds = GameObject::Create("soundManager");
      sounds->SetActive(false);
      manager = sounds->AddComponent<soundManager>();
      manager->audioSource = sounds->AddComponent<AudioSource>();
      manager->audioListener = sounds->AddComponent<AudioListener>();
      // The manager goes live before the settings object exists, so it is already in place when
      // the settings' hooks run.
      sounds->SetActive(true);
      GameObject* o = GameObject::Create("Settings");
      o->SetActive(false);
      settings = o->AddComponent<Settings>();
      settings->musicSlider = GameObject::Create("musicSlider")->AddComponent<Slider>();
      // The slider is wired as in play, so a value that start-up or a switch puts on it could
      // reach SetVolume too. The tests check that only a player's move ends up in the store.
      settings->musicSlider->onValueChanged.AddListener(settings, &Settings::SetVolume);
      settings->MainMenuMusic = GameObject::Create("MainMenuMusic")->AddComponent<AudioSource>();
      settings->MuteButton = GameObject::Create("MuteButton")->AddComponent<Button>();
      // The button's image is its target graphic; without one the colour checks would have nothing
      // to read.
      settings->MuteButton->setTargetGraphic(settings->MuteButton->gameObject().AddComponent<Image>());
      settings->LoudButton = GameObject::Create("LoudButton")->AddComponent<Button>();
      settings->LoudButton->setTargetGraphic(settings->LoudButton->gameObject().AddComponent<Image>());
      o->SetActive(true);
    });
    engine().LoadFirstScene(registry().buildCount() - 1);
    Frames(1);
  }
  // The static pointer outlives the scene, so it is cleared here; the next test would otherwise
  // start with the manager of a finished one.
  ~SettingsTest() override { soundManager::instance = nullptr; }

  soundManager* manager = nullptr;
  Settings* settings = nullptr;
};

TEST_F(SettingsTest, TheStoredVolumeComesBackAndNoneMeansFullVolume) {
  struct Case {
    std::optional<float> stored;
    float volume;
  };
  // 0 is a valid volume and stays silent. 7 and -1 fall outside 0 to 1 and become full volume;
  // they are not clamped, or -1 would give 0.
  for (const Case c : {Case{std::nullopt, 1}, Case{0.25f, 0.25f}, Case{0, 0}, Case{7, 1}, Case{-1, 1}}) {
    // -99 is just a label in the trace for the case with nothing stored.
    SCOPED_TRACE(c.stored ? *c.stored : -99);
    PlayerPrefs::DeleteKey("Volume");
    Load(c.stored);
    EXPECT_FLOAT_EQ(settings->musicSlider->value(), c.volume);
    EXPECT_FLOAT_EQ(settings->MainMenuMusic->volume(), c.volume);
    EXPECT_EQ(PlayerPrefs::HasKey("Volume"), c.stored.has_value());  // reading it back writes nothing
  }
}

TEST_F(SettingsTest, OnlyThePlayersSliderStoresTheVolume) {
  Load(0.5f);
  // Setting the value stands for the player's drag: it notifies the listener, which stores the
  // volume and passes it to the music.
  settings->musicSlider->setValue(0.75f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.75f);
  EXPECT_FLOAT_EQ(settings->MainMenuMusic->volume(), 0.75f);
  settings->MuteAudio();
  EXPECT_FALSE(manager->audioListener->enabled());
  EXPECT_FLOAT_EQ(manager->audioSource->volume(), 0);
  EXPECT_EQ(settings->MuteButton->image()->color(), Color::yellow());
  settings->LoudMusic();
  EXPECT_TRUE(manager->audioListener->enabled());
  EXPECT_FLOAT_EQ(manager->audioSource->volume(), 1);  // full volume, not the slider's 0.75
  EXPECT_FLOAT_EQ(settings->musicSlider->value(), 1);
  EXPECT_EQ(settings->LoudButton->image()->color(), Color::yellow());
  EXPECT_EQ(settings->MuteButton->image()->color(), Color::white());
  // One check covers both switches: neither the 0 of mute nor the 1 of loud has replaced the 0.75
  // stored by the slider.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.75f);
}

TEST_F(SettingsTest, WithoutASoundManagerTheSwitchesTouchOnlyThePanel) {
  Load(std::nullopt);
  GameObject::Destroy(&manager->gameObject());
  // Destruction takes effect at the end of a frame, so one must pass before the manager is really
  // gone. The fixture's manager pointer is not to be used after this.
  Frames(1);
  settings->MuteAudio();
  EXPECT_FLOAT_EQ(settings->musicSlider->value(), 0);
  settings->LoudMusic();
  EXPECT_FLOAT_EQ(settings->musicSlider->value(), 1);
}

}  // namespace
}  // namespace hunt::test
