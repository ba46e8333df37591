#pragma once
// EventTracking: the event-tracking service as the program sees it, with its
// own remote configuration. The services layer programs against this
// interface only; SimEventTracking plays it in headless runs.
//
//   -- Start
//   Initialize()                           starts the service (again, if it is not up)
//   hasInitialized()                       true once it has finished starting
//   -- Events
//   CustomEvent(name)                      an event by name
//   CustomEvent(name, parameters)          with string parameters, in order
//   ProgressionEvent(type, environment, stage)
//   AdEvent(type, placement)
//   AdEvent(type, network, unit, location, revenue)
//   -- Remote configuration
//   RemoteConfigsUpdated(callback)         callback() once the values have been
//                                          updated (once per registration)
//   RetrieveRemoteConfigValue(key, fallback)  the value as text, else the fallback
//
// Threading: the callback may arrive on the service's own thread; every
// operation may be called from any thread.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hunt {

// Parameters in the order they are given.
using TrackingParameters = std::vector<std::pair<std::string, std::string>>;

enum class ProgressionType { Started, Completed, Failed };
enum class TrackingAdType { Interstitial, Reward, Banner };
const char* ProgressionTypeName(ProgressionType type);  // "Started", "Completed", "Failed"
const char* TrackingAdTypeName(TrackingAdType type);    // "Interstitial", "Reward", "Banner"

class EventTracking {
 public:
  virtual ~EventTracking() = default;

  // -- Start
  virtual void Initialize() = 0;
  virtual bool hasInitialized() const = 0;

  // -- Events
  virtual void CustomEvent(const std::string& name) = 0;
  virtual void CustomEvent(const std::string& name, const TrackingParameters& parameters) = 0;
  virtual void ProgressionEvent(ProgressionType type, const std::string& environment,
                                const std::string& stage) = 0;
  virtual void AdEvent(TrackingAdType type, const std::string& placement) = 0;
  virtual void AdEvent(TrackingAdType type, const std::string& network, const std::string& unit,
                       const std::string& location, double revenue) = 0;

  // -- Remote configuration
  virtual void RemoteConfigsUpdated(std::function<void()> callback) = 0;
  virtual std::string RetrieveRemoteConfigValue(const std::string& key, const std::string& fallback) = 0;
};

}  // namespace hunt
