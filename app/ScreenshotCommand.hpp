#pragma once
// `hunt screenshot SCRIPT --at SECONDS --out FILE.png [--size WxH]`: runs the
// scenario script headless, as `hunt run` would in one process with its
// settings in memory, and renders the frame of that moment (the first frame
// at or past SECONDS of the run's real time) through GL ES in a context
// without a display, into FILE.png as RGB.
//
//   TakeScreenshot(args, out, err, world)   args after "screenshot"; the exit status:
//                                           0 written, 1 it could not be, 2 usage or script error
//
// A script that ends before the moment leaves the application running until
// it comes; one that fails before it writes nothing (its moment never came as
// written). The run ends at the moment: later commands do not matter.

#include <iosfwd>
#include <span>
#include <string_view>

#include "app/RunCommand.hpp"

namespace hunt::app {

int TakeScreenshot(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                   const RunWorld& world);

extern const std::string_view kScreenshotUsage;

}  // namespace hunt::app
