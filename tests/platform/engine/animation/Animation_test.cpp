// The clip player: play and cross-fade by layer, normalised time with speed
// and past the end, stop rewinding, freezing, wrap modes, queued clips.

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/animation/Animations.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Steps an Animation component through frames of 1/60 s and checks the time, weight and enabled
// flag of its clip states. Play and CrossFade choose which states run within a layer, frames then
// move their times and fades, and Stop rewinds. A clip's time is never wrapped or halted at its
// end, so callers can wait for a normalised time; wrap modes affect only the pose. Clip lengths
// are picked so that frame counts give round numbers, such as 30 frames for the 0.5 s Shoot.
class AnimationTest : public EngineTest {
 protected:
  AnimationTest() {
    anim = GameObject::Create("Rifle")->AddComponent<Animation>();
    anim->AddClip({"Idle", 1, WrapMode::Loop});
    anim->AddClip({"Shoot", 0.5f, WrapMode::Once});
    anim->AddClip({"Bolt", 1.2f, WrapMode::Once});
    anim->AddClip({"Reload", 2, WrapMode::Once});
    anim->setClip("Idle");
  }
  // Looking up an unknown name gives null, so this may be used only with names the component
  // holds.
  AnimationState& S(const char* name) { return *(*anim)[name]; }

  Animation* anim = nullptr;
};

TEST_F(AnimationTest, PlayGivesFullWeightAndStopsTheOthersOfItsLayer) {
  EXPECT_TRUE(anim->Play());  // the default clip
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  Frames(10);
  EXPECT_TRUE(anim->Play("Shoot"));
  EXPECT_TRUE(anim->IsPlaying("Shoot"));
  EXPECT_EQ(S("Shoot").weight, 1);
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_EQ(S("Idle").time, 0);
  EXPECT_EQ(S("Idle").weight, 0);

  // Moved off the layer the other clips share, so the next plays show that Play stops only its own
  // layer while StopAll reaches across layers.
  S("Reload").layer = 1;
  anim->Play("Reload");
  anim->Play("Bolt");
  EXPECT_TRUE(anim->IsPlaying("Reload"));  // another layer
  EXPECT_FALSE(anim->IsPlaying("Shoot"));
  anim->Play("Bolt", PlayMode::StopAll);
  EXPECT_FALSE(anim->IsPlaying("Reload"));

  EXPECT_FALSE(anim->Play("Walk"));
  EXPECT_TRUE(anim->IsPlaying("Bolt"));
  // Counted before the two lookups below, so the single line belongs to the failed Play, which
  // also left Bolt running.
  EXPECT_EQ(LogLines().size(), 1u);
  EXPECT_EQ((*anim)["Walk"], nullptr);
  EXPECT_EQ(anim->GetClip("Walk"), nullptr);
}

TEST_F(AnimationTest, PlayingAPlayingClipDoesNotRewindIt) {
  anim->Play("Bolt");
  Frames(30);
  anim->Play("Bolt");
  // 30 frames make 0.5 s; had the second Play rewound the clip, this would read 0.
  EXPECT_NEAR(S("Bolt").time, 0.5f, 1e-5);
}

TEST_F(AnimationTest, NormalizedTimeAdvancesWithSpeedAndKeepsCountingPastTheEnd) {
  S("Bolt").speed = 2;
  anim->Play("Bolt");
  Frames(18);  // 0.3 s at double speed: half of the 1.2 s clip
  EXPECT_NEAR(S("Bolt").normalizedTime(), 0.5f, 1e-5);
  Frames(18);
  EXPECT_NEAR(S("Bolt").normalizedTime(), 1.0f, 1e-5);
  Frames(36);
  EXPECT_NEAR(S("Bolt").normalizedTime(), 2.0f, 1e-5);
  // After 72 frames at double speed the clip's time is 2.4 s, twice its length, and a Once clip
  // still counts as playing. IsPlaying therefore cannot tell that a clip has finished;
  // normalizedTime can.
  EXPECT_TRUE(anim->IsPlaying("Bolt"));

  anim->Play("Idle");  // a loop counts on too
  Frames(150);
  EXPECT_NEAR(S("Idle").normalizedTime(), 2.5f, 1e-4);
  S("Idle").setNormalizedTime(0.25f);
  EXPECT_EQ(S("Idle").time, 0.25f);
}

class SlowFramesTest : public EngineTest {
 protected:
  static EngineOptions TwoFps() {
    EngineOptions options;
    options.fps = 2;  // frames of 0.5 s, capped to 1/3 s
    return options;
  }
  SlowFramesTest() : EngineTest(TwoFps()) {}
};

TEST_F(SlowFramesTest, LongFramesCannotSkipANormalizedTimeCheck) {
  auto* a = GameObject::Create("Rifle")->AddComponent<Animation>();
  a->AddClip({"Bolt", 0.5f, WrapMode::Once});
  a->Play("Bolt");
  Frames(1);
  EXPECT_LT((*a)["Bolt"]->normalizedTime(), 0.9f);
  // The two frames give 0.67 and then 1.33. A clip that rewound at its end would go from 0.67 back
  // to 0, and code waiting for more than 0.9 would wait forever.
  Frames(1);  // from 0.67 straight past the end: still playing, still above 0.9
  EXPECT_GT((*a)["Bolt"]->normalizedTime(), 0.9f);
  EXPECT_TRUE(a->IsPlaying("Bolt"));
}

