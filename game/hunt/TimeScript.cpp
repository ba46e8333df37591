/*
 * Counts a level's time down with two coroutines that share TimerVal: one lowers and shows it once
 * a second, the other checks it each frame and ends the level. Both start only after a delayed
 * setup has copied the limit from the registered level. Stop is read afresh at each step, so the
 * clock can be paused and resumed without restarting them.
 */
#include "game/hunt/TimeScript.hpp"

#include <cmath>

#include "game/hunt/GamePlay.hpp"
#include "game/hunt/LevelController.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {

void TimeScript::OnEnable() {
  if (constant::ModeNo != 2) StartCoroutine(SetUp());
}

void TimeScript::EnableClockAnimation() {
  if (ClockFlag) return;
  ClockFlag = true;
  if (ClockAnimation) ClockAnimation->setEnabled(true);
}

void TimeScript::Split() {
  // 125 seconds split into 2 minutes and 5 seconds, written as "02:05".
  minutes = Mathf::Floor(TimerVal / 60.0f);
  seconds = std::fmod(TimerVal, 60.0f);
}

void TimeScript::WriteMinutesSeconds() {
  if (TimerText) TimerText->setText(Format("{0:00}:{1:00}", minutes, seconds));
}

void TimeScript::UpdateTimerText() {
  Split();
  if (!Stop) WriteMinutesSeconds();
}

Sequence TimeScript::SetUp() {
  // The level registers in its own Start; the wait gives it time to do so before it is looked up.
  co_await WaitForSecondsRealtime(0.2f);
  GameManager* gm = GameManager::instance.get();
  LevelController* level = gm ? gm->currentlevel.get() : nullptr;
  if (!level) {
    Debug::LogError("The level timer found no level to time.");
    co_return;
  }
  levelTime_ = level->LevelTime;
  TimerVal = levelTime_;
  UpdateTimerText();
  if (FillImage) FillImage->setFillAmount(1);
  StartCoroutine(Tick());
  StartCoroutine(Watch());
}

Sequence TimeScript::Tick() {
  while (true) {
    co_await WaitForSeconds(1);
    if (!Stop) {
      TimerVal -= 1;
      // The limit is checked first because a level without one would divide by zero.
      if (FillImage && levelTime_ > 0) FillImage->setFillAmount(TimerVal / levelTime_);
    }
    if (mm_ss) {
      UpdateTimerText();
    } else if (!Stop && TimerText) {
      TimerText->setText(ToString(TimerVal));
    }
    if (TimerVal < 10 && TimerText) TimerText->setColor(Color::red());
  }
}

Sequence TimeScript::Watch() {
  while (true) {
    co_await NextFrame();
    // The watch goes on past this line once, when the time is used up, and then ends, so a level
    // is failed and logged at most once per watch.
    if (TimerVal > 0) continue;
    if (ClockAnimation) ClockAnimation->setEnabled(false);
    GameManager* gm = GameManager::instance.get();
    LevelController* level = gm ? gm->currentlevel.get() : nullptr;
    if (!Stop && level && level->TimeBasedLevel) {
      GamePlay* screen = gm->gameplay.get();
      if (screen) screen->FailedGame();
      game::LogProgression(FirebaseManager::LevelStatus::LevelFailed, FirebaseManager::LevelType::Classic,
                           screen ? screen->levelNo : 0, FirebaseManager::LevelFailReason::OutOfTime);
    }
    co_return;
  }
}

}  // namespace hunt
