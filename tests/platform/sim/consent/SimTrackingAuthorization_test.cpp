// The simulated tracking-authorization prompt: the profile's answer after
// the prompt's delay, and the answer on the platform's own thread.

#include <gtest/gtest.h>

#include "platform/sim/SimServiceFixture.hpp"
#include "platform/sim/consent/SimTrackingAuthorization.hpp"

namespace hunt {
namespace {

using test::SimWorld;

// The status number reaches the callback unchanged, and the record adds a name for it. A number
// without a name of its own, such as 100, is recorded as "other".
TEST(SimTrackingAuthorizationTest, AnswersTheProfileStatusAfterTheDelay) {
  struct Case {
    int status;
    const char* name;
  };
  for (const Case& c :
       {Case{3, "authorized"}, Case{2, "denied"}, Case{0, "not_determined"}, Case{100, "other"}}) {
    SCOPED_TRACE(c.status);
    SimWorld world;
    world.network = NetworkState::None;  // a local prompt
    SimTrackingAuthorization sim(world.context(), Profile::TrackingAuthorization{c.status});
    std::optional<int> answer;
    sim.RequestAuthorization([&](int s) { answer = s; });
    // Looks 0.05 s before the due time and then 0.05 s after it, so an answer that comes early
    // fails as well as one that comes late.
    world.Advance(SimTrackingAuthorization::kAnswerDelay - 0.05);
    EXPECT_FALSE(answer);
    world.Advance(0.1);
    EXPECT_EQ(answer, c.status);
    const Json record = world.Answer("consent", "call", "att");
    EXPECT_EQ(record["result"], c.status);
    EXPECT_EQ(record["status"], c.name);
  }
}

TEST(SimTrackingAuthorizationTest, OtherThreadAnswerMayAskAgain) {
  SimWorld world(/*otherThread=*/true);
  SimTrackingAuthorization sim(world.context(), Profile::TrackingAuthorization{3});
  std::atomic<int> answers = 0, offMain = 0;
  // A named std::function, captured by reference, lets the handler pass itself on again. It has to
  // live until the last answer has arrived.
  std::function<void(int)> onAnswer = [&](int) {
    offMain += !world.onMain();
    // Asks again after the first and second answers and stops at the third, so the chain ends by
    // itself.
    if (++answers < 3) sim.RequestAuthorization(onAnswer);
  };
  sim.RequestAuthorization(onAnswer);
  world.Advance(3);
  EXPECT_EQ(answers, 3);
  EXPECT_EQ(offMain, 3);
  // Three requests with two records each, one for the call and one for its answer.
  EXPECT_EQ(world.Records("consent", "call", "att").size(), 6u);
  EXPECT_EQ(world.recordsOffMain, 0);
}

}  // namespace
}  // namespace hunt