TEST_F(AnimationTest, CrossFadeFadesTheOthersOutAndStopsThemOnceFaded) {
  anim->Play("Idle");
  Frames(6);
  anim->CrossFade("Bolt", 0.5f);
  EXPECT_TRUE(anim->IsPlaying("Bolt"));
  // CrossFade only sets the fade up; weights start to move with the next frame.
  EXPECT_EQ(S("Bolt").weight, 0);
  EXPECT_EQ(S("Idle").weight, 1);

  Frames(15);
  // 15 frames are 0.25 s, half of the 0.5 s fade.
  EXPECT_NEAR(S("Bolt").weight, 0.5f, 1e-4);
  EXPECT_NEAR(S("Idle").weight, 0.5f, 1e-4);
  EXPECT_NEAR(S("Idle").time, 21.0f / 60, 1e-5);  // still running while it fades
  EXPECT_TRUE(anim->IsPlaying("Idle"));

  Frames(15);
  EXPECT_NEAR(S("Bolt").weight, 1, 1e-6);
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_EQ(S("Idle").time, 0);
  EXPECT_NEAR(S("Bolt").normalizedTime(), 0.5f / 1.2f, 1e-5);
}

TEST_F(AnimationTest, CrossFadingAgainEveryFrameStillEndsWithinTheFade) {
  anim->Play("Idle");
  for (int i = 0; i < 30; ++i) {
    // A repeated call must carry on the running fade. If each one spread the remaining gap over a
    // fresh 0.5 s, a thirtieth would close per frame and the weight would reach only about 0.64
    // after 30 frames.
    anim->CrossFade("Bolt", 0.5f);
    Frames(1);
  }
  EXPECT_NEAR(S("Bolt").weight, 1, 1e-6);
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_NEAR(S("Bolt").time, 0.5f, 1e-5);  // fading in did not restart it
}

TEST_F(AnimationTest, CrossFadeRespectsLayersAndAZeroFadeIsAPlay) {
  S("Reload").layer = 1;
  anim->Play("Reload");
  anim->Play("Idle");
  anim->CrossFade("Bolt", 0.2f);
  Frames(12);
  EXPECT_TRUE(anim->IsPlaying("Reload"));
  EXPECT_FALSE(anim->IsPlaying("Idle"));

  // With StopAll the fade takes in Reload on layer 1 too, which the plain cross-fade above left
  // running.
  anim->CrossFade("Shoot", 0.2f, PlayMode::StopAll);
  Frames(12);
  EXPECT_FALSE(anim->IsPlaying("Reload"));
  EXPECT_FALSE(anim->IsPlaying("Bolt"));

  anim->CrossFade("Idle", 0);
  // No frame has run since the call, so a zero fade takes effect at once.
  EXPECT_EQ(S("Idle").weight, 1);
  EXPECT_FALSE(anim->IsPlaying("Shoot"));
}

TEST_F(AnimationTest, StopRewinds) {
  anim->Play("Bolt");
  Frames(30);
  anim->Stop("Bolt");
  EXPECT_FALSE(anim->IsPlaying("Bolt"));
  EXPECT_EQ(S("Bolt").time, 0);
  EXPECT_EQ(S("Bolt").normalizedTime(), 0);
  anim->Play("Bolt");
  Frames(1);
  // One frame's worth, not 31: playing after a stop begins from the start.
  EXPECT_NEAR(S("Bolt").time, 1.0f / 60, 1e-6);

  S("Reload").layer = 1;
  anim->Play("Reload");
  // Without a name, Stop covers both layers, Bolt on one and Reload on the other.
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(S("Bolt").time, 0);
}

struct Freeze {
  // Becomes the suffix of the test's name, so GoogleTest needs it unique and made of letters,
  // digits or underscores.
  const char* name;
  std::function<void(Animation&)> freeze;
  std::function<void(Animation&)> thaw;
};

class AnimationFreezeTest : public AnimationTest, public ::testing::WithParamInterface<Freeze> {};

