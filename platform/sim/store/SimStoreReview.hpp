#pragma once
// SimStoreReview: the store's in-app review service of a headless run,
// played from the profile's `store.review` (ok | error).
//
//   SimStoreReview(ctx, profile.store)
//
// Behaviour (real time, on the world's timeline; operations are completed
// through the dispatcher, so on the worker with callbacks from another thread):
//  - RequestReviewFlow answers after kRequestDelay: ok gives NoError and a
//    fresh prepared request; error gives InternalError. Offline when asked or
//    when it answers: NetworkError.
//  - LaunchReviewFlow spends the request at once. A request this service did
//    not give, or one already launched, answers InvalidRequest on the next
//    tick. Otherwise the card shows for kLaunchSeconds, then NoError (whether
//    the player rated is not observable, as in a real store); offline when
//    launched or when the card would close: NetworkError.
//
// Records, kind `store`: {call: review_request | review_launch} when asked,
// then the same call with `result` (the error code's name).

#include <cstdint>
#include <set>

#include "platform/outside/store/StoreReview.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sim/ServiceSim.hpp"

namespace hunt {

class SimStoreReview final : public StoreReview {
 public:
  static constexpr double kRequestDelay = 0.5;
  static constexpr double kLaunchSeconds = 1.0;

  SimStoreReview(const SimContext& ctx, const Profile::Store& profile);

  StoreOperation<ReviewFlowResult> RequestReviewFlow() override;
  StoreOperation<StoreErrorCode> LaunchReviewFlow(const ReviewInfo& request) override;

 private:
  void Answer(const char* call, StoreErrorCode code);

  ServiceSim sim_;
  Profile::Store profile_;
  // Main thread only.
  uint64_t lastId_ = 0;
  std::set<uint64_t> prepared_;  // given and not launched yet
};

}  // namespace hunt
