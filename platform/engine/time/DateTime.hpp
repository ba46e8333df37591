#pragma once
// DateTime: a moment on the wall clock, in UTC, with microsecond resolution,
// and TimeSpan, the difference of two moments. Under the virtual clock the
// wall clock is virtual too: it starts at the profile's moment and advances
// with real (unscaled) time, so headless runs are repeatable.
//
//   DateTime::UtcNow(), DateTime::Now()        (Now is UTC as well)
//   FromIso8601("2026-01-01T09:00:00Z"), ToIso8601()
//   AddSeconds(), AddHours(), a - b -> TimeSpan, comparisons
//   TimeSpan: TotalSeconds(), TotalMinutes(), TotalHours(), TotalMilliseconds()

#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hunt {

struct TimeSpan {
  int64_t micros = 0;

  static TimeSpan FromSeconds(double s) { return {std::llround(s * 1e6)}; }
  double TotalMilliseconds() const { return static_cast<double>(micros) / 1e3; }
  double TotalSeconds() const { return static_cast<double>(micros) / 1e6; }
  double TotalMinutes() const { return TotalSeconds() / 60.0; }
  double TotalHours() const { return TotalSeconds() / 3600.0; }
  auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
 public:
  DateTime() = default;
  static DateTime FromUnixMicros(int64_t micros) { return DateTime(micros); }
  // "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM)"; empty when malformed.
  static std::optional<DateTime> FromIso8601(std::string_view text);

  // The engine's wall clock (virtual under the virtual clock).
  static DateTime UtcNow();
  static DateTime Now() { return UtcNow(); }

  int64_t unixMicros() const { return micros_; }
  DateTime AddSeconds(double s) const { return DateTime(micros_ + TimeSpan::FromSeconds(s).micros); }
  DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
  // "2026-01-01T09:00:00.000Z" (milliseconds).
  std::string ToIso8601() const;
  // The same text appended to `out` (no allocation when out has the room).
  void AppendIso8601(std::string& out) const;
  // "20260101T090000Z", for file names.
  std::string ToCompactUtc() const;

  friend TimeSpan operator-(DateTime a, DateTime b) { return {a.micros_ - b.micros_}; }
  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(int64_t micros) : micros_(micros) {}
  int64_t micros_ = 0;
};

}  // namespace hunt
