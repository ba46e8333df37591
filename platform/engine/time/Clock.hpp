#pragma once
// Clocks drive the frame loop: each frame asks how much real time passed.
// The virtual clock gives fixed frames (tests, scripts, simulations faster
// than real time); the real clock measures, and paces to a target frame rate.

#include <chrono>
#include <memory>

namespace hunt {

class Clock {
 public:
  virtual ~Clock() = default;
  // Real seconds since the previous frame (the first frame: one frame's worth).
  virtual double NextFrame() = 0;
  // True when frames follow real time (the desktop); false when virtual.
  virtual bool isReal() const = 0;
  // Asks the clock to pace frames to this rate (0: as fast as possible).
  virtual void SetTargetFrameRate(int /*fps*/) {}
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double framesPerSecond) : step_(1.0 / framesPerSecond) {}
  double NextFrame() override { return step_; }
  bool isReal() const override { return false; }
  double step() const { return step_; }

 private:
  double step_;
};

class RealClock final : public Clock {
 public:
  RealClock();
  double NextFrame() override;
  bool isReal() const override { return true; }
  void SetTargetFrameRate(int fps) override { targetFps_ = fps; }

 private:
  using SteadyClock = std::chrono::steady_clock;
  SteadyClock::time_point last_;
  bool first_ = true;
  int targetFps_ = 0;
};

}  // namespace hunt
