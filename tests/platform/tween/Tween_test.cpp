// Tween timing and lifecycle: loops of each kind, delays, when start values
// are read, scaled against unscaled time, callbacks, kills, destroyed
// targets, and tweens that share a property or change each other.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tween/TweenSystem.hpp"
#include "platform/tween/Tweens.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Frames of the default virtual clock: 60 per second.
constexpr int kSecond = 60;

class TweenTest : public EngineTest {
 protected:
  float value = 0;
  std::vector<std::string> events;

  // A linear tween of `value` (of `target` when given), so that its values are
  // easy to work out.
  Tween Float(float end, float duration, float* target = nullptr) {
    float* v = target ? target : &value;
    return Tween::To([v] { return *v; }, [v](float x) { *v = x; }, end, duration).SetEase(Ease::Linear);
  }
  // A callback that notes "<what>@<frame>".
  std::function<void()> Note(std::string what) {
    return [this, what = std::move(what)] { events.push_back(what + "@" + ToString(Time::frameCount())); };
  }
};

struct LoopCase {
  LoopType type;
  int loops;
  float quarter;      // a quarter into the first cycle
  float boundary;     // the end of the first cycle: the second begins
  float nextQuarter;  // a quarter into the second cycle
  float end;          // after the last cycle
};

TEST_F(TweenTest, LoopsOfEachKind) {
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 2.5f, 0, 2.5f, 10},
      {LoopType::Yoyo, 2, 2.5f, 10, 7.5f, 0},
      {LoopType::Yoyo, 3, 2.5f, 10, 7.5f, 10},
      {LoopType::Incremental, 3, 2.5f, 10, 12.5f, 30},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(std::string(LoopTypes::Name(c.type)) + " x" + ToString(c.loops));
    value = 0;
    events.clear();
    const int made = Time::frameCount();
    Tween t = Float(10, 1).SetLoops(c.loops, c.type).OnComplete(Note("complete"));
    auto at = [&](int frame) {
      Frames(made + frame - Time::frameCount());
      return value;
    };
    EXPECT_NEAR(at(kSecond / 4), c.quarter, 1e-4f);
    EXPECT_NEAR(at(kSecond), c.boundary, 1e-4f);
    EXPECT_NEAR(at(kSecond + kSecond / 4), c.nextQuarter, 1e-4f);
    at(c.loops * kSecond - 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(at(c.loops * kSecond), c.end);  // exactly
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"complete@" + ToString(made + c.loops * kSecond)});
    EXPECT_EQ(at(c.loops * kSecond + 30), c.end);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Tween t = Float(10, 1).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("complete"));
  Frames(10 * kSecond + kSecond / 2);  // half way through the eleventh cycle, a forward one
  EXPECT_NEAR(value, 5, 1e-3f);
  Frames(kSecond / 4);  // the twelfth runs backwards
  EXPECT_NEAR(value, 7.5f, 1e-3f);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, DelayComesBeforeTheFirstCycleOnly) {
  Tween t = Float(10, 1).SetDelay(0.5f).SetLoops(2).OnStart(Note("start")).OnComplete(Note("complete"));
  Frames(kSecond / 2 - 1);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(t.IsPlaying());  // waiting out the delay counts as playing
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"start@30"});
  Frames(kSecond / 2);
  EXPECT_NEAR(value, 5, 1e-4f);
  Frames(kSecond / 2);
  EXPECT_NEAR(value, 0, 1e-4f);  // the second cycle follows at once
  Frames(kSecond - 1);
  EXPECT_TRUE(t.IsActive());
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"start@30", "complete@150"}));
}

TEST_F(TweenTest, StartValuesAreReadWhenTheTweenStarts) {
  float relative = 0;
  Float(10, 1).SetDelay(0.5f);
  Float(10, 1, &relative).SetDelay(0.5f).SetRelative();
  Frames(kSecond / 4);
  value = 4;  // moved by someone else during the delay
  relative = 4;
  Frames(kSecond / 4 + kSecond / 2);
  EXPECT_NEAR(value, 7, 1e-4f);     // from 4 half way to 10
  EXPECT_NEAR(relative, 9, 1e-4f);  // from 4 half way to 4 + 10
  Frames(kSecond / 2);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(relative, 14);
}

