// Audio sources: the play records, the playback clock on real time and
// pitch, loops against single plays and one-shots, pause and stop, and
// playing on activation.

#include <gtest/gtest.h>

#include "platform/engine/audio/Audio.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// The listener is there so that plays are recorded as not muted. Both objects belong to the
// engine, and source is a borrowed pointer.
class AudioSourceTest : public EngineTest {
 protected:
  AudioSourceTest() {
    GameObject::Create("Main Camera")->AddComponent<AudioListener>();
    source = GameObject::Create("Rifle")->AddComponent<AudioSource>();
  }

  // Returns copies in the order they were recorded, so later plays do not alter a list already
  // taken.
  std::vector<Json> AudioRecords() {
    std::vector<Json> out;
    for (const Json& r : engine().transcript().records())
      if (r["k"] == "audio") out.push_back(r);
    return out;
  }

  // Lasts 30 frames at pitch 1, the number the frame counts below are built on.
  AudioClip fire{"GunFire", 0.5f};
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysAreRecordedWithClipAndSourceFirst) {
  source->setClip(fire);
  source->setVolume(0.8f);
  source->Play();
  source->PlayOneShot(AudioClip("BoltStart", 0.3f), 0.5f);

  const std::vector<Json> records = AudioRecords();
  ASSERT_EQ(records.size(), 2u);
  const std::string line = Transcript::Line(records[0]);
  // Compares the written text and not single fields, which also fixes the order of the keys and
  // the short form 0.8 for a volume held as a float.
  EXPECT_NE(line.find(R"("k":"audio","clip":"GunFire","source":"Rifle","volume":0.8,"one_shot":false,)"
                      R"("muted":false})"),
            std::string::npos)
      << line;
  EXPECT_EQ(records[1]["clip"], "BoltStart");
  EXPECT_EQ(records[1]["volume"], 0.4);  // the source's volume times the scale
  EXPECT_EQ(records[1]["one_shot"], true);
}

TEST_F(AudioSourceTest, NothingToPlayOrAnInactiveSourceRecordsNothing) {
  source->Play();  // no clip: silently nothing
  source->PlayOneShot(AudioClip());
  source->setClip(fire);
  // The clip is set by now, so the refusals that follow come from the source being off and not
  // from a lack of something to play.
  source->setEnabled(false);
  source->Play();
  source->gameObject().SetActive(false);
  source->PlayOneShot(fire);
  EXPECT_TRUE(AudioRecords().empty());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(LogLines().size(), 3u);  // the missing one-shot clip, then the two refused plays
}

// A 0.5 s clip played between frames, at 60 frames per second.
struct Timing {
  const char* name;
  bool loop;
  bool oneShot;
  float pitch;
  float timeScale;
  // 30 frames divided by the size of the pitch: 15 at 2 or -2, and 60 at 0.5. The time scale has
  // no part in it.
  int framesPlaying;  // -1: still playing long after
};

class AudioTimingTest : public AudioSourceTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(AudioTimingTest, IsPlayingUntilTheLengthHasPassedInRealTimeTimesPitch) {
  const Timing& c = GetParam();
  source->setLoop(c.loop);
  source->setPitch(c.pitch);
  source->setClip(fire);
  Time::setTimeScale(c.timeScale);
  // Brings the play to a point between two frames, with the time scale already in force.
  Frames(1);
  if (c.oneShot) {
    source->PlayOneShot(fire);
  } else {
    source->Play();
  }
  if (c.framesPlaying < 0) {
    // 10 s, or twenty lengths of the clip.
    Frames(600);
    EXPECT_TRUE(source->isPlaying());
    return;
  }
  // Checks both sides of the end: still playing one frame short of the length, finished on the
  // next.
  Frames(c.framesPlaying - 1);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(engine().System<AudioSystem>().playingCount(), 0u);
}

