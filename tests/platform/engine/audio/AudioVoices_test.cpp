// What an audio device is told to mix: the clips playing now, each at the
// loudness the settings give it, and nothing that is not heard.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/audio/Audio.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Runs one script against a music source for each row of settings: start a looped clip and a
// one-shot, step six frames, then ask AudioSystem for its voices. The gains in a row are the whole
// expectation: their count is the number of voices, and an empty list means silence. The looped
// clip's gain is master times source and the one-shot's is that times shotScale, so "Scaled" gives
// 0.5 * 0.8 = 0.4 and then 0.4 * 0.5 = 0.2.
struct Loudness {
  const char* name;
  float master, source, shotScale;
  bool mute, listener, paused;
  std::vector<float> gains;  // of the looped clip, then the one-shot
};

class AudioVoicesTest : public EngineTest, public ::testing::WithParamInterface<Loudness> {};

TEST_P(AudioVoicesTest, EachPlayingClipAtItsLoudness) {
  const Loudness& c = GetParam();
  if (c.listener) GameObject::Create("Main Camera")->AddComponent<AudioListener>();
  AudioListener::setVolume(c.master);
  auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
  source->setPlayOnAwake(false);
  source->setVolume(c.source);
  source->setMute(c.mute);
  source->setLoop(true);
  // The click lasts 0.5 s, so it is still sounding when the voices are read at 0.1 s.
  const AudioClip music("music", 4), click("click", 0.5f);
  source->setClip(music);
  source->Play();
  source->PlayOneShot(click, c.shotScale);
  Frames(6);  // a tenth of a second on
  // Pausing comes after the frames, so both clips are already under way and the pause has to
  // silence running voices.
  AudioListener::setPause(c.paused);
  std::vector<AudioVoice> voices;
  engine().System<AudioSystem>().Voices(voices);
  // A wrong count ends the test here, because the loop below indexes gains by voice.
  ASSERT_EQ(voices.size(), c.gains.size());
  for (size_t i = 0; i < voices.size(); ++i) {
    EXPECT_FLOAT_EQ(voices[i].gain, c.gains[i]) << i;
    EXPECT_NEAR(voices[i].position, 0.1, 1e-6);
  }
  if (!voices.empty()) {
    EXPECT_TRUE(*voices[0].clip == music && voices[0].loop);
    EXPECT_TRUE(*voices[1].clip == click && !voices[1].loop);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, AudioVoicesTest,
                         ::testing::Values(Loudness{"Full", 1, 1, 1, false, true, false, {1, 1}},
                                           Loudness{
                                               "Scaled", 0.5f, 0.8f, 0.5f, false, true, false, {0.4f, 0.2f}},
                                           Loudness{"Muted", 1, 1, 1, true, true, false, {}},
                                           Loudness{"NoListener", 1, 1, 1, false, false, false, {}},
                                           Loudness{"MasterSilent", 0, 1, 1, false, true, false, {}},
                                           Loudness{"Paused", 1, 1, 1, false, true, true, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace hunt::test
