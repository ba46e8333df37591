// The level timer: its texts, its colour in the last ten seconds, its hold
// while stopped or paused, and the fail when a time-based level runs out.

#include <gtest/gtest.h>

#include "game/HuntFixture.hpp"
#include "game/hunt/LevelController.hpp"
#include "game/hunt/TimeScript.hpp"

namespace hunt::test {
namespace {

// Runs a level timer against a real screen and level, and reads its text at chosen moments. The
// first text comes about 0.2 s after the start and a tick follows every second, so the odd waits
// in the tests end just after a tick or just before one. SetUpTimer sets every field before the
// first frame, when the timer begins.
class TimeScriptTest : public HuntTest {
 protected:
  void SetUpTimer(float levelTime, bool timeBased, bool stopped, bool minutesSeconds = true) {
    Build([&] {
      screen = MakeScreen();
      GameObject* levelObject = GameObject::Create("level");
      level = levelObject->AddComponent<LevelController>();
      level->LevelTime = levelTime;
      level->TimeBasedLevel = timeBased;
      timer = GameObject::Create("Timer")->AddComponent<TimeScript>();
      timer->TimerText = GameObject::Create("TimeText")->AddComponent<Text>();
      timer->TimerText->setText("--");
      timer->Stop = stopped;
      timer->mm_ss = minutesSeconds;
    });
    Frames(1);
  }
  const std::string& Shown() const { return timer->TimerText->text(); }
  void Seconds(double s) { engine().RunSeconds(s); }

  GamePlay* screen = nullptr;
  LevelController* level = nullptr;
  TimeScript* timer = nullptr;
};

TEST_F(TimeScriptTest, ShowsMinutesAndSecondsOrPlainSeconds) {
  SetUpTimer(75, true, /*stopped=*/false);
  Seconds(0.21);
  EXPECT_EQ(Shown(), "01:15");
  Seconds(1);
  EXPECT_EQ(Shown(), "01:14");

  SetUpTimer(75, true, false, /*minutesSeconds=*/false);
  Seconds(0.21);
  EXPECT_EQ(Shown(), "01:15");  // the first text is always minutes and seconds
  Seconds(1);
  EXPECT_EQ(Shown(), "74");
}

TEST_F(TimeScriptTest, StoppedItWritesNothingUntilTheFirstTickAfterTheStart) {
  SetUpTimer(75, true, /*stopped=*/true);
  Seconds(3);
  EXPECT_EQ(Shown(), "--");
  timer->Stop = false;
  // The three stopped seconds cost nothing, but this first tick subtracts before it writes, so
  // 01:15 is never seen.
  Seconds(1);
  EXPECT_EQ(Shown(), "01:14");
}

TEST_F(TimeScriptTest, BelowTenSecondsTheTextTurnsRedAndStaysRed) {
  SetUpTimer(12, false, false);
  // The texts are 12 at 0.2 s, 11 at 1.2 s and 10 at 2.2 s; ten itself is not yet red.
  Seconds(2.3);
  EXPECT_EQ(Shown(), "00:10");
  EXPECT_FALSE(timer->TimerText->color() == Color::red());
  Seconds(1);
  EXPECT_EQ(Shown(), "00:09");
  EXPECT_EQ(timer->TimerText->color(), Color::red());
  // Raising the time above ten must not bring the old colour back.
  timer->TimerVal = 30;
  Seconds(1);
  EXPECT_EQ(timer->TimerText->color(), Color::red());
}

TEST_F(TimeScriptTest, APauseKeepsTheTimeLeftAndTheFailComesAfterIt) {
  SetUpTimer(8, true, false);
  screen->startbtnPressed();
  Seconds(3.3);  // 5 s left
  EXPECT_EQ(Shown(), "00:05");
  screen->PausebtnPressed();
  Seconds(30);
  EXPECT_EQ(Shown(), "00:05");
  screen->ResumeBtnPressed();
  // Zero is due at 8.2 s of game time: 3.3 + 4.8 is 8.1, just before it, and 0.3 more is past it.
  Seconds(4.8);  // the ticks keep their place in game time
  EXPECT_FALSE(screen->levelFailedPanel->activeSelf());
  Seconds(0.3);
  EXPECT_TRUE(screen->levelFailedPanel->activeSelf());
}

TEST_F(TimeScriptTest, ALevelThatIsNotTimeBasedRunsOutWithoutFailing) {
  SetUpTimer(3, false, false);
  Seconds(3.3);
  EXPECT_EQ(Shown(), "00:00");
  Seconds(3);
  EXPECT_FALSE(screen->levelFailedPanel->activeSelf());
  EXPECT_LE(timer->TimerVal, 0);
}

TEST_F(TimeScriptTest, InAChallengeTheTimerNeverStarts) {
  // Has to be set before SetUpTimer, whose first frame starts the timer.
  constant::ModeNo = 2;
  SetUpTimer(75, true, false);
  Seconds(3);
  EXPECT_EQ(Shown(), "--");
  EXPECT_EQ(timer->TimerVal, 0);
}

}  // namespace
}  // namespace hunt::test
