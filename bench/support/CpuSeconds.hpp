#pragma once
// The process's CPU time in seconds, for figures per CPU-second: other work
// on the machine does not count against them.

#include <ctime>

namespace hunt::bench {

inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace hunt::bench
