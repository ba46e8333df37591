#pragma once
// SimAnalytics: the analytics service of a headless run, played from the
// profile's `analytics` section.
//
//   SimAnalytics(ctx, profile.analytics)
//
// Behaviour (real time, on the world's timeline):
//  - CheckDependencies answers after `latency`: Available, or UnavailableOther
//    when `dependencies` is unavailable. It needs no network.
//  - SetDefaults takes effect at once; done() follows on the next tick.
//  - Fetch: a value set fetched successfully less than the cache age earlier
//    is reused: Success on the next tick, no request, no network needed.
//    Otherwise a request answers after `fetch_latency` with the `fetch`
//    outcome (ok: the profile's `remote_values` are fetched; fail; cancel;
//    never: no answer at all). Offline when the request is made or when its
//    answer is due: Failure, whatever the outcome.
//  - Activate answers on the next tick: Failed when `activate` is fail, else
//    Activated (the fetched values replace the active ones) or Unchanged.
//  - Getters answer at once: the active value, else the default, else the
//    static value (false, 0, 0.0, ""). Conversions: a bool is read from a bool
//    or the text "true"/"false" (any case); an integer from an integer, a
//    double with a whole value, or decimal text; a double from any number or
//    number text; every value has a text (bools "true"/"false", doubles in
//    the shortest text that reads back the same). Nothing else converts.
//  - The messaging token (`push_token`) reaches each handler kTokenDelay after
//    the later of its subscription and an Available dependency check; while
//    offline it waits, trying again every kTokenRetry. An empty token or an
//    unavailable service delivers nothing.
// Calls made off the main thread take effect on the main thread in the next
// frame; the getters answer on any thread.
//
// Records: `analytics` {event, params} for events (a parameter without a
// value is null), `analytics` {call: dependencies | token_listener | token};
// `remote` {service: analytics, call: defaults | fetch | activate | get, ...}:
// the call as it is made, then its answer with `result`.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/outside/analytics/Analytics.hpp"
#include "platform/sim/ServiceSim.hpp"

namespace hunt {

class SimAnalytics final : public Analytics {
 public:
  static constexpr double kTokenDelay = 1.0;  // s after readiness or subscription
  static constexpr double kTokenRetry = 1.0;  // s between tries while offline

  SimAnalytics(const SimContext& ctx, const Profile::Analytics& profile);

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetDefaults(const RemoteDefaults& defaults, std::function<void()> done) override;
  void Fetch(double cacheAgeSeconds, std::function<void(FetchStatus)> done) override;
  void Activate(std::function<void(ActivateStatus)> done) override;
  std::optional<bool> GetBool(const std::string& key) override;
  std::optional<int64_t> GetLong(const std::string& key) override;
  std::optional<double> GetDouble(const std::string& key) override;
  std::string GetString(const std::string& key) override;
  void OnTokenReceived(std::function<void(const std::string& token)> handler) override;

 private:
  struct Lookup {
    std::optional<RemoteValue> value;  // none: the key has no value at all
    const char* source;                // "remote", "default" or "static"
  };
  Lookup Find(const std::string& key) const;
  void RecordGet(const std::string& key, const char* type, Json value, const char* source) const;
  void AnswerFetch(bool onlineAtRequest, std::function<void(FetchStatus)> done);
  void ScheduleToken(size_t handler, double delay);

  ServiceSim sim_;
  Profile::Analytics profile_;

  // The values, read by the getters from any thread.
  mutable std::mutex mutex_;
  std::map<std::string, RemoteValue> defaults_;
  std::map<std::string, RemoteValue> active_;
  std::optional<std::map<std::string, RemoteValue>> fetched_;  // fetched, not yet active

  // Main thread only.
  std::optional<double> lastFetchAt_;
  bool ready_ = false;
  struct TokenHandler {
    std::function<void(const std::string&)> handler;
    bool scheduled = false;
  };
  std::vector<TokenHandler> tokenHandlers_;
};

}  // namespace hunt
