// The game's gunshot through a real SDL audio device (its disk driver, so no
// sound card is needed): heard for the clip's length, silent when muted.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "content/Sounds.hpp"
#include "platform/engine/audio/Audio.hpp"
#include "platform/sound/AudioOutput.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

struct Heard {
  size_t samples = 0;  // everything the device wrote
  double first = -1;   // seconds of the first and last audible sample
  double last = -1;
};

class SoundOutputTest : public EngineTest {
 protected:
  // Plays the gunshot as the rifle does, runs 1.5 s of frames through the
  // device, and reads back what the device wrote.
  Heard PlayGunshot(bool mute) {
    const std::string file = testing::TempDir() + "hunt_sound_" + std::to_string(::getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    GameObject::Create("Main Camera")->AddComponent<AudioListener>();
    auto* gun = GameObject::Create("Gun")->AddComponent<AudioSource>();
    gun->setPlayOnAwake(false);
    gun->setMute(mute);
    int rate = 0;
    {
      std::string error;
      const std::unique_ptr<AudioOutput> output = AudioOutput::Open(content::BuildSoundBank(), error);
      if (!output) {
        ADD_FAILURE() << error;
        return {};
      }
      EXPECT_EQ(output->driver(), "disk");
      rate = 48000;
      gun->PlayOneShot(content::Clips().rifleFire);
      for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        output->Update(engine());
      }
      for (int wait = 0; wait < 500 && output->queuedSeconds() > 0; ++wait) SDL_Delay(10);
      SDL_Delay(100);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    std::remove(file.c_str());
    Heard heard;
    heard.samples = samples.size();
    for (size_t i = 0; i < samples.size(); ++i) {
      if (std::fabs(samples[i]) < 1e-3f) continue;
      if (heard.first < 0) heard.first = static_cast<double>(i) / rate;
      heard.last = static_cast<double>(i) / rate;
    }
    return heard;
  }
};

TEST_F(SoundOutputTest, TheGunshotIsHeardForItsLength) {
  const Heard heard = PlayGunshot(false);
  ASSERT_GE(heard.first, 0) << "silence in " << heard.samples << " samples";
  // The clip's length, give or take the frame it started in and its faded tail.
  EXPECT_NEAR(heard.last - heard.first, content::Clips().rifleFire.length(), 0.1);
}

TEST_F(SoundOutputTest, AMutedGunshotIsSilence) {
  const Heard heard = PlayGunshot(true);
  EXPECT_GT(heard.samples, 48000u) << "the device wrote too little to tell";
  EXPECT_LT(heard.first, 0) << "sound at " << heard.first << " s";
}

}  // namespace
}  // namespace hunt::test
