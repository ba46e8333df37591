// Rewarded videos on both providers: the completion runs exactly once, only
// for a video whose reward was earned (also when the reward comes just after
// the close), under every order of the provider's events and under random
// orders raised from another thread; nothing ready; the rewarded
// interstitial's stand-in; the app-open suspension around a show.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/engine/random/RandomSource.hpp"
#include "services/ads/PlacementsFixture.hpp"

namespace hunt::test {
namespace {

// The provider's side of one rewarded show: each call raises one event of
// that show through the handlers the component handed to the SDK. Copies of
// the handlers are taken on the main thread, so it may be used from any.
class RewardedShowSide {
 public:
  RewardedShowSide(bool network, std::shared_ptr<HandRewardedAd> ad)
      : network_(network), ad_(std::move(ad)), events_(outside::MediationSdk().Rewarded) {}

  void Reward() {
    if (network_) {
      ad_->onReward(hunt::Reward{"reward", 1});
    } else {
      events_.OnAdReceivedRewardEvent(kUnit, {"reward", 1}, Info());
    }
  }
  void Close() { network_ ? ad_->OnAdFullScreenContentClosed() : events_.OnAdHiddenEvent(kUnit, Info()); }
  void Paid() {
    network_ ? ad_->OnAdPaid(AdValue{10000, "USD"}) : events_.OnAdRevenuePaidEvent(kUnit, Info());
  }
  void FailShow() {
    network_ ? ad_->OnAdFullScreenContentFailed(AdError{AdError::InternalError, "failed"})
             : events_.OnAdDisplayFailedEvent(kUnit, {MediationErrorInfo::DisplayFailed, "failed"}, Info());
  }
  // Load answers: the network's come only as the answer to a real request.
  void Loaded() {
    if (!network_) events_.OnAdLoadedEvent(kUnit, Info());
  }
  void LoadFailed() {
    if (!network_) events_.OnAdLoadFailedEvent(kUnit, {MediationErrorInfo::NoFill, "No Fill"});
  }

  static constexpr const char* kUnit = "rewarded-unit";

 private:
  static MediationAdInfo Info() { return AdInfo(kUnit, "REWARDED"); }

  bool network_;
  std::shared_ptr<HandRewardedAd> ad_;
  Mediation::RewardedAdEvents events_;
};

class RewardedTest : public PlacementsTest {
 protected:
  // Providers started with the video provider selected.
  void Ready(bool network, const std::string& profile) {
    Start(profile, {.rewardedAdmob = network});
    UntilFetched();
    facade().areRewardedAdmob = network;  // the fetch wrote its default
    StartProviders();
  }

  // Runs until a video is ready on the selected provider, asking for one.
  void UntilVideoReady() {
    auto ready = [&] {
      return facade().areRewardedAdmob ? rv().rewardedVideoAd && rv().rewardedVideoAd->CanShowAd()
                                       : RewardedReady();
    };
    if (!ready()) rv().isRewardedVideoAdAvailable();
    ASSERT_TRUE(RunUntil(ready));
  }

  // Shows a ready video through the component; for the network provider a
  // hand-driven ad stands in for the loaded one, so the test raises its
  // events (the mediation provider's events are raised on its interface).
  RewardedShowSide ShowByHand(std::function<void()> completed) {
    std::shared_ptr<HandRewardedAd> hand;
    if (facade().areRewardedAdmob) {
      hand = std::make_shared<HandRewardedAd>(*rv().rewardedVideoAd);
      rv().rewardedVideoAd = hand;
    }
    EXPECT_TRUE(rv().showRewardedVideoAds(std::move(completed), [&] { ++failedCalls; }));
    return RewardedShowSide(facade().areRewardedAdmob, hand);
  }

