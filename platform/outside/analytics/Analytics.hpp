#pragma once
// Analytics: the analytics service as the program sees it, with its remote
// configuration and its push messaging. The services layer programs against
// this interface only; SimAnalytics plays it in headless runs.
//
//   -- Readiness
//   CheckDependencies(done)            done(status) once the service knows
//                                      whether it can run on this device
//   -- Events
//   LogEvent(name)                     an event without parameters
//   LogEvent(name, parameters)         an event with ordered parameters
//   -- Remote configuration
//   SetDefaults(defaults, done)        replaces the defaults; done() when installed
//   Fetch(cacheAgeSeconds, done)       done(status); values fetched less than
//                                      cacheAgeSeconds earlier are reused
//                                      without a request
//   Activate(done)                     done(status): fetched values become active
//   GetBool/GetLong/GetDouble(key)     the active value, else the default, else
//                                      false / 0 / 0.0; nullopt when the value
//                                      the service holds is not of that type
//                                      (a text "abc" read as a number)
//   GetString(key)                     the same as text; every value has one,
//                                      a key without any value reads ""
//   -- Push messaging
//   OnTokenReceived(handler)           handler(token) once the device has a
//                                      messaging token (each handler once)
//
// Threading: callbacks may arrive on the service's own thread; the program
// hands them to the main thread itself. Every operation may be called from
// any thread.
//
// Integers are 64-bit throughout: narrowing to a field's width is the
// caller's business.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/outside/analytics/RemoteValue.hpp"

namespace hunt {

// Whether the service can run on this device.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,        // the platform services it needs are switched off
  UnavailableInvalid,         // they are present but broken
  UnavailableMissing,         // they are not installed
  UnavailableUpdateRequired,  // they are too old
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);  // "Available", "UnavailableMissing", ...

// One event parameter: a string (possibly without a value), a 64-bit
// integer or a double.
struct AnalyticsParameter {
  // std::monostate is a string parameter without a value.
  using Value = std::variant<std::monostate, std::string, int64_t, double>;

  std::string name;
  Value value;

  static AnalyticsParameter String(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
  }
  static AnalyticsParameter NoValue(std::string name) { return {std::move(name), std::monostate{}}; }
  static AnalyticsParameter Long(std::string name, int64_t value) { return {std::move(name), value}; }
  static AnalyticsParameter Double(std::string name, double value) { return {std::move(name), value}; }
};

// Defaults in the order they are given (a later duplicate key wins).
using RemoteDefaults = std::vector<std::pair<std::string, RemoteValue>>;

enum class FetchStatus { Success, Failure, Cancelled };
const char* FetchStatusName(FetchStatus status);  // "Success", "Failure", "Cancelled"

enum class ActivateStatus {
  Activated,  // fetched values are now the active ones
  Unchanged,  // nothing new had been fetched; the active values stay
  Failed,     // the service could not activate
};
const char* ActivateStatusName(ActivateStatus status);

class Analytics {
 public:
  virtual ~Analytics() = default;

  // -- Readiness
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;

  // -- Events
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

  // -- Remote configuration
  virtual void SetDefaults(const RemoteDefaults& defaults, std::function<void()> done) = 0;
  virtual void Fetch(double cacheAgeSeconds, std::function<void(FetchStatus)> done) = 0;
  virtual void Activate(std::function<void(ActivateStatus)> done) = 0;
  virtual std::optional<bool> GetBool(const std::string& key) = 0;
  virtual std::optional<int64_t> GetLong(const std::string& key) = 0;
  virtual std::optional<double> GetDouble(const std::string& key) = 0;
  virtual std::string GetString(const std::string& key) = 0;

  // -- Push messaging
  virtual void OnTokenReceived(std::function<void(const std::string& token)> handler) = 0;
};

}  // namespace hunt
