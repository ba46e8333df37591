#pragma once
// SimEventTracking: the event-tracking service of a headless run, played
// from the profile's `tracking` section.
//
//   SimEventTracking(ctx, profile.tracking)
//
// Behaviour (real time, on the world's timeline):
//  - Initialize: when `initializes`, hasInitialized() turns true
//    `init_latency` after the first call; a call while starting or started
//    changes nothing. It needs no network. Otherwise the service never starts.
//  - Events are recorded as they are sent; the service does not check that
//    it has started (the program does).
//  - RemoteConfigsUpdated: the callback runs `update_latency` after it is
//    registered, once per registration, when the service has started and the
//    device is online both at registration and when the update is due;
//    otherwise the registration lapses (its answer is recorded as fail with
//    a reason) and the callback never runs.
//  - RetrieveRemoteConfigValue: after the first update, the profile's
//    `remote_values` (text); before it, or for other keys, the fallback.
// Calls made off the main thread take effect on the main thread in the next
// frame; hasInitialized() and the value reads answer on any thread.
//
// Records: `tracking` {call: init | custom | progression | ad, ...} with the
// contract's fields (ad units masked); `remote` {service: tracking, call:
// fetch} at registration and again with `result` when it is answered, and
// {call: get, key, value, source: remote | fallback} for every read.

#include <atomic>
#include <string>

#include "platform/outside/tracking/EventTracking.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sim/ServiceSim.hpp"

namespace hunt {

class SimEventTracking final : public EventTracking {
 public:
  SimEventTracking(const SimContext& ctx, const Profile::Tracking& profile);

  void Initialize() override;
  bool hasInitialized() const override { return initialized_.load(std::memory_order_acquire); }
  void CustomEvent(const std::string& name) override;
  void CustomEvent(const std::string& name, const TrackingParameters& parameters) override;
  void ProgressionEvent(ProgressionType type, const std::string& environment,
                        const std::string& stage) override;
  void AdEvent(TrackingAdType type, const std::string& placement) override;
  void AdEvent(TrackingAdType type, const std::string& network, const std::string& unit,
               const std::string& location, double revenue) override;
  void RemoteConfigsUpdated(std::function<void()> callback) override;
  std::string RetrieveRemoteConfigValue(const std::string& key, const std::string& fallback) override;

 private:
  void Send(Json record);

  ServiceSim sim_;
  Profile::Tracking profile_;
  bool starting_ = false;  // main thread only
  std::atomic<bool> initialized_ = false;
  std::atomic<bool> updated_ = false;  // the values have arrived
};

}  // namespace hunt
