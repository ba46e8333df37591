/*
 * Gives fixed text for progression and ad types, with no state.
 */
#include "platform/outside/tracking/EventTracking.hpp"

namespace hunt {

const char* ProgressionTypeName(ProgressionType type) {
  switch (type) {
    case ProgressionType::Started:
      return "Started";
    case ProgressionType::Completed:
      return "Completed";
    case ProgressionType::Failed:
      return "Failed";
  }
  return "Started";
}

const char* TrackingAdTypeName(TrackingAdType type) {
  switch (type) {
    case TrackingAdType::Interstitial:
      return "Interstitial";
    case TrackingAdType::Reward:
      return "Reward";
    case TrackingAdType::Banner:
      return "Banner";
  }
  // Banner is also the answer for a value outside the enum, as Started is above; the result is
  // never null.
  return "Banner";
}

}  // namespace hunt
