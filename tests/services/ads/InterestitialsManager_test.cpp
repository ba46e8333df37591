// Interstitials: the interval rule at its edge and after a fetch, the close
// callback that outlives a refused request, the second unit, the start-up
// guard, the mediation retry schedule and its target, where each provider's
// close delivers the callback, the revenue report's order, and the day-0
// impression events.

#include <gtest/gtest.h>

#include "platform/engine/store/PlayerPrefs.hpp"
#include "services/ads/PlacementsFixture.hpp"

namespace hunt::test {
namespace {

// Drives the facade's interstitial calls against simulated providers and checks the outcome in its
// public state and in the transcript of log, ad and analytics records. A test starts the scene,
// waits for the remote fetch, then starts the providers, in that order, because the fetch writes
// the interval and the provider switches. Closes come either from the simulated ad on screen,
// which takes frames, or from an SDK event raised by hand, which runs the handler inside the call.
// Transcript marks separate the records of the step under test from earlier ones.
constexpr const char* kTimer30 = R"({"analytics":{"remote_values":{"SDK_adTimerInter":30}}})";

class InterstitialsTest : public PlacementsTest {
 protected:
  // Providers started and both mediation units loaded.
  void Ready(const std::string& profile = kTimer30) {
    Start(profile);
    UntilFetched();
    StartProviders();
    // A failed ASSERT here leaves this helper but not the calling test, which goes on and may
    // report further failures.
    ASSERT_TRUE(RunUntil([&] { return MainUnitReady() && SecondUnitReady(); }));
  }
  // The player closes the ad on screen; runs until the close is handled.
  void CloseOnScreen() {
    // The ad can reach the screen some frames after the show request, so closing at once could
    // find nothing to close.
    ASSERT_TRUE(RunUntil([&] { return screen() != nullptr; }));
    ASSERT_TRUE(screen()->Close());
    // An empty screen alone would not prove that the component has handled the close; the cleared
    // flag does.
    ASSERT_TRUE(RunUntil([&] { return screen() == nullptr && !facade().AdShowingAtTheMoment; }));
  }
};

TEST_F(InterstitialsTest, IntervalCountsStrictlyFromTheLatestClose) {
  Ready();
  // The fetch moved the clock back by the interval: the first one may show.
  ASSERT_TRUE(facade().ShowInterestitial("first", {}));
  CloseOnScreen();
  const DateTime closedAt = facade().lastAdShownTime;
  // Without a reloaded ad, the request at 30.1 s could fail for lack of an ad and say nothing
  // about the interval.
  ASSERT_TRUE(RunUntil([&] { return MainUnitReady(); }));

  // The comparison is strict: with an interval of 30, exactly 30.0 s after the close is still
  // refused, and 30.1 s is accepted. No frame runs in between, so the elapsed time is exact.
  PassWallClockTo(closedAt.AddSeconds(30.0));
  EXPECT_FALSE(facade().ShowInterestitial("at_30", {}));
  EXPECT_EQ(CountLog("Zentavo: Cannot Show Ads because of time."), 1);
  EXPECT_EQ(CountLog("Zentavo: LastAdShow Time: 30/30"), 1);

  PassWallClockTo(closedAt.AddSeconds(30.1));
  EXPECT_TRUE(facade().ShowInterestitial("at_30_1", {}));
  // One show is the first ad, the other the request at 30.1 s; the refused one did not reach the
  // provider.
  EXPECT_EQ(AdRecords("mediation", "show", "main-inter-unit").size(), 2u);
}

TEST_F(InterstitialsTest, AFetchedIntervalDoesNotHoldBackTheFirstInterstitial) {
  Ready(R"({"analytics":{"remote_values":{"SDK_adTimerInter":60}}})");
  // Makes sure the fetched 60 is in force, so that the show below cannot pass because of a shorter
  // interval.
  ASSERT_EQ(facade().adTimerInter, 60);
  EXPECT_TRUE(facade().ShowInterestitial("first", {}));
  EXPECT_TRUE(facade().pauseOpenAds);
}

TEST_F(InterstitialsTest, ACallbackOfARefusedRequestRunsAtTheNextClose) {
  Ready();
  ASSERT_TRUE(facade().ShowInterestitial("first", {}));
  CloseOnScreen();
  int closes = 0;
  // Comes right after the close, well inside the 30 s, so it is refused, yet its callback stays
  // held.
  EXPECT_FALSE(facade().ShowInterestitial("refused", [&] { ++closes; }));
  ASSERT_TRUE(RunUntil([&] { return MainUnitReady(); }));
  EXPECT_EQ(closes, 0);

  PassWallClockTo(facade().lastAdShownTime.AddSeconds(31));
  // A request without a callback keeps the one held.
  ASSERT_TRUE(facade().ShowInterestitial("next", {}));
  // Gives the show time to take effect, proving that the close delivers the callback and the show
  // does not.
  Frames(2);
  EXPECT_EQ(closes, 0);
  CloseOnScreen();
  EXPECT_EQ(closes, 1);
  // Delivery empties the held callback, so a later close cannot run it again.
  EXPECT_FALSE(inter().InterAdClosedCallBack);
}

TEST_F(InterstitialsTest, TheSecondUnitIgnoresTheIntervalAndItsCloseDeliversTheHeldCallback) {
  Ready();
  ASSERT_TRUE(facade().ShowInterestitial("first", {}));
  CloseOnScreen();
  ASSERT_TRUE(RunUntil([&] { return MainUnitReady(); }));
  int closes = 0;
  // The main unit is loaded at this point, which leaves the interval as the reason for the
  // refusal.
  EXPECT_FALSE(facade().ShowInterestitial("refused", [&] { ++closes; }));
  EXPECT_TRUE(facade().ShowInterestitial_WO_GB("second_unit", {}));
  EXPECT_EQ(AdRecords("mediation", "show", "second-inter-unit").size(), 1u);
  CloseOnScreen();
  EXPECT_EQ(closes, 1);
  // Asking about the second unit never shows it.
  const size_t mark = Mark();
  // The mark was taken after the close, so the one load counted below comes from this query and
  // not from the reload that the close itself makes.
  EXPECT_FALSE(facade().isInterestitialAvailable_WO_GB());
  EXPECT_TRUE(AdRecords("mediation", "show", {}, {}, mark).empty());
  EXPECT_EQ(AdRecords("mediation", "load", "second-inter-unit", {}, mark).size(), 1u);
}

TEST_F(InterstitialsTest, FullScreenRequestsBeforeTheProvidersStartQuit) {
  // StartProviders is left out on purpose: the facade has its configuration but has not been
  // initialised.
  Start();
  UntilFetched();
  int calls = 0;
  EXPECT_FALSE(facade().ShowInterestitial("early", [&] { ++calls; }));
  EXPECT_TRUE(engine().quitRequested());
  facade().showRewardedVideoAds(
      "early", [&] { ++calls; }, [&] { ++calls; });
  facade().showRVInter(
      "early", [&] { ++calls; }, [&] { ++calls; });
  EXPECT_EQ(CountLog("Zentavo: !!!!SDK is not Initialized. Make sure you have called init funtion.!!!"), 3);
  // One counter serves all five callbacks passed above, so zero means that neither a close, a
  // reward nor a failure callback ran.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(AdRecords("mediation", "show").empty());
  EXPECT_TRUE(AdRecords("network", "show").empty());
}

TEST_F(InterstitialsTest, MediationLoadFailuresRetryTheMainUnitAfterGrowingDelays) {
  Ready();
  // The delay doubles with each failure up to 64 s: the sixth failure reaches 64, and the seventh
  // and eighth stay there.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (double delay : expected) {
    SCOPED_TRACE(delay);
    const size_t mark = Mark();
    const double failedAt = Time::timeAsDouble();
    // Raised by hand so that the failure happens at a known time, whatever the simulated provider
    // would answer.
    outside::MediationSdk().Interstitial.OnAdLoadFailedEvent("main-inter-unit", {204, "No Fill"});
    EXPECT_EQ(inter().retryDelay, delay);
    // The limit follows the delay because the default of 10 s would give up before the retries of
    // 16 s and more.
    ASSERT_TRUE(RunUntil([&] { return !AdRecords("mediation", "load", "main-inter-unit", {}, mark).empty(); },
                         delay + 1));
    const double waited =
        AdRecords("mediation", "load", "main-inter-unit", {}, mark)[0]["t"].get<double>() - failedAt;
    // The lower bound allows for rounding; the upper one leaves room for the retry to land on a
    // frame slightly after it is due.
    EXPECT_GE(waited, delay - 1e-6);
    EXPECT_LT(waited, delay + 0.05);
  }
  // The attempt counter keeps growing after the delay has reached its ceiling.
  EXPECT_EQ(inter().retryAttempt, 8);
  EXPECT_EQ(CountLog("Zentavo: InterHandleFailedToReceiveAd event received with message: No Fill"), 8);
}

TEST_F(InterstitialsTest, AFailedSecondUnitLoadRetriesTheMainUnit) {
  Ready();
  const size_t mark = Mark();
  outside::MediationSdk().Interstitial.OnAdLoadFailedEvent("second-inter-unit", {204, "No Fill"});
  // Just past the first retry delay of 2 s, and short of the 4 s that a second failure would
  // bring.
  engine().RunSeconds(2.1);
  EXPECT_EQ(AdRecords("mediation", "load", "main-inter-unit", {}, mark).size(), 1u);
  EXPECT_TRUE(AdRecords("mediation", "load", "second-inter-unit", {}, mark).empty());
}

TEST_F(InterstitialsTest, AMediationCloseReloadsBothUnitsAndCallsBackInTheSameStep) {
  Ready();
  int closes = 0;
  ASSERT_TRUE(facade().ShowInterestitial("place", [&] { ++closes; }));
  const size_t mark = Mark();
  // No frame runs between this event and the checks, so the callback, both reloads and the new
  // close time must all come from the handler itself. That is also why the close time can be
  // compared for equality with the present.
  outside::MediationSdk().Interstitial.OnAdHiddenEvent("main-inter-unit", AdInfo("main-inter-unit", "INTER"));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(AdRecords("mediation", "load", "main-inter-unit", {}, mark).size(), 1u);
  EXPECT_EQ(AdRecords("mediation", "load", "second-inter-unit", {}, mark).size(), 1u);
  EXPECT_FALSE(facade().AdShowingAtTheMoment);
  EXPECT_EQ(facade().lastAdShownTime, DateTime::UtcNow());
}

TEST_F(InterstitialsTest, ANetworkCloseReloadsTheMainUnitAndCallsBackOnTheNextFrame) {
  Start(kTimer30, {.interAdmob = true});
  UntilFetched();
  facade().areIntertitialsAdmob = true;  // the fetch wrote its default
  StartProviders();
  ASSERT_TRUE(RunUntil([&] { return inter().AdmobInterestitialAd != nullptr; }));
  int closes = 0;
  // Keeps the ad alive through its own close: the handler destroys it and asks for a new one, and
  // the component may drop its pointer meanwhile.
  std::shared_ptr<InterstitialAd> ad = inter().AdmobInterestitialAd;
  ASSERT_TRUE(facade().ShowInterestitial("place", [&] { ++closes; }));
  const size_t mark = Mark();
  ad->OnAdFullScreenContentClosed();
  EXPECT_EQ(closes, 0);
  // The network handler reloads at once but leaves just this flag for the callback, which the next
  // frame picks up.
  EXPECT_TRUE(inter().interAdClosed);
  EXPECT_EQ(AdRecords("network", "load", "net-inter-unit", {}, mark).size(), 1u);
  EXPECT_EQ(AdRecords("network", "destroy", {}, {}, mark).size(), 1u);
  EXPECT_TRUE(AdRecords("mediation", "load", {}, {}, mark).empty());
  Frames(1);
  EXPECT_EQ(closes, 1);
  // A second frame shows that the flag was consumed and the callback is not repeated.
  Frames(1);
  EXPECT_EQ(closes, 1);
}

// The second unit is the mediation provider's even when the main unit starts
// on the network, and a later configuration may move the main unit there:
// the mediation closes must be handled in both cases.
TEST_F(InterstitialsTest, MediationClosesAreHandledWhenTheMainUnitStartedOnTheNetwork) {
  Start(kTimer30, {.interAdmob = true});
  UntilFetched();
  facade().areIntertitialsAdmob = true;  // the fetch wrote its default
  StartProviders();
  ASSERT_TRUE(RunUntil([&] { return SecondUnitReady(); }));
  int closes = 0;
  ASSERT_TRUE(facade().ShowInterestitial_WO_GB("second_unit", [&] { ++closes; }));
  EXPECT_TRUE(facade().pauseOpenAds);
  CloseOnScreen();
  EXPECT_EQ(closes, 1);
  // Pins the state 15.1 s after the close, not the moment within that time when the app-open pause
  // ends.
  engine().RunSeconds(15.1);
  EXPECT_FALSE(facade().pauseOpenAds);

  facade().areIntertitialsAdmob = false;
  // With the switch now off, this load goes to the mediation provider's main unit, whose close
  // must reach the same handlers.
  inter().loadInterestitials();
  ASSERT_TRUE(RunUntil([&] { return MainUnitReady(); }));
  PassWallClockTo(facade().lastAdShownTime.AddSeconds(31));
  ASSERT_TRUE(facade().ShowInterestitial("main_unit", [&] { ++closes; }));
  CloseOnScreen();
  EXPECT_EQ(closes, 2);
}

TEST_F(InterstitialsTest, ANetworkAdThatCanNoLongerShowIsReloaded) {
  Start("{}", {.interAdmob = true});
  UntilFetched();
  facade().areIntertitialsAdmob = true;
  StartProviders();
  ASSERT_TRUE(RunUntil([&] { return inter().AdmobInterestitialAd != nullptr; }));
  std::shared_ptr<InterstitialAd> ad = inter().AdmobInterestitialAd;
  // The component still holds its pointer to the ad, so the request has to notice that the ad
  // itself can no longer show.
  ad->Destroy();
  const size_t mark = Mark();
  EXPECT_FALSE(facade().ShowInterestitial("place", {}));
  EXPECT_EQ(CountLogFrom(mark, "Zentavo: Inter Ad Failed to Show."), 1);
  EXPECT_EQ(AdRecords("network", "load", "net-inter-unit", {}, mark).size(), 1u);
  // Since no ad opened, app-open ads must not be left paused.
  EXPECT_FALSE(facade().pauseOpenAds);
}

// The analytics records of a mediation revenue report, in the order sent.
TEST_F(InterstitialsTest, AMediationRevenueReportSendsTheImpressionRecordFirst) {
  Ready();
  const size_t mark = Mark();
  outside::MediationSdk().Interstitial.OnAdRevenuePaidEvent("main-inter-unit",
                                                            AdInfo("main-inter-unit", "INTER", 0.25));
  std::vector<std::string> sent;
  const auto& records = engine().transcript().records();
  for (size_t i = mark; i < records.size(); ++i) {
    // Analytics and attribution calls share one transcript, so their relative order can be
    // checked; the prefix tells the two apart in the list.
    if (records[i]["k"] == "analytics") sent.push_back(records[i]["event"].get<std::string>());
    if (records[i]["k"] == "attribution")
      sent.push_back("attribution:" + records[i]["call"].get<std::string>());
  }
  // The day-0 event belongs here because this test runs as a first launch.
  EXPECT_EQ(sent,
            (std::vector<std::string>{"ad_impression", "AdPaid", "D0_Inter_Imp", "attribution:ad_revenue"}));
  EXPECT_EQ(CountLogFrom(mark, "Zentavo: OnAdRevenuePaidEvent done"), 2);
  // The revenue event alone sets this flag; no ad was shown in this test.
  EXPECT_TRUE(facade().AdShowingAtTheMoment);
}

// Day-0 impression events of paid interstitials and videos, both providers.
class DayZeroTest : public PlacementsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DayZeroTest, ImpressionEventsOnlyOnTheFirstLaunch) {
  const bool firstLaunch = GetParam();
  // Must be stored before the start, which counts the session: a stored 1 becomes 2, while an
  // empty store gives 1.
  if (!firstLaunch) PlayerPrefs::SetInt("SDKsessionNumber", 1);
  Start();
  UntilFetched();
  StartProviders();
  ASSERT_EQ(facade().SDKsessionNumber, firstLaunch ? 1 : 2);
  // The mediation handlers are in place; now the network provider too.
  facade().areIntertitialsAdmob = facade().areRewardedAdmob = true;
  // Loading again after the switches have changed creates the network ads, while the mediation
  // handlers from the start stay attached.
  inter().loadInterestitials();
  rv().loadRewardedVideoAds();
  ASSERT_TRUE(RunUntil([&] { return inter().AdmobInterestitialAd && rv().rewardedVideoAd; }));
  const AdValue value{10000, "USD"};
  inter().AdmobInterestitialAd->OnAdPaid(value);
  rv().rewardedVideoAd->OnAdPaid(value);
  outside::MediationSdk().Interstitial.OnAdRevenuePaidEvent("main-inter-unit",
                                                            AdInfo("main-inter-unit", "INTER"));
  outside::MediationSdk().Rewarded.OnAdRevenuePaidEvent("rewarded-unit", AdInfo("rewarded-unit", "REWARDED"));
  // Two on a first launch: one from the network ad and one from the mediation event. The same sum
  // holds for the videos.
  EXPECT_EQ(Events("D0_Inter_Imp").size(), firstLaunch ? 2u : 0u);
  EXPECT_EQ(Events("D0_RV_Imp").size(), firstLaunch ? 2u : 0u);
  // Payment events do not depend on the launch: two formats times two providers give four either
  // way.
  EXPECT_EQ(Events("AdPaid").size(), 4u);
}

// Named cases replace the default index in the test output; the names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Launches, DayZeroTest, ::testing::Values(true, false),
                         [](const auto& each) { return each.param ? "FirstLaunch" : "SecondLaunch"; });

}  // namespace
}  // namespace hunt::test
