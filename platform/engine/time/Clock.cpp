/*
 * Measures the steady-clock time between calls to NextFrame, sleeping first until the frame is due
 * when a target rate is set.
 */
#include "platform/engine/time/Clock.hpp"

#include <thread>

namespace hunt {

RealClock::RealClock() : last_(SteadyClock::now()) {}

double RealClock::NextFrame() {
  if (targetFps_ > 0) {
    const auto frame = std::chrono::duration<double>(1.0 / targetFps_);
    const auto due = last_ + std::chrono::duration_cast<SteadyClock::duration>(frame);
    if (SteadyClock::now() < due) std::this_thread::sleep_until(due);
  }
  const auto now = SteadyClock::now();
  double elapsed = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  // The first measurement would span everything since construction, so a nominal frame replaces
  // it.
  if (first_) {
    first_ = false;
    elapsed = targetFps_ > 0 ? 1.0 / targetFps_ : 1.0 / 60.0;
  }
  return elapsed;
}

}  // namespace hunt
