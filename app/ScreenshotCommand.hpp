#pragma once
// `hunt screenshot SCRIPT --at SECONDS --out FILE.png [--size WxH]`: runs the
// scenario script headless, as `hunt run` would in one process with its
// settings in memory, and renders the frame of that moment (the first frame
// at or past SECONDS of the run's real time) through GL ES in a context
// without a display, into FILE.png as RGB.
//
//   TakeScreenshot(args, out, err, world)   args after "screenshot"; the exit status:
//                                           0 written, 1 it could not be, 2 usage or script error
//   LoadMomentScript(path, world, error)    the parsed script with its profiles; none with the reason
//   RunToMoment(script, at, world, shoot)   runs it and calls shoot(engine) once, at the moment;
//                                           "" or why the moment never came
//
// A script that ends before the moment leaves the application running until
// it comes; one that fails before it, or an application that quits before
// it, writes nothing (the moment never came as written). The run ends at the
// moment: later commands do not matter.

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/RunCommand.hpp"
#include "app/script/Script.hpp"

namespace hunt {
class Engine;
}

namespace hunt::app {

int TakeScreenshot(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                   const RunWorld& world);

std::optional<Script> LoadMomentScript(const std::string& path, const RunWorld& world, std::string& error);
std::string RunToMoment(const Script& script, double at, const RunWorld& world,
                        const std::function<void(Engine&)>& shoot);

extern const std::string_view kScreenshotUsage;

}  // namespace hunt::app
