#pragma once
// Time: the engine's clocks as the game reads them.
//
//   Time::deltaTime()            scaled frame time (the fixed step inside FixedUpdate)
//   Time::unscaledDeltaTime()    real frame time, capped like the scaled one
//   Time::time()                 game time: sum of scaled frame times, constant in a frame
//   Time::unscaledTime()         sum of unscaled frame times
//   Time::realtimeSinceStartup() real time, also counting time spent in the background
//   Time::fixedDeltaTime()       0.02 s
//   Time::timeScale(), Time::setTimeScale(s)   takes effect from the next frame's clock
//   Time::frameCount(), Time::maximumDeltaTime()

#include <cassert>
#include <cstdint>

namespace hunt {

// The engine's time state for the current frame.
struct TimeState {
  double time = 0;  // game time at this frame
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;  // game time of the last fixed step
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Reads are inline: behaviours read the clock every frame.
class Time {
 public:
  static float deltaTime() { return state().deltaTime; }
  static float unscaledDeltaTime() {
    return state().inFixedStep ? state().fixedDeltaTime : state().unscaledDeltaTime;
  }
  static float time() { return static_cast<float>(timeAsDouble()); }
  static double timeAsDouble() { return state().inFixedStep ? state().fixedTime : state().time; }
  static float unscaledTime() { return static_cast<float>(state().unscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(state().realtimeSinceStartup); }
  static double realtimeSinceStartupAsDouble() { return state().realtimeSinceStartup; }
  static float fixedDeltaTime() { return state().fixedDeltaTime; }
  static float fixedTime() { return static_cast<float>(state().fixedTime); }
  static float timeScale() { return state().timeScale; }
  // Negative scales are refused with an error line.
  static void setTimeScale(float scale);
  static int frameCount() { return static_cast<int>(state().frameCount); }
  static float maximumDeltaTime() { return state().maximumDeltaTime; }

 private:
  friend class Engine;
  static const TimeState& state() {
    assert(current_ && "no engine is running");
    return *current_;
  }
  // The running engine's time (set for the engine's lifetime).
  static inline const TimeState* current_ = nullptr;
};

}  // namespace hunt
