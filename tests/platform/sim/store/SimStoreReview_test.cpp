// The simulated in-app review service: the request per profile and network,
// one launch per prepared request, and completions on the service's thread.

#include <gtest/gtest.h>

#include "platform/sim/SimServiceFixture.hpp"
#include "platform/sim/store/SimStoreReview.hpp"

namespace hunt {
namespace {

using test::SimWorld;

// The tests check a simulated review service in which a request yields a ReviewInfo and a launch
// spends it. Each builds a SimWorld for the clock, network and records, and a SimStoreReview whose
// profile says whether requests succeed. Time is advanced by the service's own delay constants
// before a result is read. A spent or unknown ReviewInfo is refused, so any further launch needs a
// new request.
Profile::Store WithReview(bool ok) {
  Profile::Store p;
  p.reviewOk = ok;
  return p;
}

TEST(SimStoreReviewTest, RequestFollowsTheProfileAndTheNetwork) {
  struct Case {
    const char* name;
    bool ok;
    bool online;
    StoreErrorCode error;
  };
  for (const Case& c : {Case{"ok", true, true, StoreErrorCode::NoError},
                        Case{"error", false, true, StoreErrorCode::InternalError},
                        Case{"offline", true, false, StoreErrorCode::NetworkError}}) {
    SCOPED_TRACE(c.name);
    SimWorld world;
    // Set before the request, so the offline case is offline for the whole of it.
    world.network = c.online ? NetworkState::Wifi : NetworkState::None;
    SimStoreReview sim(world.context(), WithReview(c.ok));
    const auto op = sim.RequestReviewFlow();
    world.Advance(SimStoreReview::kRequestDelay - 0.05);
    EXPECT_FALSE(op.isDone());
    world.Advance(0.1);
    ASSERT_TRUE(op.isDone());
    EXPECT_EQ(op.result().error, c.error);
    // The info is present only on success. Callers must check the error before they dereference
    // it.
    EXPECT_EQ(op.result().info.has_value(), c.error == StoreErrorCode::NoError);
    EXPECT_EQ(world.Answer("store", "call", "review_request")["result"], StoreErrorName(c.error));
  }
}

TEST(SimStoreReviewTest, APreparedRequestLaunchesOnce) {
  SimWorld world;
  SimStoreReview sim(world.context(), WithReview(true));
  const auto request = sim.RequestReviewFlow();
  world.Advance(SimStoreReview::kRequestDelay);
  // Copied out so that the same info can be launched twice. value() throws if the request failed,
  // which fails the test here.
  const ReviewInfo info = request.result().info.value();

  const auto launch = sim.LaunchReviewFlow(info);
  world.Advance(SimStoreReview::kLaunchSeconds - 0.05);
  EXPECT_FALSE(launch.isDone());
  world.Advance(0.1);
  EXPECT_EQ(launch.result(), StoreErrorCode::NoError);

  const auto again = sim.LaunchReviewFlow(info);
  // This info was made by hand and not returned by a request. It gets the same error as a spent
  // one.
  const auto unknown = sim.LaunchReviewFlow(ReviewInfo{999});
  world.Frame();
  EXPECT_EQ(again.result(), StoreErrorCode::InvalidRequest);
  EXPECT_EQ(unknown.result(), StoreErrorCode::InvalidRequest);
  const auto launches = world.Records("store", "call", "review_launch");
  ASSERT_EQ(launches.size(), 6u);  // three asked, three answered
  // The first launch was answered before the other two were asked, so its request is record 0 and
  // its answer record 1.
  EXPECT_EQ(launches[1]["result"], "NoError");
}

TEST(SimStoreReviewTest, LaunchOfflineFailsAndSpendsTheRequest) {
  SimWorld world;
  SimStoreReview sim(world.context(), WithReview(true));
  const auto request = sim.RequestReviewFlow();
  world.Advance(SimStoreReview::kRequestDelay);
  world.network = NetworkState::None;
  const auto launch = sim.LaunchReviewFlow(*request.result().info);
  world.Advance(SimStoreReview::kLaunchSeconds);
  EXPECT_EQ(launch.result(), StoreErrorCode::NetworkError);
  // With the network back, a retry could succeed if the info were still good. InvalidRequest
  // instead of NetworkError shows that the failed launch spent it.
  world.network = NetworkState::Wifi;
  const auto retry = sim.LaunchReviewFlow(*request.result().info);
  world.Frame();
  EXPECT_EQ(retry.result(), StoreErrorCode::InvalidRequest);
}

TEST(SimStoreReviewTest, OtherThreadCompletionLaunchesFromTheWorker) {
  SimWorld world(/*otherThread=*/true);
  SimStoreReview sim(world.context(), WithReview(true));
  std::atomic<int> offMain = 0;
  StoreOperation<StoreErrorCode> launch;  // set on the worker, read after the batch
  std::atomic<bool> launched = false;
  // The launch is made from inside the request's completion, so the service must accept calls
  // while it is calling out. One that held a plain lock during the callback would hang here.
  sim.RequestReviewFlow().OnCompleted([&](const ReviewFlowResult& r) {
    offMain += !world.onMain();
    launch = sim.LaunchReviewFlow(*r.info);
    launch.OnCompleted([&](StoreErrorCode) {
      offMain += !world.onMain();
      launched = true;
    });
  });
  // The launch time starts only when the request completes, so the wait is the sum of both delays
  // plus some slack.
  world.Advance(SimStoreReview::kRequestDelay + SimStoreReview::kLaunchSeconds + 0.1);
  EXPECT_TRUE(launched);
  EXPECT_EQ(launch.result(), StoreErrorCode::NoError);
  // One for each of the two handlers, both off the main thread.
  EXPECT_EQ(offMain, 2);
  EXPECT_EQ(world.recordsOffMain, 0);
}

}  // namespace
}  // namespace hunt
