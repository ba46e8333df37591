// Rewarded interstitials: the callbacks come on the frame after the event,
// the reloads wait 2, 4, 8 ... s after every showing, nothing ready fails on
// the next frame, the availability query asks for nothing, and the app-open
// suspension follows the opening and the close only.

#include <gtest/gtest.h>

#include "services/ads/PlacementsFixture.hpp"

namespace hunt::test {
namespace {

class RewardedInterstitialTest : public PlacementsTest {
 protected:
  // The remote configuration selects the network's rewarded interstitial,
  // which activates its object; the first load is asked for by hand, as the
  // app-open component does once the network has started.
  void Ready() {
    Start(R"({"analytics":{"remote_values":{"isRVInterAdmob":true}}})");
    UntilFetched();
    ASSERT_NE(rvInter(), nullptr);
    StartProviders();
    rvInter()->loadAdmobRVInter();
    ASSERT_TRUE(RunUntil([&] { return rvInter()->isRewardedIntertitialAvailable(); }));
  }

  // The loaded ad replaced by one the test ends by hand.
  std::shared_ptr<HandRewardedInterstitialAd> ByHand() {
    auto hand = std::make_shared<HandRewardedInterstitialAd>(*rvInter()->_rewardedInterstitialAd);
    rvInter()->_rewardedInterstitialAd = hand;
    return hand;
  }

  void Show() {
    facade().showRVInter(
        "unlock_env", [&] { ++completed; }, [&] { ++failed; });
  }

  int completed = 0, failed = 0;
};

TEST_F(RewardedInterstitialTest, ARewardedCloseCompletesOnTheNextFrameOnce) {
  Ready();
  auto ad = ByHand();
  Show();
  ASSERT_TRUE(ad->shown);
  ad->onReward(Reward{"reward", 1});
  ad->OnAdFullScreenContentClosed();
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_EQ(completed, 1);
  Frames(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(RewardedInterstitialTest, ACloseWithoutRewardFailsOnTheNextFrame) {
  Ready();
  auto ad = ByHand();
  Show();
  ad->OnAdFullScreenContentClosed();
  EXPECT_EQ(failed, 0);
  Frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);
}

// A reward of an earlier showing does not make a later, unrewarded close
// count.
TEST_F(RewardedInterstitialTest, ARewardBelongsToItsOwnShowing) {
  Ready();
  auto first = ByHand();
  Show();
  first->OnAdFullScreenContentClosed();
  first->onReward(Reward{"reward", 1});  // after the close, as some networks do
  engine().RunSeconds(3);
  ASSERT_TRUE(RunUntil([&] { return rvInter()->isRewardedIntertitialAvailable(); }));
  auto second = ByHand();
  Show();
  second->OnAdFullScreenContentClosed();
  Frames(1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(failed, 2);
}

TEST_F(RewardedInterstitialTest, ReloadsWaitTwoFourEightSecondsAfterThreeShowings) {
  Ready();
  for (double delay : {2.0, 4.0, 8.0}) {
    SCOPED_TRACE(delay);
    ASSERT_TRUE(RunUntil([&] { return rvInter()->isRewardedIntertitialAvailable(); }));
    const size_t mark = Mark();
    Show();
    ASSERT_TRUE(RunUntil([&] { return screen() != nullptr; }));
    ASSERT_TRUE(screen()->Watch());
    ASSERT_TRUE(RunUntil([&] { return !AdRecords("network", "event", {}, "closed", mark).empty(); }));
    const double closedAt = AdRecords("network", "event", {}, "closed", mark)[0]["t"].get<double>();
    ASSERT_TRUE(RunUntil([&] { return !AdRecords("network", "load", "netrvinter-unit", {}, mark).empty(); },
                         delay + 1));
    const double waited =
        AdRecords("network", "load", "netrvinter-unit", {}, mark)[0]["t"].get<double>() - closedAt;
    EXPECT_GE(waited, delay - 1e-6);
    EXPECT_LT(waited, delay + 0.05);
  }
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(rvInter()->retryAttempt, 3);
  // Rewarded interstitials leave the interstitial clock alone.
  EXPECT_FALSE(facade().AdShowingAtTheMoment);
}

TEST_F(RewardedInterstitialTest, NothingReadyFailsOnTheNextFrameWithTheToastAndAReload) {
  Ready();
  auto ad = ByHand();
  ad->shown = true;  // used up: it can no longer be shown
  const size_t mark = Mark();
  Show();
  EXPECT_EQ(CountLogFrom(mark,
                         "Zentavo: Admob RV Inter Failed to Show. Either it is Null of is not Able to Show. "
                         "Trying to Load Again."),
            1);
  ASSERT_FALSE(Records("toast").empty());
  EXPECT_EQ(Records("toast").back()["msg"],
            "Rewarded Videos are Not Available. Check your Internet Connection.");
  EXPECT_EQ(failed, 0);
  Frames(1);
  EXPECT_EQ(failed, 1);
  engine().RunSeconds(2.1);
  EXPECT_EQ(AdRecords("network", "load", "netrvinter-unit", {}, mark).size(), 1u);
}

TEST_F(RewardedInterstitialTest, AskingForAvailabilityRequestsNothing) {
  Start(R"({"analytics":{"remote_values":{"isRVInterAdmob":true}}})");
  UntilFetched();
  StartProviders();
  const size_t mark = Mark();
  EXPECT_FALSE(facade().isRewardedInterestitialAvailble());
  Frames(3);
  EXPECT_TRUE(AdRecords("network", "load", {}, {}, mark).empty());
}

TEST_F(RewardedInterstitialTest, OpeningSuspendsAppOpenAdsAndOnlyTheCloseLiftsIt) {
  Ready();
  auto ad = ByHand();
  Show();
  EXPECT_FALSE(facade().pauseOpenAds);  // not before it opens
  ad->OnAdFullScreenContentOpened();
  EXPECT_TRUE(facade().pauseOpenAds);
  ad->OnAdFullScreenContentFailed(AdError{AdError::InternalError, "no show"});
  Frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(CountLog("Zentavo: Call sent to Enable Temporary OpenAds Paused"), 0);
  EXPECT_EQ(
      CountLog("Zentavo: Rewarded interstitial ad failed to open full screen content with error : no show"),
      1);
  ad->OnAdFullScreenContentClosed();
  engine().RunSeconds(15.1);
  EXPECT_FALSE(facade().pauseOpenAds);
}

TEST_F(RewardedInterstitialTest, PaidReportsRevenueButLeavesTheClockAlone) {
  Ready();
  const DateTime clock = facade().lastAdShownTime;
  rvInter()->_rewardedInterstitialAd->OnAdPaid(AdValue{25000, "EUR"});
  EXPECT_EQ(CountLog("Zentavo: Rewarded interstitial ad paid 25000 EUR."), 1);
  ASSERT_EQ(Events("AdPaid").size(), 1u);
  EXPECT_EQ(Events("AdPaid")[0]["params"][9][1], "RewardedInterestitial");
  EXPECT_EQ(facade().lastAdShownTime, clock);
  EXPECT_FALSE(facade().AdShowingAtTheMoment);
}

}  // namespace
}  // namespace hunt::test
