// The listener: sound is heard only through an enabled listener at a master
// volume above 0; the master pause holds every source's clock.

#include <gtest/gtest.h>

#include "platform/engine/audio/Audio.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Enabled, Disabled and Inactive all create a listener; they differ in whether the component or
// its whole object is then switched off.
enum class Ears { None, Enabled, Disabled, Inactive };

struct Hearing {
  const char* name;
  Ears ears;
  float masterVolume;
  float sourceVolume;
  bool sourceMute;
  // The flag expected in the play's record, while sourceMute above is a setting that goes in.
  bool muted;
};

class AudioListenerTest : public EngineTest, public ::testing::WithParamInterface<Hearing> {
 protected:
  // Searches backwards for the newest audio record, skipping records of other kinds. Finding none
  // fails the test explicitly, because the false returned would otherwise satisfy the cases that
  // expect an audible play.
  bool LastPlayMuted() {
    const auto& records = engine().transcript().records();
    for (auto r = records.rbegin(); r != records.rend(); ++r)
      if ((*r)["k"] == "audio") return (*r)["muted"].get<bool>();
    ADD_FAILURE() << "no audio record";
    return false;
  }
};

TEST_P(AudioListenerTest, APlayIsMutedUnlessSomethingHearsIt) {
  const Hearing& c = GetParam();
  if (c.ears != Ears::None) {
    auto* listener = GameObject::Create("Main Camera")->AddComponent<AudioListener>();
    if (c.ears == Ears::Disabled) listener->setEnabled(false);
    if (c.ears == Ears::Inactive) listener->gameObject().SetActive(false);
  }
  // All that decides the flag is set before PlayOneShot, since that call writes the record.
  AudioListener::setVolume(c.masterVolume);
  auto* source = GameObject::Create("Menu")->AddComponent<AudioSource>();
  source->setVolume(c.sourceVolume);
  source->setMute(c.sourceMute);
  source->PlayOneShot(AudioClip("Click", 0.1f));
  EXPECT_EQ(LastPlayMuted(), c.muted);
  EXPECT_TRUE(source->isPlaying());  // heard or not, it plays its length
}

// Each row changes one input of "Heard", so a wrong flag points at one cause. QuietMaster marks
// the threshold: 0.1 is still heard, and only 0 mutes.
INSTANTIATE_TEST_SUITE_P(Cases, AudioListenerTest,
                         ::testing::Values(Hearing{"Heard", Ears::Enabled, 1, 1, false, false},
                                           Hearing{"NoListener", Ears::None, 1, 1, false, true},
                                           Hearing{"ListenerOff", Ears::Disabled, 1, 1, false, true},
                                           Hearing{"ListenerInactive", Ears::Inactive, 1, 1, false, true},
                                           Hearing{"MasterVolumeZero", Ears::Enabled, 0, 1, false, true},
                                           Hearing{"QuietMaster", Ears::Enabled, 0.1f, 1, false, false},
                                           Hearing{"SourceVolumeZero", Ears::Enabled, 1, 0, false, true},
                                           Hearing{"SourceMuted", Ears::Enabled, 1, 1, true, true}),
                         [](const auto& each) { return std::string(each.param.name); });

class AudioMasterTest : public EngineTest {};

TEST_F(AudioMasterTest, SwitchingTheListenerOffAndOnMutesAndUnmutes) {
  auto* listener = GameObject::Create("Main Camera")->AddComponent<AudioListener>();
  auto* source = GameObject::Create("Menu")->AddComponent<AudioSource>();
  const AudioClip click("Click", 0.1f);
  std::vector<bool> muted;
  auto play = [&] {
    source->PlayOneShot(click);
    // Takes the last record without checking its kind, which relies on the play just made having
    // written it.
    muted.push_back(engine().transcript().records().back()["muted"].get<bool>());
  };
  play();
  listener->setEnabled(false);
  play();
  listener->setEnabled(true);
  play();
  Object::Destroy(&listener->gameObject());
  // Lets the destruction go through before the last play, which then finds no listener.
  Frames(1);
  play();
  EXPECT_EQ(muted, (std::vector<bool>{false, true, false, true}));
}

// 0.5 s is 30 frames: 10 before the pause and 20 after it. The 600 frames between count for
// nothing, and the source still reports that it is playing, unlike after its own Pause.
TEST_F(AudioMasterTest, MasterPauseHoldsEveryClockUntilReleased) {
  GameObject::Create("Main Camera")->AddComponent<AudioListener>();
  auto* source = GameObject::Create("Menu")->AddComponent<AudioSource>();
  source->PlayOneShot(AudioClip("Whoosh", 0.5f));
  Frames(10);
  AudioListener::setPause(true);
  EXPECT_TRUE(AudioListener::pause());
  Frames(600);
  EXPECT_TRUE(source->isPlaying());
  AudioListener::setPause(false);
  Frames(19);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMasterTest, MasterVolumeIsClampedAndOutlivesListeners) {
  AudioListener::setVolume(3);
  EXPECT_EQ(AudioListener::volume(), 1);
  AudioListener::setVolume(-1);
  EXPECT_EQ(AudioListener::volume(), 0);
  // A new listener takes over the volume already set and does not bring it back to 1. Though
  // enabled, it leaves the system inaudible at 0.
  GameObject::Create("Main Camera")->AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_FALSE(engine().System<AudioSystem>().audible());
}

}  // namespace
}  // namespace hunt::test
