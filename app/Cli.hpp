#pragma once
// The hunt command line: parses arguments and runs the chosen job.

#include <iosfwd>
#include <span>
#include <string_view>

namespace hunt::app {

// Runs `hunt ARGS...` writing to out/err; returns the process exit status.
int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace hunt::app
