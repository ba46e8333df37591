#include "Cli.hpp"

#include <ostream>

namespace hunt::app {
namespace {

constexpr std::string_view kUsage =
    "usage: hunt [COMMAND] [OPTIONS]\n"
    "\n"
    "  hunt --help       this text\n"
    "  hunt --version    the version\n";

}  // namespace

int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && args[0] == "--version") {
    out << "hunt " << HUNT_VERSION << "\n";
    return 0;
  }
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  if (!args.empty()) {
    err << "hunt: unknown command '" << args[0] << "'\n" << kUsage;
    return 2;
  }
  out << kUsage;
  return 0;
}

}  // namespace hunt::app
