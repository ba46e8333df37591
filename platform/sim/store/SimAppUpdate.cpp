/*
 * Plays the store's update operations as timed, recorded answers. An operation makes an operation
 * and completer pair, hands its work to sim_.Run and returns the operation without waiting for the
 * answer. The work records the call, waits in sim_.After, records the result and then passes it to
 * the completer through sim_.Deliver. The operations share downloaded_: a finished download sets
 * it and CompleteUpdate spends it.
 */
#include "platform/sim/store/SimAppUpdate.hpp"

#include <utility>

namespace hunt {
namespace {

Json StoreRecord(const char* call) { return Json{{"call", call}}; }

}  // namespace

SimAppUpdate::SimAppUpdate(const SimContext& ctx, const Profile::Store& profile)
    : sim_(ctx), profile_(profile) {}

StoreOperation<AppUpdateInfoResult> SimAppUpdate::GetAppUpdateInfo() {
  auto [operation, complete] = StoreOperation<AppUpdateInfoResult>::Make();
  sim_.Run([this, complete = std::move(complete)] {
    sim_.Record("store", StoreRecord("update_info"));
    const bool onlineAtRequest = sim_.online();
    // The network is sampled at the request and again when the answer is due, so an outage that
    // starts and ends within the delay goes unnoticed.
    sim_.After(kInfoDelay, [this, onlineAtRequest, complete] {
      AppUpdateInfoResult answer;
      if (!onlineAtRequest || !sim_.online()) {
        answer.error = StoreErrorCode::NetworkError;
      } else if (profile_.update == Profile::Store::Update::Error) {
        answer.error = StoreErrorCode::InternalError;
      } else if (profile_.update == Profile::Store::Update::Available) {
        // Only this branch and the next fill in the info; after an error it keeps its defaults,
        // and the record below still reports them.
        answer.info = {UpdateAvailability::UpdateAvailable, kStalenessDays, kPriority, kVersionCode};
      } else {
        answer.info = {UpdateAvailability::UpdateNotAvailable, std::nullopt, 0, 0};
      }
      Json record = StoreRecord("update_info");
      record["result"] = StoreErrorName(answer.error);
      record["availability"] = UpdateAvailabilityName(answer.info.availability);
      // An absent staleness is recorded as null, so the field is there in every answer.
      record["staleness_days"] = answer.info.clientVersionStalenessDays
                                     ? Json(*answer.info.clientVersionStalenessDays)
                                     : Json(nullptr);
      record["priority"] = answer.info.updatePriority;
      sim_.Record("store", std::move(record));
      sim_.Deliver([complete, answer] { complete(answer); });
    });
  });
  return operation;
}

StoreOperation<StartUpdateResult> SimAppUpdate::StartUpdate(const AppUpdateInfo& info,
                                                            const AppUpdateOptions& options) {
  auto [operation, complete] = StoreOperation<StartUpdateResult>::Make();
  sim_.Run([this, info, options, complete = std::move(complete)] {
    Json record = StoreRecord("update_start");
    record["type"] = options.type == AppUpdateType::Flexible ? "flexible" : "immediate";
    record["allow_asset_pack_deletion"] = options.allowAssetPackDeletion;
    sim_.Record("store", std::move(record));
    // Both must agree: info that says UpdateAvailable starts nothing when the profile has no
    // update, and neither does an available profile with info that says otherwise.
    const bool updatable = profile_.update == Profile::Store::Update::Available &&
                           info.availability == UpdateAvailability::UpdateAvailable;
    const bool onlineAtRequest = sim_.online();
    // Only a download that can begin takes time. Online with an update, the answer comes after 3.0
    // s; offline or without one the delay is 0, but the answer still goes through After.
    sim_.After(updatable && onlineAtRequest ? kDownloadSeconds : 0, [this, updatable, onlineAtRequest,
                                                                     complete] {
      // Tested before the network, so a start with no update answers UpdateUnavailable even when
      // offline.
      if (!updatable) {
        Json answer = StoreRecord("update_start");
        answer["result"] = StoreErrorName(StoreErrorCode::UpdateUnavailable);
        answer["status"] = AppUpdateStatusName(AppUpdateStatus::Failed);
        sim_.Record("store", std::move(answer));
        sim_.Deliver([complete] { complete({StoreErrorCode::UpdateUnavailable, AppUpdateStatus::Failed}); });
        return;
      }
      AnswerStart(onlineAtRequest, complete);
    });
  });
  return operation;
}

// Ends a start that had an update to fetch. The caller passes in the network state from the
// request, because only the present state can be read here.
void SimAppUpdate::AnswerStart(bool onlineAtRequest, StoreOperation<StartUpdateResult>::Completer complete) {
  StartUpdateResult answer{StoreErrorCode::NoError, AppUpdateStatus::Downloaded};
  if (!onlineAtRequest || !sim_.online()) {
    answer = {StoreErrorCode::NetworkError, AppUpdateStatus::Failed};
  } else {
    // Set before the answer is delivered, so a program that calls CompleteUpdate from its callback
    // finds the download. It is a flag, not a count: two finished downloads still allow one
    // install.
    downloaded_ = true;
  }
  Json record = StoreRecord("update_start");
  record["result"] = StoreErrorName(answer.error);
  record["status"] = AppUpdateStatusName(answer.status);
  sim_.Record("store", std::move(record));
  sim_.Deliver([complete = std::move(complete), answer] { complete(answer); });
}

StoreOperation<StoreErrorCode> SimAppUpdate::CompleteUpdate() {
  auto [operation, complete] = StoreOperation<StoreErrorCode>::Make();
  sim_.Run([this, complete = std::move(complete)] {
    sim_.Record("store", StoreRecord("update_complete"));
    const bool present = downloaded_;
    // Spent when asked, not when the install ends: a second call during the 1.0 s install answers
    // DownloadNotPresent, while a download that finishes in that time sets the flag again and is
    // kept.
    downloaded_ = false;
    sim_.After(present ? kInstallSeconds : 0, [this, present, complete] {
      const StoreErrorCode code = present ? StoreErrorCode::NoError : StoreErrorCode::DownloadNotPresent;
      Json record = StoreRecord("update_complete");
      record["result"] = StoreErrorName(code);
      if (present) record["installed"] = true;
      sim_.Record("store", std::move(record));
      sim_.Deliver([complete, code] { complete(code); });
    });
  });
  return operation;
}

}  // namespace hunt
