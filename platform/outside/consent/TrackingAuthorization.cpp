/*
 * Names the platform's integer tracking statuses.
 */
#include "platform/outside/consent/TrackingAuthorization.hpp"

namespace hunt {

const char* TrackingStatusName(int status) {
  switch (status) {
    case TrackingStatus::kNotDetermined:
      return "not_determined";
    case TrackingStatus::kRestricted:
      return "restricted";
    case TrackingStatus::kDenied:
      return "denied";
    case TrackingStatus::kAuthorized:
      return "authorized";
    // The status is a plain int, so any value can arrive: 3 gives "authorized", while 4 or -1
    // gives "other".
    default:
      return "other";
  }
}

}  // namespace hunt
