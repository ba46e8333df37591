#pragma once
// RunScript: runs a parsed script against a ScriptHost, command by command,
// and stops at the first command that fails.
//
//   RunScript(script, host, onCommand)   the outcome; onCommand(line) is told
//                                        before each command runs
//
// What each command does to time:
//   start, start scene        the application's first frame
//   wait S, wait-game S       frames until S s of unscaled / scaled time have passed
//                             (wait-game fails after 3600 s of unscaled time)
//   wait-frames N             N frames
//   wait-until C [within S]   nothing when C holds already, else frames until it does;
//                             fails after S s (default 60) of unscaled time, or when
//                             the application quits first (unless C is `quit`)
//   load-scene                the frame at whose end the load takes effect
//   every other command       no frame
// Waits stop early when the application has quit: no more frames come.
//
// Input commands (click, press, hold, release, axis, aim) first write an
// `input` record: `call` the command, then `path`, `name` or `key`, and for
// axis `value` and `for`. `call` first writes a `call` record (`name`, `args`),
// then, when the operation answers, a `return` record (`name`, `value`); each
// callback it handed writes a `callback` record (`name`, `callback`) when it
// runs.
//
// A wait-until ends at the end of the frame in which its condition became
// true: the records of that whole frame come before a following mark.
//
// "application quit": a script whose application asked to quit must check it
// (`expect quit` or `wait-until quit`, holding after the request). Otherwise,
// when the script ends, it fails at the line of the command during which the
// application asked, with the reason "application quit". A check that fails
// after an unchecked quit says so in its report.
//
// A failure reports the command, what was expected and found, and the last 10
// transcript records.

#include <functional>
#include <string>
#include <vector>

#include "app/ScriptHost.hpp"
#include "app/script/Script.hpp"

namespace hunt::app {

struct RunOutcome {
  bool passed = true;
  int line = 0;                      // the failing command's line
  std::string reason;                // one line
  std::vector<std::string> details;  // the report's further lines, unindented
};

inline constexpr size_t kReportRecords = 10;

RunOutcome RunScript(const Script& script, ScriptHost& host,
                     const std::function<void(int line)>& onCommand = {});

// The report lines for the last records before a failure: a heading, then
// one record per line (compact JSON).
std::vector<std::string> LastRecordsReport(const std::vector<std::string>& recordLines);

}  // namespace hunt::app
