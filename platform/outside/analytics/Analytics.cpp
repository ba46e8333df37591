/*
 * Turns the analytics service's three status enums into static strings, each switch backed by a
 * fallback so that the result is never null.
 */
#include "platform/outside/analytics/Analytics.hpp"

namespace hunt {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // An out-of-range status shares the name of UnavailableOther, so it cannot read as available.
  return "UnavailableOther";
}

const char* FetchStatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success:
      return "Success";
    case FetchStatus::Failure:
      return "Failure";
    case FetchStatus::Cancelled:
      return "Cancelled";
  }
  // An unknown value reads as a failure, never as a success: FetchStatus(9) gives "Failure".
  return "Failure";
}

const char* ActivateStatusName(ActivateStatus status) {
  switch (status) {
    case ActivateStatus::Activated:
      return "Activated";
    case ActivateStatus::Unchanged:
      return "Unchanged";
    case ActivateStatus::Failed:
      return "Failed";
  }
  return "Failed";
}

}  // namespace hunt
