/*
 * Plays the review flow in two steps tied together by request ids. RequestReviewFlow puts a new id
 * in prepared_ when it succeeds, and LaunchReviewFlow must take that id out again to be valid.
 * Both do their work inside sim_.Run and record the result before delivering it.
 */
#include "platform/sim/store/SimStoreReview.hpp"

#include <utility>

namespace hunt {

SimStoreReview::SimStoreReview(const SimContext& ctx, const Profile::Store& profile)
    : sim_(ctx), profile_(profile) {}

// Only records the result; the caller still has to complete the operation.
void SimStoreReview::Answer(const char* call, StoreErrorCode code) {
  sim_.Record("store", Json{{"call", call}, {"result", StoreErrorName(code)}});
}

StoreOperation<ReviewFlowResult> SimStoreReview::RequestReviewFlow() {
  auto [operation, complete] = StoreOperation<ReviewFlowResult>::Make();
  sim_.Run([this, complete = std::move(complete)] {
    sim_.Record("store", Json{{"call", "review_request"}});
    const bool onlineAtRequest = sim_.online();
    sim_.After(kRequestDelay, [this, onlineAtRequest, complete] {
      ReviewFlowResult answer;
      if (!onlineAtRequest || !sim_.online()) {
        answer.error = StoreErrorCode::NetworkError;
      } else if (!profile_.reviewOk) {
        answer.error = StoreErrorCode::InternalError;
      } else {
        // Ids count up from 1 and a failed request uses none, so an id of 0 never matches a
        // prepared request.
        answer.info = ReviewInfo{++lastId_};
        prepared_.insert(lastId_);
      }
      Answer("review_request", answer.error);
      sim_.Deliver([complete, answer] { complete(answer); });
    });
  });
  return operation;
}

StoreOperation<StoreErrorCode> SimStoreReview::LaunchReviewFlow(const ReviewInfo& request) {
  auto [operation, complete] = StoreOperation<StoreErrorCode>::Make();
  sim_.Run([this, request, complete = std::move(complete)] {
    sim_.Record("store", Json{{"call", "review_launch"}});
    // The erase both checks and spends the id: the first launch of id 1 removes one entry, a
    // second removes none and is invalid. A launch that then fails with NetworkError has spent its
    // id too.
    const bool valid = prepared_.erase(request.id) > 0;
    const bool onlineAtLaunch = sim_.online();
    sim_.After(valid ? kLaunchSeconds : 0, [this, valid, onlineAtLaunch, complete] {
      StoreErrorCode code = StoreErrorCode::NoError;
      if (!valid) {
        code = StoreErrorCode::InvalidRequest;
      } else if (!onlineAtLaunch || !sim_.online()) {
        code = StoreErrorCode::NetworkError;
      }
      Answer("review_launch", code);
      sim_.Deliver([complete, code] { complete(code); });
    });
  });
  return operation;
}

}  // namespace hunt
