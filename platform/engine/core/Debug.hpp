#pragma once
// Debug: the engine's log. Every line becomes a `log` record of the running
// engine's transcript (and, when asked, a line on stderr); with no engine
// running it goes to stderr.

#include <string_view>

namespace hunt {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
};

}  // namespace hunt
