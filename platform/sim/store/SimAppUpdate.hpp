#pragma once
// SimAppUpdate: the store's in-app update service of a headless run, played
// from the profile's `store.update` (available | none | error).
//
//   SimAppUpdate(ctx, profile.store)
//
// Behaviour (real time, on the world's timeline; operations are completed
// through the dispatcher, so on the worker with callbacks from another thread):
//  - GetAppUpdateInfo answers after kInfoDelay. available: NoError,
//    UpdateAvailable, kStalenessDays, kPriority; none: NoError,
//    UpdateNotAvailable, no staleness, priority 0; error: InternalError.
//    Offline when asked or when it answers: NetworkError.
//  - StartUpdate downloads for kDownloadSeconds, then answers NoError and
//    Downloaded. With no update to start (the profile is not `available`, or
//    the info given does not say UpdateAvailable) it answers UpdateUnavailable
//    and Failed on the next tick; offline when asked: NetworkError at once,
//    lost during the download: NetworkError when it would have ended.
//  - CompleteUpdate installs a downloaded update: NoError after
//    kInstallSeconds (a real store restarts the app here; the simulated app
//    keeps running and the update is spent). Without one: DownloadNotPresent
//    on the next tick.
//
// Records, kind `store`: {call: update_info | update_start | update_complete}
// when asked, then the same call with `result` (the error code's name) and
// its details (availability, staleness_days, priority; status).

#include "platform/outside/store/AppUpdate.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sim/ServiceSim.hpp"

namespace hunt {

class SimAppUpdate final : public AppUpdate {
 public:
  static constexpr double kInfoDelay = 0.5;
  static constexpr double kDownloadSeconds = 3.0;
  static constexpr double kInstallSeconds = 1.0;
  static constexpr int kStalenessDays = 3;
  static constexpr int kPriority = 2;
  static constexpr int kVersionCode = 2;

  SimAppUpdate(const SimContext& ctx, const Profile::Store& profile);

  StoreOperation<AppUpdateInfoResult> GetAppUpdateInfo() override;
  StoreOperation<StartUpdateResult> StartUpdate(const AppUpdateInfo& info,
                                                const AppUpdateOptions& options) override;
  StoreOperation<StoreErrorCode> CompleteUpdate() override;

 private:
  void AnswerStart(bool onlineAtRequest, StoreOperation<StartUpdateResult>::Completer complete);

  ServiceSim sim_;
  Profile::Store profile_;
  bool downloaded_ = false;  // main thread only
};

}  // namespace hunt
