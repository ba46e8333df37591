#pragma once
// ScriptError: a script that cannot run as written. Its text is
// "FILE:LINE:COLUMN: expected ...", the place 1-based, the column in bytes.

#include <stdexcept>
#include <string>

namespace hunt::app {

class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& file, int line, int column, const std::string& expected)
      : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": expected " +
                           expected),
        line_(line),
        column_(column) {}
  int line() const { return line_; }
  int column() const { return column_; }

 private:
  int line_;
  int column_;
};

}  // namespace hunt::app
