/*
 * Simulates an analytics service with event logging, remote configuration and push tokens,
 * recording the calls and answering them from the profile. Remote values move in stages: Fetch
 * puts them in fetched_, Activate moves them to active_, and the getters look in active_ before
 * the defaults_ set by SetDefaults. A fetch alone therefore changes nothing a getter returns.
 * mutex_ guards these maps because the getters read them directly instead of going through
 * sim_.Run. Tokens are held back until CheckDependencies has answered Available and set ready_.
 */
#include "platform/sim/analytics/SimAnalytics.hpp"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/engine/text/TextParse.hpp"

namespace hunt {
namespace {

Json ToJson(const RemoteValue& value) {
  return std::visit([](const auto& v) { return Json(v); }, value);
}

Json ToJson(const AnalyticsParameter::Value& value) {
  return std::visit(
      [](const auto& v) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
          return nullptr;
        } else {
          return Json(v);
        }
      },
      value);
}

// Numbers are refused: a stored 1 gives no value rather than true. A string counts if TryParseBool
// accepts it.
std::optional<bool> AsBool(const RemoteValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  if (const std::string* s = std::get_if<std::string>(&value)) {
    bool out = false;
    if (TryParseBool(*s, out)) return out;
  }
  return std::nullopt;
}

// A double of 3.0 gives 3, while 3.5, a bool, or a string that TryParseInt64 refuses gives no
// value.
std::optional<int64_t> AsLong(const RemoteValue& value) {
  if (const int64_t* i = std::get_if<int64_t>(&value)) return *i;
  if (const double* d = std::get_if<double>(&value)) {
    // Whole values inside the 64-bit range only; 2^63 itself is outside.
    if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9223372036854775808.0 &&
        *d < 9223372036854775808.0)
      return static_cast<int64_t>(*d);
    return std::nullopt;
  }
  if (const std::string* s = std::get_if<std::string>(&value)) {
    int64_t out = 0;
    if (TryParseInt64(*s, out)) return out;
  }
  return std::nullopt;
}

std::optional<double> AsDouble(const RemoteValue& value) {
  if (const double* d = std::get_if<double>(&value)) return *d;
  // Integers beyond 2^53 may lose precision here: 9007199254740993 becomes 9007199254740992.
  if (const int64_t* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
  if (const std::string* s = std::get_if<std::string>(&value)) {
    double out = 0;
    if (TryParseDouble(*s, out)) return out;
  }
  return std::nullopt;
}

std::string AsString(const RemoteValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const int64_t* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  if (const double* d = std::get_if<double>(&value)) {
    char text[32];
    // to_chars writes the shortest text that reads back as the same double, so 0.1 stays "0.1" and
    // 2.0 becomes "2". That takes at most 24 characters. No terminating zero is written, which is
    // why the string is built up to the end pointer.
    const auto end = std::to_chars(text, text + sizeof text, *d).ptr;
    return std::string(text, end);
  }
  return std::get<std::string>(value);
}

template <class T>
Json OptionalJson(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json RemoteRecord(const char* call) { return Json{{"service", "analytics"}, {"call", call}}; }

}  // namespace

SimAnalytics::SimAnalytics(const SimContext& ctx, const Profile::Analytics& profile)
    : sim_(ctx), profile_(profile) {}

// -- Readiness

void SimAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  sim_.Run([this, done = std::move(done)]() mutable {
    sim_.Record("analytics", Json{{"call", "dependencies"}});
    sim_.After(profile_.latency, [this, done = std::move(done)] {
      const DependencyStatus status =
          profile_.dependenciesAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
      sim_.Record("analytics", Json{{"call", "dependencies"}, {"result", DependencyStatusName(status)}});
      sim_.Deliver([done, status] {
        if (done) done(status);
      });
      // Handlers registered earlier get their token scheduled here, later ones in OnTokenReceived.
      // ready_ makes a repeated check skip the loop.
      if (status == DependencyStatus::Available && !ready_) {
        ready_ = true;
        for (size_t i = 0; i < tokenHandlers_.size(); ++i) ScheduleToken(i, kTokenDelay);
      }
    });
  });
}

// -- Events

void SimAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void SimAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  // Converted before Run, so the work holds no reference to the caller's vector. Pairs in an array
  // keep the order and repeated names, which an object would lose: level = 3 becomes ["level", 3].
  Json params = Json::array();
  for (const AnalyticsParameter& p : parameters) params.push_back(Json::array({p.name, ToJson(p.value)}));
  sim_.Run([this, record = Json{{"event", name}, {"params", std::move(params)}}]() mutable {
    sim_.Record("analytics", std::move(record));
  });
}

// -- Remote configuration

void SimAnalytics::SetDefaults(const RemoteDefaults& defaults, std::function<void()> done) {
  sim_.Run([this, defaults, done = std::move(done)]() mutable {
    Json values = Json::array();
    {
      std::lock_guard lock(mutex_);
      // New defaults replace the old set instead of joining it: after {a, b} and then {b}, key a
      // is no longer in defaults_.
      defaults_.clear();
      for (const auto& [key, value] : defaults) {
        defaults_[key] = value;
        values.push_back(Json::array({key, ToJson(value)}));
      }
    }
    Json record = RemoteRecord("defaults");
    record["values"] = std::move(values);
    sim_.Record("remote", std::move(record));
    sim_.After(0, [this, done = std::move(done)] {
      Json answer = RemoteRecord("defaults");
      answer["result"] = "ok";
      sim_.Record("remote", std::move(answer));
      sim_.Deliver(done);
    });
  });
}

void SimAnalytics::Fetch(double cacheAgeSeconds, std::function<void(FetchStatus)> done) {
  sim_.Run([this, cacheAgeSeconds, done = std::move(done)]() mutable {
    Json record = RemoteRecord("fetch");
    record["cache_age"] = cacheAgeSeconds;
    sim_.Record("remote", std::move(record));

    // lastFetchAt_ is set by a successful uncached answer. With one at 100 s and an age of 60, a
    // fetch at 130 s is answered from the cache, while one at 160 s asks again because 60 is not
    // less than 60. A cached success leaves fetched_ as it is, so a following Activate may find
    // nothing new.
    if (lastFetchAt_ && sim_.now() - *lastFetchAt_ < cacheAgeSeconds) {
      sim_.After(0, [this, done = std::move(done)] {
        Json answer = RemoteRecord("fetch");
        answer["result"] = "ok";
        answer["cached"] = true;
        sim_.Record("remote", std::move(answer));
        sim_.Deliver([done] {
          if (done) done(FetchStatus::Success);
        });
      });
      return;
    }
    const bool onlineAtRequest = sim_.online();
    // A request that never answers still fails at once when there is no
    // network to wait on.
    if (onlineAtRequest && profile_.fetch == Profile::Analytics::Fetch::Never) return;
    sim_.After(profile_.fetchLatency, [this, onlineAtRequest, done = std::move(done)]() mutable {
      AnswerFetch(onlineAtRequest, std::move(done));
    });
  });
}

void SimAnalytics::AnswerFetch(bool onlineAtRequest, std::function<void(FetchStatus)> done) {
  using Outcome = Profile::Analytics::Fetch;
  Json answer = RemoteRecord("fetch");
  FetchStatus status = FetchStatus::Failure;
  // The connection must be up both at the request and at the answer. This test comes first, so
  // being offline wins over the profile's outcome.
  if (!onlineAtRequest || !sim_.online()) {
    answer["result"] = "fail";
    answer["reason"] = "offline";
  } else if (profile_.fetch == Outcome::Ok) {
    status = FetchStatus::Success;
    answer["result"] = "ok";
    answer["cached"] = false;
    answer["count"] = profile_.remoteValues.size();
    lastFetchAt_ = sim_.now();
    std::lock_guard lock(mutex_);
    fetched_ = profile_.remoteValues;
  } else if (profile_.fetch == Outcome::Cancel) {
    status = FetchStatus::Cancelled;
    answer["result"] = "cancel";
  } else {
    answer["result"] = "fail";
  }
  sim_.Record("remote", std::move(answer));
  sim_.Deliver([done = std::move(done), status] {
    if (done) done(status);
  });
}

