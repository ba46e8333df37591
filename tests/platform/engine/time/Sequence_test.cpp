// Timed sequences: waits in scaled and real time under the game's time
// scales, ordering, nesting, and stopping.

#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Each sequence appends to events as it runs, so a test can compare the exact order of steps, and
// how far a body got, with a list.
class Host : public Behaviour {
 public:
  std::vector<std::string> events;
  // The clock values stored here are not negative, so -1 stands for "not resumed yet".
  double resumedAtReal = -1;

  Sequence Scaled(float seconds) {
    events.push_back("begin");
    co_await WaitForSeconds(seconds);
    // Real time is recorded for scaled waits too, since the tests measure how long a wait lasts
    // outside the game's time scale.
    resumedAtReal = Time::unscaledTime();
    events.push_back("end");
  }
  Sequence Real(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    resumedAtReal = Time::unscaledTime();
    events.push_back("end");
  }
  Sequence Zero() {
    events.push_back("frame " + ToString(Time::frameCount()));
    co_await WaitForSeconds(0);
    events.push_back("frame " + ToString(Time::frameCount()));
  }
  // The name is taken by value: the coroutine keeps its own copy across the wait and doesn't
  // depend on the caller's string.
  Sequence Child(std::string name, float seconds) {
    events.push_back(name + " begin");
    co_await WaitForSeconds(seconds);
    events.push_back(name + " end");
  }
  // Without a wait, co_return is what makes this a coroutine; it ends during its first run.
  Sequence Instant() {
    events.push_back("instant");
    co_return;
  }
  Sequence Parent() {
    co_await Child("a", 0.5f);
    events.push_back("after a");
    co_await Instant();
    events.push_back("after instant");
  }
  // The pointer is read at each check, so the flag has to outlive the sequence.
  Sequence Until(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    events.push_back("until");
  }
  // The wait comes before the tick, so the number of events equals the number of frames it was
  // resumed in.
  Sequence Forever() {
    for (;;) {
      co_await NextFrame();
      events.push_back("tick");
    }
  }
  Sequence DeactivateSelf() {
    co_await NextFrame();
    // Deactivation stops the object's sequences while this one is still executing, so the body
    // can't be torn down until it suspends again.
    gameObject().SetActive(false);
    events.push_back("still running until the next wait");
    co_await NextFrame();
    events.push_back("never");
  }
  Sequence Throws() {
    // The wait moves the throw into a later frame, out of the StartCoroutine call.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

class SequenceTest : public EngineTest {
 protected:
  // The host is created on first use, so a test can set the time scale or run frames beforehand.
  // The pointer isn't cleared when the object is destroyed, so host() must not be used after that.
  Host* host() {
    if (!host_) host_ = GameObject::Create("Host")->AddComponent<Host>();
    return host_;
  }
  Host* host_ = nullptr;
};

// For a scaled wait the expected real time is waitSeconds divided by timeScale; for a real wait it
// is waitSeconds itself.
struct ScaleCase {
  float timeScale;
  float waitSeconds;
  bool real;
  double expectedRealSeconds;
};

class SequenceScaleTest : public SequenceTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(SequenceScaleTest, WaitEndsOnTheFirstFrameAtOrPastItsTarget) {
  const ScaleCase c = GetParam();
  Time::setTimeScale(c.timeScale);
  Frames(1);  // the scale applies from the next frame's clock
  const double start = Time::unscaledTime();
  host()->StartCoroutine(c.real ? host()->Real(c.waitSeconds) : host()->Scaled(c.waitSeconds));
  const double frame = 1.0 / 60.0;
  // Stops two frames short of the target, where the wait must still be pending. The three frames
  // below then go one past it, which leaves room for a resume on the first frame at or after the
  // target.
  engine().RunSeconds(c.expectedRealSeconds - 2 * frame);
  EXPECT_EQ(host()->resumedAtReal, -1) << "resumed early";
  engine().RunSeconds(3 * frame);
  ASSERT_GE(host()->resumedAtReal, 0) << "did not resume";
  // One frame of lateness is allowed, plus one percent of a frame for rounding in the clocks.
  EXPECT_NEAR(host()->resumedAtReal - start, c.expectedRealSeconds, frame * 1.01);
}

// 0.001 s at scale 0.00001 takes 100 real seconds: 6000 frames of about 1.7e-7 scaled seconds each
// have to add up without being lost. Scale 0 appears with a real wait only, since the division has
// no result there.
INSTANTIATE_TEST_SUITE_P(TimeScales, SequenceScaleTest,
                         ::testing::Values(ScaleCase{1, 1, false, 1}, ScaleCase{0.1f, 1, false, 10},
                                           ScaleCase{0.0001f, 0.01f, false, 100},
                                           ScaleCase{0.00001f, 0.001f, false, 100}, ScaleCase{1, 1, true, 1},
                                           ScaleCase{0.1f, 1, true, 1}, ScaleCase{0.0001f, 1, true, 1},
                                           ScaleCase{0.00001f, 1, true, 1}, ScaleCase{0, 1, true, 1}),
                         [](const ::testing::TestParamInfo<ScaleCase>& each) {
                           return std::string(each.param.real ? "Real" : "Scaled") + "_" +
                                  ToString(each.index);
                         });

TEST_F(SequenceTest, ScaledWaitNeverEndsAtTimeScaleZero) {
  Time::setTimeScale(0);
  Frames(1);
  host()->StartCoroutine(host()->Scaled(0.001f));
  engine().RunSeconds(30);
  EXPECT_EQ(host()->events, (std::vector<std::string>{"begin"}));
}

TEST_F(SequenceTest, BodyRunsAtOnceAndAZeroWaitResumesOnALaterFrame) {
  Frames(1);
  host()->StartCoroutine(host()->Zero());
  // No frame has run since the start, so the first event shows that the body began inside
  // StartCoroutine.
  ASSERT_EQ(host()->events.size(), 1u);
  Frames(1);
  EXPECT_EQ(host()->events, (std::vector<std::string>{"frame 1", "frame 2"}));
}

TEST_F(SequenceTest, AwaitingASequenceWaitsForItsEnd) {
  host()->StartCoroutine(host()->Parent());
  engine().RunSeconds(0.45);  // 27 frames
  EXPECT_EQ(host()->events, (std::vector<std::string>{"a begin"}));
  Frames(3);  // frame 30 reaches 0.5 s: the parent resumes in the same phase
  // "instant" is already there because the child ran as soon as it was awaited, but its parent has
  // not resumed yet.
  EXPECT_EQ(host()->events, (std::vector<std::string>{"a begin", "a end", "after a", "instant"}));
  Frames(1);  // a child that ended at once resumes its parent on the next frame
  EXPECT_EQ(host()->events.back(), "after instant");
}

TEST_F(SequenceTest, WaitUntilChecksOncePerFrame) {
  bool flag = false;
  host()->StartCoroutine(host()->Until(&flag));
  Frames(3);
  EXPECT_TRUE(host()->events.empty());
  // Changed between frames, so nothing happens until the next frame's check.
  flag = true;
  Frames(1);
  EXPECT_EQ(host()->events, (std::vector<std::string>{"until"}));
}

TEST_F(SequenceTest, DeactivationStopsSequencesButDisablingDoesNot) {
  host()->StartCoroutine(host()->Forever());
  Frames(2);
  host()->setEnabled(false);
  Frames(2);
  // Two ticks while enabled and two while disabled: the sequence depends on the object being
  // active, not on the component being enabled.
  EXPECT_EQ(host()->events.size(), 4u);
  host()->gameObject().SetActive(false);
  // Reactivating doesn't bring the stopped sequence back: the count stays at 4 and the scheduler
  // holds nothing.
  host()->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(host()->events.size(), 4u);
  EXPECT_EQ(engine().scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, StopByHandleAndByDestruction) {
  CoroutineHandle h = host()->StartCoroutine(host()->Forever());
  Frames(1);
  host()->StopCoroutine(h);
  Frames(2);
  EXPECT_EQ(host()->events.size(), 1u);

  host()->StartCoroutine(host()->Forever());
  // After this the host is no longer touched; the scheduler alone is asked whether the sequence
  // has gone.
  Object::Destroy(&host()->gameObject());
  Frames(2);
  EXPECT_EQ(engine().scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  host()->StartCoroutine(host()->DeactivateSelf());
  // The first frame resumes the body, which deactivates the object and runs on to its second wait.
  // The other two frames would expose a wrong resume by logging "never".
  Frames(3);
  EXPECT_EQ(host()->events, (std::vector<std::string>{"still running until the next wait"}));
  EXPECT_EQ(engine().scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectLogsAndRunsNothing) {
  host()->gameObject().SetActive(false);
  // Scaled is called here as an argument, yet events stays empty: the call only creates the
  // sequence, and its body waits for a successful start.
  CoroutineHandle h = host()->StartCoroutine(host()->Scaled(1));
  EXPECT_FALSE(h);
  EXPECT_TRUE(host()->events.empty());
  EXPECT_EQ(LogLines().back(), "Coroutine couldn't be started because the game object 'Host' is inactive!");
}

TEST_F(SequenceTest, AnExceptionEndsOnlyThatSequence) {
  // Started first, so it throws before the other sequence gets its turn in that frame. Three ticks
  // in three frames show that the turn wasn't lost.
  host()->StartCoroutine(host()->Throws());
  host()->StartCoroutine(host()->Forever());
  Frames(3);
  EXPECT_EQ(LogLines().back(), "Exception in a sequence: boom");
  EXPECT_EQ(host()->events.size(), 3u);
}

TEST_F(SequenceTest, AsyncOperationCanBeAwaited) {
  // The order of registration gives the scene indexes: First is 0, loaded at once, and Second is
  // 1, loaded by the sequence.
  registry().Add("First", [](Scene) {});
  registry().Add("Second", [](Scene) {});
  engine().LoadFirstScene(0);
  struct Loader : Behaviour {
    bool done = false;
    Sequence Run() {
      // Additive keeps the first scene loaded, hence the count of 2 at the end.
      co_await SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
      done = true;
    }
  };
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  loader->StartCoroutine(loader->Run());
  Frames(3);
  EXPECT_TRUE(loader->done);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
}

}  // namespace
}  // namespace hunt::test