  int failedCalls = 0;
};

// A mediation show that the simulated service fails at once, so that only
// the events the test raises reach the component.
constexpr const char* kMediationByHand = R"({"mediation":{"formats":{"rewarded":{"show_fails":true}}}})";

// ---------------------------------------------------------------- orders

struct Order {
  const char* name;
  // R reward, C close, f one frame, w 1.9 s, W 2.1 s (real time)
  const char* events;
  int completions;
  friend void PrintTo(const Order& o, std::ostream* os) { *os << o.name; }
};

class RewardOrderTest : public RewardedTest, public ::testing::WithParamInterface<std::tuple<bool, Order>> {};

TEST_P(RewardOrderTest, CompletionRunsOnceForAnEarnedRewardOnly) {
  const auto [network, order] = GetParam();
  Ready(network, kMediationByHand);
  UntilVideoReady();
  int completions = 0;
  RewardedShowSide side = ShowByHand([&] { ++completions; });
  for (const char* e = order.events; *e; ++e) {
    switch (*e) {
      case 'R':
        side.Reward();
        break;
      case 'C':
        side.Close();
        break;
      case 'f':
        Frames(1);
        break;
      case 'w':
        engine().RunSeconds(1.9);
        break;
      case 'W':
        engine().RunSeconds(2.1);
        break;
    }
  }
  engine().RunSeconds(3);
  EXPECT_EQ(completions, order.completions);
  EXPECT_EQ(failedCalls, 0);
}

const Order kOrders[] = {
    {"RewardThenClose", "RC", 1},
    {"CloseThenReward", "CR", 1},
    {"CloseFrameThenReward", "CfR", 1},
    {"CloseThenRewardWithinTheWindow", "CwR", 1},
    {"CloseThenRewardTooLate", "CWR", 0},
    {"RewardOnly", "R", 0},
    {"CloseOnly", "Cf", 0},
    {"RewardTwiceThenClose", "RRC", 1},
    {"CloseThenRewardTwice", "CfRR", 1},
    {"RewardThenCloseTwice", "RCfC", 1},
};

INSTANTIATE_TEST_SUITE_P(BothProviders, RewardOrderTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kOrders)),
                         [](const auto& each) {
                           return std::string(std::get<0>(each.param) ? "Network_" : "Mediation_") +
                                  std::get<1>(each.param).name;
                         });

// A configuration that moves videos to the mediation provider after the
// component started on the network still gets the reward delivered.
TEST_F(RewardedTest, VideosMovedToTheMediationProviderAfterStartStillComplete) {
  Ready(true, kMediationByHand);
  facade().areRewardedAdmob = false;
  UntilVideoReady();
  int completions = 0;
  RewardedShowSide side = ShowByHand([&] { ++completions; });
  side.Reward();
  side.Close();
  engine().RunSeconds(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(facade().AdShowingAtTheMoment);
}

TEST_F(RewardedTest, TheNetworkLogsAnUnearnedCloseOnceAndALateRewardStillCompletes) {
  Ready(true, "{}");
  UntilVideoReady();
  int completions = 0;
  RewardedShowSide side = ShowByHand([&] { ++completions; });
  side.Close();
  EXPECT_TRUE(rv().rewardedVideoAdClosed);
  Frames(3);
  EXPECT_EQ(CountLog("Zentavo: Rewarded Video Ad is not completed or callback is Null."), 1);
  EXPECT_EQ(completions, 0);
  side.Reward();
  EXPECT_EQ(completions, 1);
}

TEST_F(RewardedTest, ALateRewardOfAnEarlierVideoDoesNotCountForTheNextOne) {
  Ready(true, "{}");
  UntilVideoReady();
  int first = 0, second = 0;
  RewardedShowSide earlier = ShowByHand([&] { ++first; });
  earlier.Close();
  UntilVideoReady();
  RewardedShowSide next = ShowByHand([&] { ++second; });
  earlier.Reward();  // after another video was shown: lost
  next.Close();
  engine().RunSeconds(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
}

// Video B is watched to its end but its provider reports the reward only after
// the close; video C is shown before that reward arrives and closed early.
// B's reward counts for B alone, which has been replaced by then: neither
// completion runs.
class CrossingRewardTest : public RewardedTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CrossingRewardTest, ALateRewardArrivingDuringTheNextVideoCountsForNeither) {
  const bool network = GetParam();
  const std::string provider = network ? "ad_network" : "mediation";
  Ready(network,
        R"({")" + provider + R"(":{"reward":"after_close","formats":{"rewarded":{"load_latency":0}}}})");
  UntilVideoReady();
  int first = 0, second = 0;
  ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++first; }, {}));
  ASSERT_TRUE(RunUntil([&] { return screen() != nullptr; }));
  ASSERT_TRUE(screen()->Watch());
  ASSERT_TRUE(RunUntil([&] { return screen() == nullptr; }));
  UntilVideoReady();
  const size_t mark = Mark();
  ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++second; }, {}));
  ASSERT_TRUE(RunUntil([&] { return screen() != nullptr; }));
  // B's reward arrives while C is on screen.
  const std::string sim = network ? "network" : "mediation";
  ASSERT_TRUE(RunUntil([&] { return !AdRecords(sim, "event", {}, "reward", mark).empty(); }, 1));
  ASSERT_NE(screen(), nullptr);
  ASSERT_TRUE(screen()->Close());
  engine().RunSeconds(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);

  // The next video watched to its end still completes.
  int third = 0;
  UntilVideoReady();
  ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++third; }, {}));
  ASSERT_TRUE(RunUntil([&] { return screen() != nullptr; }));
  ASSERT_TRUE(screen()->Watch());
  engine().RunSeconds(3);
  EXPECT_EQ(third, 1);
}