// The two time scale rows keep 30 frames because the clock follows real time. In the last row the
// source is set to loop, yet the one-shot ends after its single length.
INSTANTIATE_TEST_SUITE_P(Cases, AudioTimingTest,
                         ::testing::Values(Timing{"Once", false, false, 1, 1, 30},
                                           Timing{"OneShot", false, true, 1, 1, 30},
                                           Timing{"DoublePitch", false, false, 2, 1, 15},
                                           Timing{"HalfPitch", false, false, 0.5f, 1, 60},
                                           Timing{"OneShotAtHalfPitch", false, true, 0.5f, 1, 60},
                                           Timing{"Backwards", false, false, -2, 1, 15},
                                           Timing{"TimeScaleZero", false, false, 1, 0, 30},
                                           Timing{"PauseTimeScale", false, false, 1, 0.0001f, 30},
                                           Timing{"Loop", true, false, 1, 1, -1},
                                           Timing{"OneShotIgnoresLoop", true, true, 1, 1, 30}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(AudioSourceTest, PauseHoldsTheClockAndStopEndsClipAndOneShots) {
  source->setClip(AudioClip("Music", 10));
  source->setLoop(true);
  source->Play();
  source->PlayOneShot(fire);
  // 6 frames at 60 a second are the 0.1 s checked here and again after the pause.
  Frames(6);
  EXPECT_NEAR(source->time(), 0.1f, 1e-5);

  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Longer than the one-shot's 0.5 s, so a clock that ran on through the pause would show in the
  // time checked below.
  Frames(60);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 1e-5);
  Frames(24);  // the one-shot has had its 0.5 s by now; the music goes on
  EXPECT_TRUE(source->isPlaying());

  // Gives Stop two things to end, the looping music and a new one-shot; the count of 0 covers
  // both.
  source->PlayOneShot(fire);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  EXPECT_EQ(engine().System<AudioSystem>().playingCount(), 0u);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClip) {
  source->setClip(fire);
  source->Play();
  Frames(20);
  source->Play();
  // Without the restart the clip would have ended at frame 30, and isPlaying would be false here.
  Frames(20);  // 40 frames after the first play, 20 after the second
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 20.0f / 60, 1e-5);
  EXPECT_EQ(AudioRecords().size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEachActivationAndDeactivationStops) {
  GameObject* music = GameObject::Create("Music");
  // Switched off before the source is added, so that playing on awake has to wait until the clip
  // is set.
  music->SetActive(false);
  auto* s = music->AddComponent<AudioSource>();
  s->setClip(AudioClip("Theme", 60));
  EXPECT_TRUE(s->playOnAwake());  // the default

  music->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  Frames(10);
  music->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  music->SetActive(true);
  EXPECT_EQ(s->time(), 0);  // from the start again
  // One record for each of the two activations; the deactivation between them adds none.
  EXPECT_EQ(AudioRecords().size(), 2u);

  s->setPlayOnAwake(false);
  // The theme is playing at this point. Switching the component off stops it, and with playOnAwake
  // cleared, switching it on again does not restart it.
  s->setEnabled(false);
  s->setEnabled(true);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesTheSystem) {
  source->setClip(fire);
  // A looping clip does not end by itself, so a count of 0 can come only from the source being
  // destroyed.
  source->setLoop(true);
  source->Play();
  Object::Destroy(&source->gameObject());
  Frames(2);
  EXPECT_EQ(engine().System<AudioSystem>().playingCount(), 0u);
}

TEST_F(AudioSourceTest, ACopyHasTheSettingsButNotThePlayback) {
  source->setClip(fire);
  source->setVolume(0.3f);
  source->setPitch(1.5f);
  source->setSpatialBlend(1);
  source->setLoop(true);
  // Otherwise the copy could start by itself on activation, and a silent copy would no longer show
  // that the playback was left behind.
  source->setPlayOnAwake(false);
  source->Play();
  auto* copy = Object::Instantiate(source->gameObject())->GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->clip(), fire);
  EXPECT_EQ(copy->volume(), 0.3f);
  EXPECT_EQ(copy->pitch(), 1.5f);
  EXPECT_EQ(copy->spatialBlend(), 1);
  EXPECT_TRUE(copy->loop());
}

TEST_F(AudioSourceTest, SettingsAreClampedAndNaNIsIgnored) {
  source->setVolume(2);
  EXPECT_EQ(source->volume(), 1);
  // NaN compares false with both limits, so a plain clamp would let it through. The setter keeps
  // the previous value instead, here the 1 that 2 was clamped to.
  source->setVolume(std::nanf(""));
  EXPECT_EQ(source->volume(), 1);
  source->setPitch(-5);
  EXPECT_EQ(source->pitch(), -3);
  source->setSpatialBlend(-1);
  EXPECT_EQ(source->spatialBlend(), 0);
}

}  // namespace
}  // namespace hunt::test