TEST_P(AnimationFreezeTest, NothingMovesWhileFrozen) {
  // Activation plays the default clip when this is on; thawing the inactive case would then start
  // Idle and could stop the half-faded Bolt.
  anim->setPlayAutomatically(false);
  anim->Play("Idle");
  Frames(6);
  anim->CrossFade("Bolt", 0.5f);
  Frames(6);
  // Taken mid-fade, 6 frames into 30, so that a moving weight would show as well as a moving time.
  const float idle = S("Idle").time, bolt = S("Bolt").time, weight = S("Bolt").weight;
  GetParam().freeze(*anim);
  // Longer than the 24 frames the fade has left, so a fade that kept running would have finished
  // and stopped Idle.
  Frames(60);
  EXPECT_EQ(S("Idle").time, idle);
  EXPECT_EQ(S("Bolt").time, bolt);
  EXPECT_EQ(S("Bolt").weight, weight);
  GetParam().thaw(*anim);
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  EXPECT_TRUE(anim->IsPlaying("Bolt"));
  Frames(1);
  EXPECT_GT(S("Idle").time, idle);
  EXPECT_GT(S("Bolt").weight, weight);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationFreezeTest,
                         ::testing::Values(Freeze{"TimeScaleZero", [](Animation&) { Time::setTimeScale(0); },
                                                  [](Animation&) { Time::setTimeScale(1); }},
                                           Freeze{"Disabled", [](Animation& a) { a.setEnabled(false); },
                                                  [](Animation& a) { a.setEnabled(true); }},
                                           Freeze{"Inactive",
                                                  [](Animation& a) { a.gameObject().SetActive(false); },
                                                  [](Animation& a) { a.gameObject().SetActive(true); }}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(AnimationTest, WrapModesOnlyChangeThePose) {
  struct Case {
    WrapMode mode;
    float time;
    float pose;
  };
  // The clip is 1 s long, so time and normalised time are equal. At 1.25, Once falls back to pose
  // 0, ClampForever holds 1, Loop gives 0.25 and PingPong runs backwards to 0.75; a negative time
  // in a loop counts back from the end.
  const Case cases[] = {
      {WrapMode::Once, 0.25f, 0.25f},     {WrapMode::Once, 1.25f, 0},      {WrapMode::ClampForever, 1.25f, 1},
      {WrapMode::Loop, 1.25f, 0.25f},     {WrapMode::Loop, 2.75f, 0.75f},  {WrapMode::PingPong, 1.25f, 0.75f},
      {WrapMode::PingPong, 2.25f, 0.25f}, {WrapMode::Loop, -0.25f, 0.75f},
  };
  anim->AddClip({"Sway", 1, WrapMode::Once});
  AnimationState& s = S("Sway");
  anim->Play("Sway");
  for (const Case& c : cases) {
    s.wrapMode = c.mode;
    s.time = c.time;
    EXPECT_NEAR(s.poseTime(), c.pose, 1e-5) << static_cast<int>(c.mode) << " at " << c.time;
    EXPECT_EQ(s.normalizedTime(), c.time);
    EXPECT_TRUE(s.enabled);
  }
}

TEST_F(AnimationTest, PlayQueuedWaitsForTheOnceClipsOfItsLayerToComplete) {
  anim->Play("Shoot");
  anim->PlayQueued("Idle");
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  // Shoot lasts 30 frames, so the queued clip must still wait at 29 and start on the next one,
  // stopping Shoot as a Play would.
  Frames(29);
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  Frames(1);
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  EXPECT_FALSE(anim->IsPlaying("Shoot"));

  anim->PlayQueued("Bolt");  // behind a loop: never
  Frames(120);
  EXPECT_FALSE(anim->IsPlaying("Bolt"));
  anim->Stop();
  anim->PlayQueued("Bolt");  // nothing plays: at once
  EXPECT_TRUE(anim->IsPlaying("Bolt"));
}

TEST_F(AnimationTest, PlaysTheDefaultClipOnActivationAndACopyStartsStopped) {
  GameObject* deer = GameObject::Create("Deer");
  // Inactive while it is set up, so the default clip is already in place when activation looks for
  // it.
  deer->SetActive(false);
  auto* a = deer->AddComponent<Animation>();
  a->setClip(AnimationClip{"Run", 0.8f, WrapMode::Loop});  // added as it is not held yet
  EXPECT_EQ(a->GetClipCount(), 1);
  deer->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("Run"));

  // Keeps the copy from starting Run by itself, leaving only the question of whether the
  // original's running state is copied. The 5 frames give the original a time above 0, so the
  // copy's 0 means something.
  a->setPlayAutomatically(false);
  Frames(5);
  auto* copy = Object::Instantiate(*deer)->GetComponent<Animation>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetClipCount(), 1);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ((*copy)["Run"]->time, 0);
  ASSERT_NE(copy->clip(), nullptr);
  EXPECT_EQ(copy->clip()->name, "Run");
}

TEST_F(AnimationTest, AddingAClipUnderAHeldNameReplacesItsClip) {
  anim->Play("Bolt");
  AnimationState* before = (*anim)["Bolt"];
  anim->AddClip({"BoltSlow", 2.4f, WrapMode::ClampForever}, "Bolt");
  // The state object stays the same, so pointers that callers hold remain valid, while length and
  // wrap mode come from the new clip. The held name is the key, not the clip's own name, which is
  // why the count stays at 4.
  EXPECT_EQ((*anim)["Bolt"], before);
  EXPECT_EQ(before->length(), 2.4f);
  EXPECT_EQ(before->wrapMode, WrapMode::ClampForever);
  EXPECT_EQ(before->clip().name, "BoltSlow");
  EXPECT_EQ(anim->GetClipCount(), 4);
}

}  // namespace
}  // namespace hunt::test
