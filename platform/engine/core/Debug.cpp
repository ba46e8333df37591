/*
 * Sends log lines to the running engine's log, or straight to stderr when no engine runs, so
 * logging works before an engine starts and after it ends.
 */
#include "platform/engine/core/Debug.hpp"

#include <iostream>

#include "platform/engine/core/Engine.hpp"

namespace hunt {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enumerators, which then reads as info.
  return "info";
}

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
  if (Engine* engine = Engine::currentOrNull()) {
    engine->Log(level, message);
  } else {
    std::cerr << LogLevelName(level) << ": " << message << '\n';
  }
}

}  // namespace hunt
