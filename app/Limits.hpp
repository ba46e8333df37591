#pragma once
// The ranges of the time and count arguments that scripts and the command
// line give, so that no argument can overflow the clocks' arithmetic or run
// without end; outside them an argument is refused with its place. The
// per-script wall-time limit of `hunt run` catches what stays slow within
// them.

namespace hunt::app::limits {

inline constexpr double kMaxSeconds = 86400;                    // a wait of any kind, --seconds: a day
inline constexpr double kMaxBackgroundSeconds = 365 * 86400.0;  // a year away from the game
inline constexpr int kMaxFrames = 1000000;                      // wait-frames
inline constexpr double kMinFps = 1;                            // fps, --fps
inline constexpr double kMaxFps = 1000;
inline constexpr double kDefaultTimeout = 600;  // wall-time seconds a script may run, --timeout
inline constexpr double kMaxTimeout = 86400;

}  // namespace hunt::app::limits
