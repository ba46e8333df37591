/*
 * Records tracking calls and plays the service's start and remote values on a timeline. Events
 * pass through Send to sim_.Run, while Initialize and RemoteConfigsUpdated also schedule a later
 * step with sim_.After. Those steps set two atomic flags, initialized_ and updated_, which let
 * other threads ask about the state without a lock. A remote update succeeds only once
 * initialized_ is set, and remote values are read only once updated_ is set.
 */
#include "platform/sim/tracking/SimEventTracking.hpp"

#include <utility>

namespace hunt {
namespace {

Json TrackingRemoteRecord(const char* call) { return Json{{"service", "tracking"}, {"call", call}}; }

}  // namespace

SimEventTracking::SimEventTracking(const SimContext& ctx, const Profile::Tracking& profile)
    : sim_(ctx), profile_(profile) {}

// The record is built in full by the caller, so it holds the values as they were at the call. The
// lambda is mutable because a const capture could not be moved out.
void SimEventTracking::Send(Json record) {
  sim_.Run([this, record = std::move(record)]() mutable { sim_.Record("tracking", std::move(record)); });
}

// -- Start

void SimEventTracking::Initialize() {
  sim_.Run([this] {
    sim_.Record("tracking", Json{{"call", "init"}});
    // The call is recorded before this test, so repeated calls still show up. starting_ is never
    // cleared, so only one start is ever scheduled.
    if (starting_ || !profile_.initializes) return;
    starting_ = true;
    sim_.After(profile_.initLatency, [this] {
      // The release store pairs with the acquire load in hasInitialized().
      initialized_.store(true, std::memory_order_release);
      sim_.Record("tracking", Json{{"call", "init"}, {"result", "ok"}});
    });
  });
}

// -- Events

void SimEventTracking::CustomEvent(const std::string& name) {
  Send(Json{{"call", "custom"}, {"name", name}});
}

void SimEventTracking::CustomEvent(const std::string& name, const TrackingParameters& parameters) {
  Json params = Json::array();
  // Pairs in an array keep the order of the parameters, and a repeated key if there is one, which
  // an object would not.
  for (const auto& [key, value] : parameters) params.push_back(Json::array({key, value}));
  Send(Json{{"call", "custom"}, {"name", name}, {"params", std::move(params)}});
}

void SimEventTracking::ProgressionEvent(ProgressionType type, const std::string& environment,
                                        const std::string& stage) {
  Send(Json{{"call", "progression"},
            {"type", ProgressionTypeName(type)},
            {"environment", environment},
            {"stage", stage}});
}

void SimEventTracking::AdEvent(TrackingAdType type, const std::string& placement) {
  Send(Json{{"call", "ad"}, {"ad_type", TrackingAdTypeName(type)}, {"placement", placement}});
}

void SimEventTracking::AdEvent(TrackingAdType type, const std::string& network, const std::string& unit,
                               const std::string& location, double revenue) {
  Send(Json{{"call", "ad"},
            {"ad_type", TrackingAdTypeName(type)},
            {"network", network},
            {"unit", sim_.Masked(unit)},
            {"location", location},
            {"revenue", revenue}});
}

// -- Remote configuration

void SimEventTracking::RemoteConfigsUpdated(std::function<void()> callback) {
  sim_.Run([this, callback = std::move(callback)]() mutable {
    sim_.Record("remote", TrackingRemoteRecord("fetch"));
    const bool onlineAtRegistration = sim_.online();
    sim_.After(profile_.updateLatency, [this, onlineAtRegistration, callback = std::move(callback)] {
      Json answer = TrackingRemoteRecord("fetch");
      // The start is tested when the update is due, not at registration: with an update latency of
      // 2 s, a start that completes after 1 s is in time. It comes before the network test, so a
      // service neither started nor online reports not_initialized.
      if (!hasInitialized()) {
        answer["result"] = "fail";
        answer["reason"] = "not_initialized";
      } else if (!onlineAtRegistration || !sim_.online()) {
        answer["result"] = "fail";
        answer["reason"] = "offline";
      } else {
        answer["result"] = "ok";
        // Set before the callback is delivered, so reads made inside the callback already see the
        // remote values. Nothing clears it, so going offline later does not bring the fallbacks
        // back.
        updated_.store(true, std::memory_order_release);
        sim_.Record("remote", std::move(answer));
        sim_.Deliver(callback);
        return;
      }
      sim_.Record("remote", std::move(answer));
    });
  });
}

std::string SimEventTracking::RetrieveRemoteConfigValue(const std::string& key, const std::string& fallback) {
  const bool updated = updated_.load(std::memory_order_acquire);
  // The profile is never written after construction, so it needs no lock.
  auto it = updated ? profile_.remoteValues.find(key) : profile_.remoteValues.end();
  // Before the first update the iterator is already end(), so it counts as not found. A key
  // present with empty text is still remote and does not give the fallback.
  const bool remote = it != profile_.remoteValues.end();
  std::string value = remote ? it->second : fallback;
  Json record = TrackingRemoteRecord("get");
  record["key"] = key;
  record["value"] = value;
  record["source"] = remote ? "remote" : "fallback";
  // Recorded directly rather than through Run, since the caller needs the value at once.
  sim_.Record("remote", std::move(record));
  return value;
}

}  // namespace hunt