void SimAnalytics::Activate(std::function<void(ActivateStatus)> done) {
  sim_.Run([this, done = std::move(done)]() mutable {
    sim_.Record("remote", RemoteRecord("activate"));
    sim_.After(0, [this, done = std::move(done)] {
      ActivateStatus status = ActivateStatus::Failed;
      if (profile_.activateOk) {
        std::lock_guard lock(mutex_);
        if (fetched_) {
          // The whole map is replaced, so a key missing from the new values falls back to the
          // defaults. The reset is needed because a moved-from optional still counts as full, and
          // the next Activate would install what was left in it.
          active_ = std::move(*fetched_);
          fetched_.reset();
          status = ActivateStatus::Activated;
        } else {
          status = ActivateStatus::Unchanged;
        }
      }
      Json answer = RemoteRecord("activate");
      answer["result"] = status == ActivateStatus::Failed ? "fail" : "ok";
      answer["changed"] = status == ActivateStatus::Activated;
      sim_.Record("remote", std::move(answer));
      sim_.Deliver([done, status] {
        if (done) done(status);
      });
    });
  });
}

SimAnalytics::Lookup SimAnalytics::Find(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {it->second, "remote"};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, "default"};
  return {std::nullopt, "static"};
}

void SimAnalytics::RecordGet(const std::string& key, const char* type, Json value, const char* source) const {
  Json record = RemoteRecord("get");
  record["key"] = key;
  record["type"] = type;
  record["value"] = std::move(value);  // null: not convertible to the type asked
  record["source"] = source;
  sim_.Record("remote", std::move(record));
}

std::optional<bool> SimAnalytics::GetBool(const std::string& key) {
  const Lookup found = Find(key);
  // A key found nowhere gives false, with source "static"; an empty result means the key exists
  // but its value does not convert.
  const std::optional<bool> value = found.value ? AsBool(*found.value) : std::optional<bool>(false);
  RecordGet(key, "bool", OptionalJson(value), found.source);
  return value;
}

std::optional<int64_t> SimAnalytics::GetLong(const std::string& key) {
  const Lookup found = Find(key);
  // The default is not tried when a remote value fails to convert: a remote "abc" over a default
  // of 5 gives no value, not 5.
  const std::optional<int64_t> value = found.value ? AsLong(*found.value) : std::optional<int64_t>(0);
  RecordGet(key, "long", OptionalJson(value), found.source);
  return value;
}

std::optional<double> SimAnalytics::GetDouble(const std::string& key) {
  const Lookup found = Find(key);
  const std::optional<double> value = found.value ? AsDouble(*found.value) : std::optional<double>(0.0);
  RecordGet(key, "double", OptionalJson(value), found.source);
  return value;
}

std::string SimAnalytics::GetString(const std::string& key) {
  const Lookup found = Find(key);
  // Unlike the other getters this one has no empty result: a missing key gives an empty string,
  // and numbers and bools are turned into text.
  std::string value = found.value ? AsString(*found.value) : std::string();
  RecordGet(key, "string", Json(value), found.source);
  return value;
}

// -- Push messaging

void SimAnalytics::OnTokenReceived(std::function<void(const std::string& token)> handler) {
  sim_.Run([this, handler = std::move(handler)]() mutable {
    sim_.Record("analytics", Json{{"call", "token_listener"}});
    tokenHandlers_.push_back({std::move(handler), false});
    // Handlers are addressed by index because push_back may move the vector's elements while a
    // step is pending.
    if (ready_) ScheduleToken(tokenHandlers_.size() - 1, kTokenDelay);
  });
}

void SimAnalytics::ScheduleToken(size_t index, double delay) {
  // The flag stays set after a delivery, so a handler is given its token once.
  if (profile_.pushToken.empty() || tokenHandlers_[index].scheduled) return;
  tokenHandlers_[index].scheduled = true;
  sim_.After(delay, [this, index] {
    if (!sim_.online()) {
      // Cleared first, or the check at the top of ScheduleToken would return and end the retries.
      tokenHandlers_[index].scheduled = false;
      ScheduleToken(index, kTokenRetry);
      return;
    }
    // The record gets the masked form, the handler the token itself.
    sim_.Record("analytics", Json{{"call", "token"}, {"token", sim_.Masked(profile_.pushToken)}});
    sim_.Deliver([handler = tokenHandlers_[index].handler, token = profile_.pushToken] {
      if (handler) handler(token);
    });
  });
}

}  // namespace hunt
