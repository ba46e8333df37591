#pragma once
// StoreReview: the store's in-app review service as the program sees it.
// The services layer programs against this interface only; SimStoreReview
// plays it.
//
//   RequestReviewFlow()            -> operation: a prepared request, or an error code
//   LaunchReviewFlow(request)      -> operation: NoError, or an error code
//
// A prepared request is good for one launch. Every operation may be asked
// for from any thread; see StoreOperation.

#include <cstdint>
#include <optional>

#include "platform/outside/store/StoreOperation.hpp"

namespace hunt {

// A prepared review request: opaque to the program.
struct ReviewInfo {
  uint64_t id = 0;
  friend bool operator==(const ReviewInfo&, const ReviewInfo&) = default;
};

struct ReviewFlowResult {
  StoreErrorCode error = StoreErrorCode::NoError;
  std::optional<ReviewInfo> info;  // set exactly when error is NoError
};

class StoreReview {
 public:
  virtual ~StoreReview() = default;

  virtual StoreOperation<ReviewFlowResult> RequestReviewFlow() = 0;
  virtual StoreOperation<StoreErrorCode> LaunchReviewFlow(const ReviewInfo& request) = 0;
};

}  // namespace hunt
