#pragma once
// Check: one condition of a script (`expect ...`, `wait-until ...`) asked of
// the world. Record and log conditions look only at the records from `mark`
// on, and a check remembers how far it has read, so asking again after each
// frame reads only the new records.
//
//   Check(condition, mark)
//   Evaluate(host)        Holds, Fails, or Error (the world refused: error())
//   Explain(host)         what was expected and what was found, for a report
//   IsQuit()              the condition is `quit`

#include <cstddef>
#include <string>
#include <vector>

#include "app/ScriptHost.hpp"
#include "app/script/Script.hpp"

namespace hunt::app {

enum class CheckState { Holds, Fails, Error };

struct CheckExplanation {
  std::string expected;
  std::string found;
  std::vector<std::string> notes;  // further lines: the nearest records of the kind, the last log lines
};

class Check {
 public:
  Check(const Condition& condition, size_t mark) : condition_(condition), mark_(mark), scanned_(mark) {}

  CheckState Evaluate(ScriptHost& host);
  const std::string& error() const { return error_; }
  CheckExplanation Explain(ScriptHost& host) const;
  bool IsQuit() const { return std::holds_alternative<check::Quit>(condition_.check); }

 private:
  // Counts matches among the records not read yet.
  int Scan(const std::vector<Json>& records);
  bool Matches(const Json& record) const;
  // Advances an order's patterns over the records not read yet; whether all matched.
  bool ScanOrder(const std::vector<Json>& records, const check::Order& order);

  const Condition& condition_;
  size_t mark_;
  size_t scanned_;
  int matches_ = 0;
  std::vector<size_t> orderAt_;  // the record each of an order's patterns matched, so far
  std::string error_;
};

}  // namespace hunt::app
