#pragma once
// Status and Result<T>: the answer of an operation that the world can refuse
// (a click on an inactive button, an unknown game-state field). A refusal
// carries its reason in words, ready for a script's report.
//
//   Status{} / Status::Error(why)      success / refusal; ok(), error()
//   Result<T>(value) / Result<T>::Error(why)
//                                      a value or a refusal; ok(), value(), error()
//
// Invariant: a refusal always has a non-empty reason.

#include <optional>
#include <string>
#include <utility>

namespace hunt::app {

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Error(std::string why) {
    Status s;
    s.error_ = why.empty() ? std::string("refused") : std::move(why);
    return s;
  }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to its result
  Result(Status refusal) : error_(refusal.ok() ? "refused" : refusal.error()) {}  // NOLINT: so does a refusal
  static Result Error(std::string why) { return Result(Status::Error(std::move(why))); }

  bool ok() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

}  // namespace hunt::app
