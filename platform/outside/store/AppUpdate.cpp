/*
 * Turns update availability and status values into constant text, one switch per enum, with no
 * state and nothing for the caller to free.
 */
#include "platform/outside/store/AppUpdate.hpp"

namespace hunt {

const char* UpdateAvailabilityName(UpdateAvailability availability) {
  switch (availability) {
    case UpdateAvailability::Unknown:
      return "Unknown";
    case UpdateAvailability::UpdateNotAvailable:
      return "UpdateNotAvailable";
    case UpdateAvailability::UpdateAvailable:
      return "UpdateAvailable";
    case UpdateAvailability::UpdateInProgress:
      return "UpdateInProgress";
  }
  // Reached only by a number outside the enum, since each named case returns above. With no
  // default label, compilers that check enum switches can warn of a newly added value.
  return "Unknown";
}

const char* AppUpdateStatusName(AppUpdateStatus status) {
  switch (status) {
    case AppUpdateStatus::Unknown:
      return "Unknown";
    case AppUpdateStatus::Pending:
      return "Pending";
    case AppUpdateStatus::Downloading:
      return "Downloading";
    case AppUpdateStatus::Downloaded:
      return "Downloaded";
    case AppUpdateStatus::Installing:
      return "Installing";
    case AppUpdateStatus::Installed:
      return "Installed";
    case AppUpdateStatus::Failed:
      return "Failed";
    case AppUpdateStatus::Canceled:
      return "Canceled";
  }
  return "Unknown";
}

}  // namespace hunt
