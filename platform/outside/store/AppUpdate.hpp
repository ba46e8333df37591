#pragma once
// AppUpdate: the store's in-app update service as the program sees it (the
// flexible flow: download while the game runs, then install). The services
// layer programs against this interface only; SimAppUpdate plays it.
//
//   GetAppUpdateInfo()             -> operation: error, and whether an update
//                                     exists, its staleness and priority
//   StartUpdate(info, options)     -> operation: done when the download ended
//   CompleteUpdate()               -> operation: the install's error code
//
// Every operation may be asked for from any thread; see StoreOperation.

#include <optional>

#include "platform/outside/store/StoreOperation.hpp"

namespace hunt {

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, UpdateInProgress };
const char* UpdateAvailabilityName(UpdateAvailability availability);  // "UpdateAvailable", ...

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::Unknown;
  std::optional<int> clientVersionStalenessDays;  // none: the store does not say
  int updatePriority = 0;                         // 0 (low) to 5 (high)
  int availableVersionCode = 0;
};

struct AppUpdateInfoResult {
  StoreErrorCode error = StoreErrorCode::NoError;
  AppUpdateInfo info;
};

enum class AppUpdateType { Flexible, Immediate };

struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Flexible;
  bool allowAssetPackDeletion = false;
};

enum class AppUpdateStatus {
  Unknown,
  Pending,
  Downloading,
  Downloaded,
  Installing,
  Installed,
  Failed,
  Canceled
};
const char* AppUpdateStatusName(AppUpdateStatus status);  // "Downloaded", ...

struct StartUpdateResult {
  StoreErrorCode error = StoreErrorCode::NoError;
  AppUpdateStatus status = AppUpdateStatus::Unknown;
};

class AppUpdate {
 public:
  virtual ~AppUpdate() = default;

  virtual StoreOperation<AppUpdateInfoResult> GetAppUpdateInfo() = 0;
  virtual StoreOperation<StartUpdateResult> StartUpdate(const AppUpdateInfo& info,
                                                        const AppUpdateOptions& options) = 0;
  virtual StoreOperation<StoreErrorCode> CompleteUpdate() = 0;
};

}  // namespace hunt