INSTANTIATE_TEST_SUITE_P(BothProviders, CrossingRewardTest, ::testing::Bool(),
                         [](const auto& each) { return each.param ? "Network" : "Mediation"; });

// The mediation names the ad each event is about: a reward of the earlier ad,
// before or after the next show displayed its own, is not the next show's;
// the next show's own reward is.
TEST_F(RewardedTest, AMediationRewardOfAnEarlierAdDoesNotCountForTheCurrentShow) {
  Ready(false, kMediationByHand);
  Mediation::RewardedAdEvents& events = outside::MediationSdk().Rewarded;
  auto info = [](const char* ad) {
    MediationAdInfo i = AdInfo(RewardedShowSide::kUnit, "REWARDED");
    i.adIdentifier = ad;
    return i;
  };
  const MediationReward reward{"reward", 1};
  int first = 0, second = 0;
  UntilVideoReady();
  ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++first; }, {}));
  events.OnAdDisplayedEvent(RewardedShowSide::kUnit, info("ad-b"));
  events.OnAdHiddenEvent(RewardedShowSide::kUnit, info("ad-b"));
  UntilVideoReady();
  ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++second; }, {}));
  events.OnAdReceivedRewardEvent(RewardedShowSide::kUnit, reward, info("ad-b"));  // before C displayed
  events.OnAdDisplayedEvent(RewardedShowSide::kUnit, info("ad-c"));
  events.OnAdReceivedRewardEvent(RewardedShowSide::kUnit, reward, info("ad-b"));  // while C is on screen
  events.OnAdHiddenEvent(RewardedShowSide::kUnit, info("ad-c"));
  Frames(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  events.OnAdReceivedRewardEvent(RewardedShowSide::kUnit, reward, info("ad-c"));  // C's own, late
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
}

// ------------------------------------------- the simulated providers' rewards

struct Playback {
  const char* name;
  const char* reward;  // the profile's reward rule
  bool watched;        // watched to the end, else closed early
  int completions;
  friend void PrintTo(const Playback& p, std::ostream* os) { *os << p.name; }
};

class RewardPlaybackTest : public RewardedTest,
                           public ::testing::WithParamInterface<std::tuple<bool, Playback>> {};

TEST_P(RewardPlaybackTest, CompletionFollowsTheRewardRule) {
  const auto [network, playback] = GetParam();
  const std::string provider = network ? "ad_network" : "mediation";
  Ready(network, R"({")" + provider + R"(":{"reward":")" + playback.reward + R"("}})");
  UntilVideoReady();
  int completions = 0;
  ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++completions; }, {}));
  ASSERT_TRUE(RunUntil([&] { return screen() != nullptr; }));
  ASSERT_TRUE(playback.watched ? screen()->Watch() : screen()->Close());
  engine().RunSeconds(3);
  EXPECT_EQ(completions, playback.completions);
  EXPECT_FALSE(facade().AdShowingAtTheMoment);
}

const Playback kPlaybacks[] = {
    {"RewardAtTheEnd", "at_end", true, 1},
    {"RewardAfterTheClose", "after_close", true, 1},
    {"NoReward", "never", true, 0},
    {"ClosedEarly", "at_end", false, 0},
    {"ClosedEarlyRewardAfterClose", "after_close", false, 0},
};

INSTANTIATE_TEST_SUITE_P(BothProviders, RewardPlaybackTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kPlaybacks)),
                         [](const auto& each) {
                           return std::string(std::get<0>(each.param) ? "Network_" : "Mediation_") +
                                  std::get<1>(each.param).name;
                         });

