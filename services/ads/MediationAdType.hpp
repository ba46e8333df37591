#pragma once
// The event-tracking ad type of a mediation ad's format string: "INTER" an
// interstitial, "REWARDED" a reward, anything else (banners included) a
// banner. Each placement component answers it as its own GetAdType.

#include <string>

#include "platform/outside/tracking/EventTracking.hpp"

namespace hunt {

inline TrackingAdType TrackingAdTypeOf(const std::string& adFormat) {
  if (adFormat == "INTER") return TrackingAdType::Interstitial;
  if (adFormat == "REWARDED") return TrackingAdType::Reward;
  return TrackingAdType::Banner;
}

}  // namespace hunt