struct ClockCase {
  float timeScale;
  bool unscaled;
  int framesToFinish;  // 0: it never moves
};

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
  const ClockCase cases[] = {
      {1, false, kSecond}, {0.5f, false, 2 * kSecond}, {0, false, 0},
      {0, true, kSecond},  {0.5f, true, kSecond},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(ToString(c.timeScale) + (c.unscaled ? " unscaled" : " scaled"));
    Time::setTimeScale(c.timeScale);
    value = 0;
    events.clear();
    Tween t = Float(10, 1).SetUpdate(c.unscaled).OnStart(Note("start"));
    if (c.framesToFinish == 0) {
      Frames(3 * kSecond);
      EXPECT_EQ(value, 0);
      EXPECT_TRUE(events.empty());  // not even started: no time has passed for it
      EXPECT_TRUE(t.IsPlaying());
      t.Kill();
      continue;
    }
    Frames(c.framesToFinish - 1);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 10);
  }
}

TEST_F(TweenTest, CallbacksComeInOrderAndOnlyForTweensThatEnd) {
  int updates = 0;
  float other = 0;
  Float(10, 1).OnStart(Note("start")).OnUpdate([&] { ++updates; }).OnComplete(Note("complete"));
  Tween killed = Float(10, 1, &other).OnStart(Note("killed start")).OnComplete(Note("killed complete"));
  Frames(kSecond / 2);
  killed.Kill();
  EXPECT_FALSE(killed);
  Frames(kSecond);
  EXPECT_EQ(updates, kSecond);
  EXPECT_EQ(events, (std::vector<std::string>{"start@1", "killed start@1", "complete@60"}));
}

TEST_F(TweenTest, KillLeavesThePropertyWhereItIsAndKillCompletingJumpsToTheEnd) {
  float completed = 0, endless = 0, delayed = 0;
  Tween plain = Float(10, 2).OnComplete(Note("plain"));
  Tween toEnd = Float(10, 2, &completed).OnComplete(Note("completed"));
  Tween forever = Float(10, 1, &endless).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("endless"));
  Tween later = Float(10, 1, &delayed).SetDelay(5).OnStart(Note("delayed start")).OnComplete(Note("delayed"));
  Frames(kSecond + kSecond / 2);
  plain.Kill();
  toEnd.Kill(true);
  forever.Kill(true);
  later.Kill(true);
  EXPECT_NEAR(value, 7.5f, 1e-4f);
  Frames(kSecond);
  EXPECT_NEAR(value, 7.5f, 1e-4f);
  EXPECT_EQ(completed, 10);
  EXPECT_EQ(endless, 0);  // the end of its current cycle, a backward one; no completion
  EXPECT_EQ(delayed, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"completed@90", "delayed start@90", "delayed@90"}));
  for (const Tween& t : {plain, toEnd, forever, later}) EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTargetsTweens) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  float a2 = 0, b1 = 0;
  Float(10, 1).SetTarget(*a);
  Float(10, 1, &a2).SetTarget(*a).OnComplete(Note("a2"));
  Float(10, 1, &b1).SetTarget(*b);
  Frames(kSecond / 2);
  EXPECT_TRUE(Tweens::IsTweening(*a));
  EXPECT_EQ(Tweens::Kill(*a), 2);
  EXPECT_FALSE(Tweens::IsTweening(*a));
  EXPECT_TRUE(Tweens::IsTweening(*b));
  Frames(kSecond / 4);
  EXPECT_NEAR(value, 5, 1e-4f);
  EXPECT_NEAR(a2, 5, 1e-4f);
  EXPECT_NEAR(b1, 7.5f, 1e-4f);
  EXPECT_EQ(Tweens::Kill(*b, true), 1);
  EXPECT_EQ(b1, 10);
  EXPECT_EQ(Tweens::Kill(*a), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenQuietly) {
  GameObject* o = GameObject::Create("Mover");
  int updates = 0;
  // The setter writes through a pointer into the object: the sanitizer build
  // catches any write after it is gone.
  Transform* t = &o->transform();
  Tween move = Tweens::Move(*t, {10, 0, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete(Note("complete"));
  Tween plain = Float(10, 1).SetTarget(*o).OnUpdate([&] { ++updates; });
  Frames(10);
  Object::Destroy(o);
  Frames(1);  // still alive during this frame
  EXPECT_EQ(updates, 22);
  Frames(kSecond);
  EXPECT_EQ(updates, 22);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(plain.IsActive());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(engine().System<TweenSystem>().activeCount(), 0);
  move.Kill(true);  // a stale handle is harmless
}

TEST_F(TweenTest, OfTwoTweensOnOnePropertyTheLaterWins) {
  Float(10, 2);   // made first: written first each frame
  Float(-10, 1);  // made later: its value is the one left
  Frames(kSecond / 2);
  // The later one started from what the earlier one wrote in the same frame.
  const float itsStart = 10.0f / (2 * kSecond);
  EXPECT_NEAR(value, itsStart + (-10 - itsStart) * 0.5f, 1e-4f);
  Frames(kSecond / 2);
  EXPECT_EQ(value, -10);
  Frames(1);  // the later one is done; the earlier one writes again
  EXPECT_NEAR(value, 10 * 61.0f / 120, 1e-3f);
}

class Maker : public Behaviour {
 public:
  std::function<void()> make;
  int atFrame = 0;
  void Update() override {
    if (Time::frameCount() == atFrame) make();
  }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesOnTheNext) {
  Maker* maker = GameObject::Create("Maker")->AddComponent<Maker>();
  maker->atFrame = 3;
  maker->make = [this] { Float(10, 1).OnStart(Note("start")); };
  Frames(3);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"start@4"});
  EXPECT_NEAR(value, 10.0f / kSecond, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensIncludingTheirOwn) {
  float chained = 0, victim = 0, replacement = 0, selfKilled = 0;
  Tween victimTween = Float(10, 1, &victim);
  // Made after the victim, so the victim has already moved this frame when it dies.
  Float(10, 0.5f)
      .OnUpdate([&] {
        if (Time::frameCount() == 15) victimTween.Kill();
      })
      .OnComplete([&] {
        Tweens::KillAll();
        Float(0, 1, &chained).SetDelay(0).OnStart(Note("chain start"));
      });
  Tween self;
  self = Float(10, 1, &selfKilled).OnStart([&] { self.Kill(); }).OnUpdate(Note("self update"));
  Tween replaced;
  replaced = Float(10, 1, &replacement).OnUpdate([&] {
    if (Time::frameCount() != 6) return;
    replaced.Kill();
    Float(-10, 1, &replacement).SetRelative().OnComplete(Note("replacement"));
  });
  Frames(kSecond / 2 - 1);
  EXPECT_NEAR(replacement, 1 - 10 * 23.0f / kSecond, 1e-4f);  // from 1 at frame 7 towards 1 - 10
  Frames(1);
  EXPECT_NEAR(victim, 10 * 15.0f / kSecond, 1e-4f);
  EXPECT_EQ(selfKilled, 0);
  EXPECT_EQ(value, 10);
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"chain start@31"});
  EXPECT_FALSE(victimTween.IsActive());
  EXPECT_FALSE(self.IsActive());
  // The replacement was killed by the first tween's completion too.
  EXPECT_EQ(engine().System<TweenSystem>().activeCount(), 1);
}