// ------------------------------------------------------------------ chaos

// Random orders of a show's events, raised from a worker thread while the
// main thread keeps running frames, over many shows: the completion runs once
// for every show that was rewarded and closed, never for the others.
class RewardedChaosTest : public RewardedTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardedChaosTest, RandomEventOrdersFromAnotherThreadCompleteOnlyEarnedShows) {
  const bool network = GetParam();
  Ready(network, R"({"callbacks":"other_thread","mediation":{"formats":{"rewarded":{"show_fails":true}}}})");
  RandomSource random(network ? 11 : 7);
  constexpr int kShows = 150;
  std::vector<int> completions(kShows, 0);
  int expectedTotal = 0;

  for (int show = 0; show < kShows; ++show) {
    SCOPED_TRACE(show);
    UntilVideoReady();
    RewardedShowSide side = ShowByHand([&completions, show] { ++completions[show]; });

    std::vector<char> events;
    const int rewards = random.Range(0, 3), closes = random.Range(0, 3);
    events.insert(events.end(), rewards, 'R');
    events.insert(events.end(), closes, 'C');
    if (random.Range(0, 2)) events.push_back('P');
    if (random.Range(0, 4) == 0) events.push_back('F');
    if (random.Range(0, 2)) events.push_back('L');
    if (random.Range(0, 4) == 0) events.push_back('X');
    for (size_t i = events.size(); i > 1; --i)
      std::swap(events[i - 1], events[random.Range(0, static_cast<int>(i))]);
    const int expected = rewards > 0 && closes > 0 ? 1 : 0;
    expectedTotal += expected;

    // The main thread runs a frame each time the worker has raised another
    // event, so frames and events interleave without the virtual clock
    // racing ahead of a slow worker.
    std::atomic<size_t> raised = 0;
    std::thread sdk([&] {
      for (char e : events) {
        switch (e) {
          case 'R':
            side.Reward();
            break;
          case 'C':
            side.Close();
            break;
          case 'P':
            side.Paid();
            break;
          case 'F':
            side.FailShow();
            break;
          case 'L':
            side.Loaded();
            break;
          case 'X':
            side.LoadFailed();
            break;
        }
        ++raised;
        std::this_thread::yield();
      }
    });
    for (size_t seen = 0; seen < events.size();) {
      if (raised.load() > seen) {
        seen = raised.load();
        Frames(1);
      } else {
        std::this_thread::yield();
      }
    }
    sdk.join();
    Frames(2);
    EXPECT_EQ(completions[show], expected);
  }
  int total = 0;
  for (int c : completions) total += c;
  EXPECT_EQ(total, expectedTotal);
  EXPECT_GT(expectedTotal, kShows / 4);
  EXPECT_EQ(failedCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(BothProviders, RewardedChaosTest, ::testing::Bool(),
                         [](const auto& each) { return each.param ? "Network" : "Mediation"; });

// ---------------------------------------------------------- nothing ready

class NothingReadyTest : public RewardedTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NothingReadyTest, TheFailedCallbackRunsAtOnceWithTheToastAndALoad) {
  const bool network = GetParam();
  Ready(network, "{}");
  Frames(1);
  const size_t mark = Mark();
  int completed = 0, failed = 0;
  facade().showRewardedVideoAds(
      "unlock", [&] { ++completed; }, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);
  int toasts = 0;
  for (const Json& r : Records("toast"))
    toasts += r["msg"] == "Rewarded Videos are Not Available. Check your internet connection.";
  EXPECT_EQ(toasts, 1);
  // A load on the selected provider only: no fall back to the other.
  EXPECT_EQ(AdRecords("network", "load", "net-rewarded-unit", {}, mark).size(), network ? 1u : 0u);
  EXPECT_EQ(AdRecords("mediation", "load", "rewarded-unit", {}, mark).size(), network ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(BothProviders, NothingReadyTest, ::testing::Bool(),
                         [](const auto& each) { return each.param ? "Network" : "Mediation"; });

TEST_F(RewardedTest, BeforeTheProvidersStartTheComponentRefusesQuietly) {
  Start();
  UntilFetched();
  const size_t mark = Mark();
  int calls = 0;
  EXPECT_FALSE(rv().showRewardedVideoAds([&] { ++calls; }, [&] { ++calls; }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(CountLog("Zentavo: SDK is not Initialized. Make sure you have called init function."), 1);
  EXPECT_TRUE(AdRecords("mediation", "load", {}, {}, mark).empty());
  EXPECT_TRUE(Records("toast").empty());
}

TEST_F(RewardedTest, RewardedInterstitialWithoutTheNetworkBehavesAsARewardedVideo) {
  Ready(false, "{}");
  UntilVideoReady();
  // Its availability answers for the video that would stand in.
  EXPECT_TRUE(facade().isRewardedInterestitialAvailble());
  int completed = 0, failed = 0;
  facade().showRVInter(
      "unlock_gun", [&] { ++completed; }, [&] { ++failed; });
  EXPECT_EQ(facade().Placeholder_RVInter, "unlock_gun");
  EXPECT_EQ(facade().Placeholder_RV, "unlock_gun");
  EXPECT_EQ(AdRecords("mediation", "show", "rewarded-unit").size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return screen() != nullptr; }));
  screen()->Watch();
  engine().RunSeconds(1);
  EXPECT_EQ(completed, 1);

  // Nothing ready now: the video's failure path and toast.
  facade().showRVInter(
      "unlock_gun", [&] { ++completed; }, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  ASSERT_FALSE(Records("toast").empty());
  EXPECT_EQ(Records("toast").back()["msg"],
            "Rewarded Videos are Not Available. Check your internet connection.");
  EXPECT_TRUE(AdRecords("network", "load", "netrvinter-unit").empty());
  EXPECT_FALSE(facade().isRewardedInterestitialAvailble());
}

// ------------------------------------------------------ app-open suspension

struct Ending {
  const char* name;
  bool network;
  bool video;  // else an interstitial
  bool fails;  // the show fails instead of closing
  friend void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }
};

class SuspensionTest : public PlacementsTest, public ::testing::WithParamInterface<Ending> {};

// Suspended from the show; lifted 15 s of game time after its close or
// failure, on either provider.
TEST_P(SuspensionTest, AppOpenAdsComeBackFifteenSecondsAfterTheShowEnds) {
  const Ending ending = GetParam();
  const std::string provider = ending.network ? "ad_network" : "mediation";
  const std::string format = ending.video ? "rewarded" : "interstitial";
  Start(ending.fails ? R"({")" + provider + R"(":{"formats":{")" + format + R"(":{"show_fails":true}}}})"
                     : "{}");
  UntilFetched();
  facade().areIntertitialsAdmob = facade().areRewardedAdmob = ending.network;
  StartProviders();
  if (ending.video) {
    rv().loadRewardedVideoAds();
    ASSERT_TRUE(RunUntil([&] { return ending.network ? rv().rewardedVideoAd != nullptr : RewardedReady(); }));
    ASSERT_TRUE(rv().showRewardedVideoAds([] {}, {}));
  } else {
    ASSERT_TRUE(
        RunUntil([&] { return ending.network ? inter().AdmobInterestitialAd != nullptr : MainUnitReady(); }));
    ASSERT_TRUE(inter().ShowInterestitial({}));
  }
  EXPECT_TRUE(facade().pauseOpenAds);
  if (!ending.fails) {
    ASSERT_TRUE(RunUntil([&] { return screen() != nullptr; }));
    screen()->Close();
  }
  ASSERT_TRUE(
      RunUntil([&] { return CountLog("Zentavo: Call sent to Enable Temporary OpenAds Paused") == 1; }));
  engine().RunSeconds(14.9);
  EXPECT_TRUE(facade().pauseOpenAds);
  engine().RunSeconds(0.2);
  EXPECT_FALSE(facade().pauseOpenAds);
}

INSTANTIATE_TEST_SUITE_P(BothProviders, SuspensionTest,
                         ::testing::Values(Ending{"NetworkInterstitialClosed", true, false, false},
                                           Ending{"NetworkInterstitialFailed", true, false, true},
                                           Ending{"MediationInterstitialClosed", false, false, false},
                                           Ending{"MediationInterstitialFailed", false, false, true},
                                           Ending{"NetworkVideoClosed", true, true, false},
                                           Ending{"NetworkVideoFailed", true, true, true},
                                           Ending{"MediationVideoClosed", false, true, false},
                                           Ending{"MediationVideoFailed", false, true, true}),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace hunt::test