TEST_F(TweenTest, PausedTweensHoldStillUntilPlayed) {
  Tween t = Float(10, 1).OnComplete(Note("complete"));
  Frames(kSecond / 2);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  const float held = value;
  Frames(kSecond);
  EXPECT_EQ(value, held);
  t.Play();
  Frames(kSecond / 2);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(events, std::vector<std::string>{"complete@120"});
}

TEST_F(TweenTest, ATweenOfNoLengthLandsOnItsEndAtItsFirstFrame) {
  Float(10, 0).SetLoops(3, LoopType::Incremental).OnStart(Note("start")).OnComplete(Note("complete"));
  Frames(1);
  EXPECT_EQ(value, 30);
  EXPECT_EQ(events, (std::vector<std::string>{"start@1", "complete@1"}));
}

TEST_F(TweenTest, AnEmptyOrStaleHandleDoesNothing) {
  Tween none;
  EXPECT_FALSE(none);
  none.SetEase(Ease::InQuad).SetLoops(2).OnComplete(Note("never"));
  none.Kill(true);
  Tween done = Float(10, 0.1f);
  Frames(kSecond);
  Tween next = Float(20, 1);  // may reuse the finished tween's storage
  done.SetLoops(-1).Pause();
  EXPECT_TRUE(next.IsPlaying());
  EXPECT_FALSE(done == next);
  Frames(kSecond);
  EXPECT_EQ(value, 20);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
  Tween::To([this] { return value; }, [this](float v) { value = v; }, 10, 1);
  Frames(kSecond / 2);
  EXPECT_NEAR(value, 7.5f, 1e-4f);
}

}  // namespace
}  // namespace hunt::test
