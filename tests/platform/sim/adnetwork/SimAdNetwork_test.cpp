// The simulated advertising network: fill rules, latency, offline loads,
// full-screen playback with each reward timing, focus, the control of the ad
// on screen, banner views, start-up, and callbacks from the SDK's thread.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/sim/RewardedChaos.hpp"
#include "platform/sim/SimAdFixture.hpp"
#include "platform/sim/adnetwork/SimAdNetwork.hpp"

namespace hunt {
namespace {

using test::ProviderProfile;
using test::RewardedChaos;
using test::SimAdWorld;

// Tests a simulated ad network by giving it a small JSON profile, letting simulated time pass and
// comparing the outcome with exact expected sequences. The helpers load an ad through its format's
// own call, show it through its own type and write its callbacks as text into the world's journal.
// Focus changes land in the same journal, so one vector comparison checks the order of both.
// Answers arrive while Frame or Run moves the world, so a check placed before such a step sees the
// earlier state. Initialize has to be called before a load for that load to fill.
Profile::Provider Network(std::string_view json) { return ProviderProfile("ad_network", json); }

// One answer to a load. The ad is held by its base type so that the four formats fit in one
// vector; tests look at `error` when `ad` is null.
struct Loaded {
  std::shared_ptr<FullScreenNetworkAd> ad;
  std::optional<AdError> error;
};

// Loads a full-screen ad of `format`; the answer is appended to `out`.
void LoadFormat(AdNetwork& network, const std::string& format, const std::string& unit,
                std::vector<Loaded>& out) {
  // Generic because each load call hands over a different ad type, which converts to the base
  // pointer here. It holds `out` by reference, so the vector must outlive any answer still
  // pending.
  auto keep = [&out](auto ad, std::optional<AdError> error) {
    out.push_back({std::move(ad), std::move(error)});
  };
  // A format name that matches none of these four starts no load, so `out` stays empty and no
  // error is reported here.
  if (format == "interstitial") network.LoadInterstitial(unit, {}, keep);
  if (format == "rewarded") network.LoadRewarded(unit, {}, keep);
  if (format == "rewarded_interstitial") network.LoadRewardedInterstitial(unit, {}, keep);
  if (format == "app_open") network.LoadAppOpen(unit, {}, keep);
}

void ShowAd(const std::shared_ptr<FullScreenNetworkAd>& ad,
            std::function<void(const Reward&)> onReward = {}) {
  // The pointer's dynamic type picks the Show to call. Interstitial and app-open ads take no
  // reward callback, so `onReward` is dropped for them.
  if (auto a = std::dynamic_pointer_cast<InterstitialAd>(ad)) {
    a->Show();
  } else if (auto b = std::dynamic_pointer_cast<AppOpenAd>(ad)) {
    b->Show();
  } else if (auto c = std::dynamic_pointer_cast<RewardedAd>(ad)) {
    c->Show(std::move(onReward));
  } else if (auto d = std::dynamic_pointer_cast<RewardedInterstitialAd>(ad)) {
    d->Show(std::move(onReward));
  }
}

// Every event of the ad, and its reward, lands in the world's journal.
void Journal(FullScreenNetworkAd& ad, SimAdWorld& world) {
  // The handlers keep a reference to the journal, so the world must outlive any event the ad can
  // still raise.
  auto& j = world.journal;
  ad.OnAdFullScreenContentOpened = [&j] { j.push_back("opened"); };
  ad.OnAdImpressionRecorded = [&j] { j.push_back("impression"); };
  ad.OnAdPaid = [&j](const AdValue& v) {
    j.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
  };
  ad.OnAdClicked = [&j] { j.push_back("clicked"); };
  ad.OnAdFullScreenContentClosed = [&j] { j.push_back("closed"); };
  ad.OnAdFullScreenContentFailed = [&j](const AdError& e) { j.push_back("failed: " + e.message); };
}
std::function<void(const Reward&)> RewardInto(SimAdWorld& world) {
  // The capture binds to the journal itself. A reward whose type is "reward" is written as "reward
  // reward", the text the expectations below contain.
  return [&j = world.journal](const Reward& r) { j.push_back("reward " + r.type); };
}

// Loads one ad of `format` and runs the world until it is in hand.
std::shared_ptr<FullScreenNetworkAd> LoadOne(SimAdWorld& world, SimAdNetwork& network,
                                             const std::string& format,
                                             const std::string& unit = "ca-unit-0001") {
  std::vector<Loaded> out;
  LoadFormat(network, format, unit, out);
  // The cap of 600 frames turns a load that never answers into a test failure instead of an
  // endless loop.
  for (int i = 0; i < 600 && out.empty(); ++i) world.Frame();
  EXPECT_EQ(out.size(), 1u);
  // These are EXPECT checks because gtest's fatal ASSERT forms need a function returning void. If
  // nothing was loaded, at(0) throws, which stops the test before an absent element is used.
  EXPECT_TRUE(out.at(0).ad) << format;
  return out.at(0).ad;
}

TEST(SimAdNetworkTest, FirstLoadsOfAFormatFailThenTheyFill) {
  for (const std::string format : {"interstitial", "rewarded", "rewarded_interstitial", "app_open"}) {
    SCOPED_TRACE(format);
    SimAdWorld world;
    // The format name is spliced between two raw strings; for "rewarded" the result is {"formats":
    // {"rewarded": {"fail_first": 2}}}.
    SimAdNetwork network(world.ctx, Network(R"({"formats": {")" + format + R"(": {"fail_first": 2}}})"));
    network.Initialize({});
    std::vector<Loaded> out;
    // All three loads are asked before any time passes. With fail_first at 2, the first and second
    // get no fill and the third gets an ad.
    for (int i = 0; i < 3; ++i) LoadFormat(network, format, "ca-unit-0001", out);
    // Another format keeps its own count.
    std::vector<Loaded> other;
    // Picks a format that differs from the one under test. Its first load must fill, which it
    // would not if failures were counted across formats or the setting applied to them all.
    LoadFormat(network, format == "interstitial" ? "rewarded" : "interstitial", "ca-unit-0002", other);
    world.Run(1.1);
    ASSERT_EQ(out.size(), 3u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_FALSE(out[i].ad);
      ASSERT_TRUE(out[i].error);
      EXPECT_EQ(out[i].error->code, AdError::NoFill);
    }
    ASSERT_TRUE(out[2].ad);
    EXPECT_TRUE(out[2].ad->CanShowAd());
    EXPECT_FALSE(out[2].ad->GetResponseDescription().empty());
    ASSERT_EQ(other.size(), 1u);
    EXPECT_TRUE(other[0].ad);
    // Both failed loads used the same unit and failed for the same reason, so these checks do not
    // depend on which of the two records is returned. The unit is compared in its masked form.
    const Json failed = world.Event("load_failed");
    EXPECT_EQ(failed["provider"], "network");
    EXPECT_EQ(failed["format"], format);
    EXPECT_EQ(failed["unit"], MaskedId("ca-unit-0001"));
    EXPECT_EQ(failed["reason"], "fail_first");
  }
}

// The fill outcomes of 200 loads at fill 0.5, as a string of 1s and 0s.
std::string FillPattern(uint64_t seed) {
  // The first argument is false here and true in the tests whose callbacks come from a worker. The
  // seed enters through the world, whose context the network is built from.
  SimAdWorld world(false, seed);
  SimAdNetwork network(world.ctx, Network(R"({"formats": {"interstitial": {"fill": 0.5}}})"));
  network.Initialize({});
  std::vector<Loaded> out;
  // The 200 loads are asked in one go, and the pattern follows the order in which their answers
  // were appended.
  for (int i = 0; i < 200; ++i) LoadFormat(network, "interstitial", "ca-unit", out);
  world.Run(1.1);
  std::string pattern;
  for (const Loaded& l : out) pattern += l.ad ? '1' : '0';
  return pattern;
}

TEST(SimAdNetworkTest, FillChanceIsDrawnFromItsSeed) {
  const std::string first = FillPattern(7);
  ASSERT_EQ(first.size(), 200u);
  EXPECT_EQ(FillPattern(7), first);
  EXPECT_NE(FillPattern(8), first);
  const auto fills = std::count(first.begin(), first.end(), '1');
  // At a chance of 0.5 the mean is 100 fills of 200 and the standard deviation about 7, so limits
  // 30 away from the mean are more than four deviations wide. The seed is fixed, so the count is
  // the same on each run.
  EXPECT_GT(fills, 70);
  EXPECT_LT(fills, 130);
}

TEST(SimAdNetworkTest, AnswersComeAfterTheLatency) {
  SimAdWorld world;
  SimAdNetwork network(world.ctx,
                       Network(R"({"init_latency": 0.5, "formats": {"app_open": {"load_latency": 2}}})"));
  bool initialised = false;
  network.Initialize([&](const InitializationStatus& s) { initialised = s.ready; });
  std::vector<Loaded> out;
  LoadFormat(network, "app_open", "ca-open", out);
  // The two checks sit on either side of the 0.5 s start-up latency, at 0.45 s and 0.55 s.
  world.Run(0.45);
  EXPECT_FALSE(initialised);
  world.Run(0.1);
  EXPECT_TRUE(initialised);
  // Time is now 1.95 s, just short of the load's 2 s latency, and the next step takes it to 2.05
  // s. An answer by then shows that the latency runs from the request; counted from the end of
  // start-up it would come at about 2.5 s.
  world.Run(1.4);
  EXPECT_TRUE(out.empty());
  world.Run(0.1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].ad);
  EXPECT_EQ(world.Events(), (std::vector<std::string>{"initialized", "loaded"}));
}

TEST(SimAdNetworkTest, LoadsFailWhileOfflineAndFillOnceTheNetworkIsBack) {
  SimAdWorld world;
  SimAdNetwork network(world.ctx, Network("{}"));
  network.Initialize({});
  std::vector<Loaded> out;
  world.network = NetworkState::None;
  LoadFormat(network, "interstitial", "ca-unit", out);
  // Lets the first load be both asked and answered offline before the connection changes.
  world.Run(1.1);
  // Asked online, answered offline: fails too.
  world.network = NetworkState::Carrier;
  LoadFormat(network, "interstitial", "ca-unit", out);
  // Stops halfway, with the second load still unanswered, so that the connection drops while it is
  // in flight. The network state when the answer is due therefore matters, not just the state at
  // the request.
  world.Run(0.5);
  world.network = NetworkState::None;
  world.Run(0.6);
  world.network = NetworkState::Wifi;
  LoadFormat(network, "interstitial", "ca-unit", out);
  world.Run(1.1);
  ASSERT_EQ(out.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(out[i].error);
    EXPECT_EQ(out[i].error->code, AdError::NetworkError);
  }
  EXPECT_TRUE(out[2].ad);
  EXPECT_EQ(world.Event("load_failed")["reason"], "offline");
}

// One setting of the profile's "reward" and the journal entries it should add after the opening
// ones.
struct TimingCase {
  const char* reward;
  std::vector<std::string> atEnd;  // what the program sees once the ad has played, in order
};

TEST(SimAdNetworkTest, AShownAdReportsItsEventsInOrderAndRewardsByItsTiming) {
  // The timings differ in where the reward falls: before the close, after focus has come back, or
  // nowhere. The close and the return of focus keep their order in all three.
  const std::vector<TimingCase> cases = {
      {"at_end", {"reward reward", "closed", "focus:true"}},
      {"after_close", {"closed", "focus:true", "reward reward"}},
      {"never", {"closed", "focus:true"}},
  };
  for (const TimingCase& c : cases) {
    for (const std::string format : {"rewarded", "rewarded_interstitial"}) {
      SCOPED_TRACE(std::string(c.reward) + " " + format);
      SimAdWorld world;
      // For "at_end" and "rewarded" the pieces join to {"ad_seconds": 2, "reward": "at_end",
      // "formats": {"rewarded": {"revenue_micros": 25000, "currency": "EUR"}}}.
      SimAdNetwork network(world.ctx, Network(R"({"ad_seconds": 2, "reward": ")" + std::string(c.reward) +
                                              R"(", "formats": {")" + format +
                                              R"(": {"revenue_micros": 25000, "currency": "EUR"}}})"));
      network.Initialize({});
      auto ad = LoadOne(world, network, format);
      Journal(*ad, world);
      ShowAd(ad, RewardInto(world));
      // The ad is used up as soon as Show returns, before the frame that opens it has run.
      EXPECT_FALSE(ad->CanShowAd());
      world.Frame();
      const std::vector<std::string> opening = {"focus:false", "opened", "impression", "paid 25000 EUR"};
      EXPECT_EQ(world.journal, opening);
      // One frame plus 1.9 s is still under the 2 s of playback, so nothing may have been added.
      // The 0.5 s that follows passes the end and leaves room for a reward that comes after the
      // close.
      world.Run(1.9);
      EXPECT_EQ(world.journal.size(), opening.size()) << "closed before ad_seconds";
      world.Run(0.5);
      std::vector<std::string> all = opening;
      all.insert(all.end(), c.atEnd.begin(), c.atEnd.end());
      EXPECT_EQ(world.journal, all);
      const Json closed = world.Event("closed");
      // The end falls on a frame rather than at exactly 2 s, hence the small tolerance.
      EXPECT_NEAR(closed["rt"].get<double>() - world.Event("opened")["rt"].get<double>(), 2.0, 0.02);
      EXPECT_EQ(world.Event("paid")["value_micros"], 25000);
      EXPECT_EQ(world.Event("paid")["currency"], "EUR");
    }
  }
}

TEST(SimAdNetworkTest, AdsWithoutARewardJustCloseAndFocusStaysWhenAdsDoNotTakeIt) {
  for (const std::string format : {"interstitial", "app_open"}) {
    SimAdWorld world;
    // With this off, the journal must hold no focus entry at either end of the ad. The profile
    // sets no revenue, so the paid event shows the default of 10000 micros in USD.
    world.ctx.fullscreenTakesFocus = false;
    SimAdNetwork network(world.ctx, Network(R"({"ad_seconds": 1})"));
    network.Initialize({});
    auto ad = LoadOne(world, network, format);
    Journal(*ad, world);
    ShowAd(ad);
    world.Run(1.2);
    EXPECT_EQ(world.journal, (std::vector<std::string>{"opened", "impression", "paid 10000 USD", "closed"}))
        << format;
  }
}

TEST(SimAdNetworkTest, ShowFailuresReportFailedToShowWithoutOpening) {
  SimAdWorld world;
  SimAdNetwork network(world.ctx, Network(R"({"formats": {"interstitial": {"show_fails": true}}})"));
  network.Initialize({});
  auto failing = LoadOne(world, network, "interstitial");
  Journal(*failing, world);
  ShowAd(failing);
  world.Run(0.1);
  // Comparing the whole journal also proves that a failed show neither opened the ad nor took
  // focus.
  EXPECT_EQ(world.journal, (std::vector<std::string>{"failed: The ad failed to show."}));
  EXPECT_FALSE(network.control().OnScreen());

  // Shown twice, or after Destroy: the later show fails.
  world.journal.clear();
  // Uses another format, because show_fails was set for interstitials alone.
  auto twice = LoadOne(world, network, "app_open");
  Journal(*twice, world);
  ShowAd(twice);
  // No frame runs between the two calls. The first show still goes ahead, and the failure of the
  // second is reported after the opening events.
  ShowAd(twice);
  // This load runs the world while the app-open ad plays, so that ad's opening entries and its
  // repeated-show failure are journalled before the destroyed ad is shown.
  auto destroyed = LoadOne(world, network, "rewarded");
  Journal(*destroyed, world);
  destroyed->Destroy();
  EXPECT_FALSE(destroyed->CanShowAd());
  ShowAd(destroyed, RewardInto(world));
  world.Run(6);
  // The destroyed ad fails before "closed" appears, so another ad was still on screen. Its message
  // nevertheless names the destruction, so that reason wins over the screen being taken.
  EXPECT_EQ(world.journal,
            (std::vector<std::string>{"focus:false", "opened", "impression", "paid 10000 USD",
                                      "failed: The ad has already been shown.",
                                      "failed: The ad has been destroyed.", "closed", "focus:true"}));
  EXPECT_EQ(world.Calls("destroy").at(0)["format"], "rewarded");
}

TEST(SimAdNetworkTest, ControlActsOnTheAdOnScreen) {
  // A command to give to the ad on screen and the entries it should cause. The commands are plain
  // function pointers, which works because the lambdas capture nothing.
  struct Case {
    const char* name;
    bool (*command)(FullScreenAdControl&);
    std::vector<std::string> after;  // after the opening events
  };
  // Watching to the end earns the reward before the close, and closing early earns none. A failure
  // on screen replaces "closed" with "failed" but still gives focus back.
  const std::vector<Case> cases = {
      {"watch", [](FullScreenAdControl& c) { return c.Watch(); }, {"reward reward", "closed", "focus:true"}},
      {"close", [](FullScreenAdControl& c) { return c.Close(); }, {"closed", "focus:true"}},
      {"fail",
       [](FullScreenAdControl& c) { return c.Fail(); },
       {"failed: The ad failed while on screen.", "focus:true"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimAdWorld world;
    // Thirty seconds of playback keep the ad from ending by itself before the command is given.
    SimAdNetwork network(world.ctx, Network(R"({"ad_seconds": 30})"));
    network.Initialize({});
    FullScreenAdControl& control = network.control();
    // With no ad on screen, each command is refused and returns false.
    EXPECT_FALSE(control.OnScreen());
    EXPECT_FALSE(control.Watch());
    EXPECT_FALSE(control.Close());
    EXPECT_FALSE(control.Click());
    EXPECT_FALSE(control.Fail());

    auto ad = LoadOne(world, network, "rewarded", "ca-rewarded-7");
    Journal(*ad, world);
    ShowAd(ad, RewardInto(world));
    world.Frame();
    const auto onScreen = control.OnScreen();
    ASSERT_TRUE(onScreen);
    EXPECT_EQ(onScreen->provider, "network");
    EXPECT_EQ(onScreen->format, "rewarded");
    EXPECT_EQ(onScreen->unit, MaskedId("ca-rewarded-7"));
    world.journal.clear();

    // A click does not end the ad, so the command on the next line is still accepted in the same
    // frame.
    EXPECT_TRUE(control.Click());
    EXPECT_TRUE(c.command(control));
    // Once one command ends it, the ad takes no other.
    EXPECT_FALSE(control.Watch());
    EXPECT_FALSE(control.Close());
    EXPECT_FALSE(control.Click());
    world.Frame();
    std::vector<std::string> expected = {"clicked"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(world.journal, expected);
    EXPECT_FALSE(control.OnScreen());
    // Runs past the 30 s of playback, so an end left scheduled from the opening would show up as
    // an extra entry.
    world.Run(31);  // no end of its own afterwards
    EXPECT_EQ(world.journal, expected);
    // The accepted click and the accepted command make two. The four refused calls before the ad
    // opened and the three after it ended leave no record.
    EXPECT_EQ(world.Calls("control").size(), 2u);
  }
}

TEST(SimAdNetworkTest, ASecondAdCannotOpenOverTheFirst) {
  SimAdWorld world;
  SimAdNetwork network(world.ctx, Network(R"({"ad_seconds": 1})"));
  network.Initialize({});
  auto first = LoadOne(world, network, "interstitial");
  auto second = LoadOne(world, network, "interstitial");
  // Only the second ad is journalled. The focus entries around its failure come from the first ad,
  // which opens and closes undisturbed.
  Journal(*second, world);
  ShowAd(first);
  // This frame puts the first ad on screen, so the second show meets an occupied screen.
  world.Frame();
  ShowAd(second);
  world.Run(2);
  EXPECT_EQ(world.journal, (std::vector<std::string>{
                               "focus:false", "failed: Another full-screen ad is on screen.", "focus:true"}));
}

TEST(SimAdNetworkTest, BannerViewsLoadWithTheirRequestPayOnceAndCanBeDestroyed) {
  SimAdWorld world;
  // Revenue is set for "mrec" alone; the plain banner below must still pay the default 10000, not
  // 3000.
  SimAdNetwork network(world.ctx, Network(R"({"formats": {"mrec": {"revenue_micros": 3000}}})"));
  network.Initialize({});
  auto banner = network.CreateBannerView("ca-banner-1", AdSize::Banner(), AdPosition::TopRight);
  auto& j = world.journal;
  banner->OnBannerAdLoaded = [&j] { j.push_back("banner loaded"); };
  banner->OnAdPaid = [&j](const AdValue& v) { j.push_back("banner paid " + std::to_string(v.valueMicros)); };
  banner->OnAdFullScreenContentOpened = [&j] { j.push_back("banner opened"); };
  banner->OnAdFullScreenContentClosed = [&j] { j.push_back("banner closed"); };
  AdRequest request;
  request.extras["collapsible"] = "top";
  banner->LoadAd(request);
  EXPECT_FALSE(network.ClickBanner("banner"));  // not loaded yet
  world.Run(1.1);
  EXPECT_EQ(j, (std::vector<std::string>{"banner loaded", "banner paid 10000"}));
  world.Run(10);
  EXPECT_EQ(j.size(), 2u) << "paid once per load";
  EXPECT_TRUE(network.ClickBanner("banner"));
  // Gives the click time to open its full-screen content and to close it again, since nothing else
  // in the test closes it.
  world.Run(1.1);
  EXPECT_EQ(
      j, (std::vector<std::string>{"banner loaded", "banner paid 10000", "banner opened", "banner closed"}));

  const Json create = world.Calls("create").at(0);
  EXPECT_EQ(create["format"], "banner");
  EXPECT_EQ(create["position"], "TopRight");
  EXPECT_EQ(create["size"], Json::array({320, 50}));
  EXPECT_EQ(world.Calls("load").at(0)["extras"], Json({{"collapsible", "top"}}));

  // A medium rectangle destroyed while it loads reports nothing.
  j.clear();
  // The records call this view "mrec" and the earlier one "banner", although CreateBannerView is
  // passed just a unit, a size and a position.
  auto mrec = network.CreateBannerView("ca-mrec-1", AdSize::MediumRectangle(), AdPosition::BottomLeft);
  mrec->OnBannerAdLoaded = [&j] { j.push_back("mrec loaded"); };
  mrec->LoadAd({});
  // Half a second is too short for the default load latency, so Destroy comes while the load is
  // pending. The second after it passes the moment when the answer was due.
  world.Run(0.5);
  mrec->Destroy();
  world.Run(1);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(network.ClickBanner("mrec"));
  EXPECT_EQ(world.Calls("destroy").at(0)["format"], "mrec");
  // Index 1 is the medium rectangle's load. A request without extras leaves the key out of the
  // record instead of writing an empty object.
  EXPECT_FALSE(world.Calls("load").at(1).contains("extras"));
}

TEST(SimAdNetworkTest, AnSdkThatNeverInitialisesServesNothing) {
  SimAdWorld world;
  SimAdNetwork network(world.ctx, Network(R"({"initializes": false})"));
  bool initialised = false;
  network.Initialize([&](const InitializationStatus&) { initialised = true; });
  std::vector<Loaded> out;
  LoadFormat(network, "interstitial", "ca-unit", out);
  // A whole minute shows that the start-up callback never comes, while the load still gets an
  // error answer rather than staying silent.
  world.Run(60);
  EXPECT_FALSE(initialised);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_TRUE(out[0].error);
  EXPECT_EQ(out[0].error->code, AdError::InternalError);
  EXPECT_EQ(world.Event("load_failed")["reason"], "not_initialised");
}

// A missing start-up shows: loads and banner views asked before Initialize
// was ever called fail as not initialised; once it was called, loads go ahead
// while it completes.
TEST(SimAdNetworkTest, LoadsAskedBeforeInitializeWasCalledFail) {
  SimAdWorld world;
  // The start takes longer than the 1.1 s given to the later load, so that load is answered while
  // start-up is still going on.
  SimAdNetwork network(world.ctx, Network(R"({"init_latency": 2})"));
  std::vector<Loaded> early;
  LoadFormat(network, "app_open", "ca-open", early);
  auto banner = network.CreateBannerView("ca-banner", AdSize::Banner(), AdPosition::Top);
  std::optional<AdError> bannerError;
  banner->OnBannerAdLoadFailed = [&](const AdError& e) { bannerError = e; };
  banner->LoadAd({});
  world.Run(1.1);
  ASSERT_EQ(early.size(), 1u);
  EXPECT_FALSE(early[0].ad);
  ASSERT_TRUE(early[0].error);
  EXPECT_EQ(early[0].error->code, AdError::InternalError);
  ASSERT_TRUE(bannerError);
  EXPECT_EQ(bannerError->code, AdError::InternalError);
  EXPECT_EQ(world.Event("load_failed")["reason"], "not_initialised");

  network.Initialize({});
  std::vector<Loaded> later;
  LoadFormat(network, "app_open", "ca-open", later);  // answered before the start completes
  world.Run(1.1);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_TRUE(later[0].ad);
}

TEST(SimAdNetworkTest, AnchoredAdaptiveSizeFitsTheWidth) {
  SimAdWorld world;
  SimAdNetwork network(world.ctx, Network("{}"));
  network.Initialize({});
  // Portrait heights agree with the 320x50 proportion: 411 * 50 / 320 is about 64. At a width of
  // 1000 that would give about 156, but the expected height is 90. In landscape, 800 expects 63,
  // where the portrait proportion would give 125.
  EXPECT_EQ(network.AnchoredAdaptiveBannerSize(AdOrientation::Portrait, 320), (AdSize{320, 50}));
  EXPECT_EQ(network.AnchoredAdaptiveBannerSize(AdOrientation::Portrait, 411), (AdSize{411, 64}));
  EXPECT_EQ(network.AnchoredAdaptiveBannerSize(AdOrientation::Portrait, 1000), (AdSize{1000, 90}));
  EXPECT_EQ(network.AnchoredAdaptiveBannerSize(AdOrientation::Landscape, 800), (AdSize{800, 63}));
}

// ---- callbacks from the SDK's own thread ----

TEST(SimAdNetworkThreadTest, EventsComeFromTheWorkerUnlessRaisedOnTheMainThread) {
  for (const bool onMain : {false, true}) {
    SCOPED_TRACE(onMain ? "raised on the main thread" : "from the worker");
    SimAdWorld world(true);
    SimAdNetwork network(world.ctx, Network(R"({"ad_seconds": 1})"));
    network.Initialize({});
    network.SetRaiseAdEventsOnMainThread(onMain);
    // Guards `seen` and `held`, which the callbacks may write from the worker while the test reads
    // them on the main thread.
    std::mutex m;
    std::vector<std::pair<std::string, bool>> seen;  // event, on the main thread
    auto note = [&](const char* what) {
      std::lock_guard lock(m);
      seen.emplace_back(what, world.onMain());
    };
    std::shared_ptr<InterstitialAd> held;
    network.LoadInterstitial("ca-unit", {},
                             [&](std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>&) {
                               // `note` takes and releases the mutex itself, so it must run before
                               // the lock below. std::mutex is not recursive, and calling it with
                               // the lock held would deadlock.
                               note("loaded");
                               ad->OnAdFullScreenContentOpened = [&] { note("opened"); };
                               ad->OnAdFullScreenContentClosed = [&] { note("closed"); };
                               std::lock_guard lock(m);
                               // The ad is published last, once its handlers are in place, so the
                               // main thread cannot show it without them.
                               held = std::move(ad);
                             });
    // The frame the answer is due, it reaches the program at the end of the
    // tick, or, handed over, in the next frame's hand-over.
    while (world.Event("loaded").is_null()) world.Frame();
    {
      std::lock_guard lock(m);
      EXPECT_EQ(seen.size(), onMain ? 0u : 1u);
    }
    world.Frame();
    std::shared_ptr<InterstitialAd> ad;
    {
      std::lock_guard lock(m);
      EXPECT_EQ(seen.size(), 1u);
      // Copies the pointer out under the lock, so that Show and the run after it happen with the
      // mutex free for the handlers.
      ad = held;
    }
    ASSERT_TRUE(ad);
    ad->Show();
    world.Run(1.2);
    std::lock_guard lock(m);
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [what, main] : seen) EXPECT_EQ(main, onMain) << what;
    EXPECT_EQ(seen[2].first, "closed");
  }
}

TEST(SimAdNetworkThreadTest, CallsMadeOnTheWorkerAreHandedToTheMainThread) {
  SimAdWorld world(true);
  SimAdNetwork network(world.ctx,
                       Network(R"({"ad_seconds": 1, "formats": {"rewarded": {"load_latency": 0.2}}})"));
  network.Initialize({});
  // Counted in callbacks on the worker and read on the main thread, hence atomic.
  std::atomic<int> rewards = 0, closes = 0, loads = 0;
  // The program shows each rewarded ad from the load callback and loads the
  // next one from the close, all on the SDK's thread.
  std::function<void()> loadNext = [&] {
    // Held in a std::function so that the close handler can call it again by reference. The
    // variable has to stay alive until the run below is over.
    network.LoadRewarded("ca-rv", {},
                         [&](const std::shared_ptr<RewardedAd>& ad, const std::optional<AdError>& error) {
                           ASSERT_FALSE(error);
                           ++loads;
                           ad->OnAdFullScreenContentClosed = [&] {
                             ++closes;
                             // The first load comes from the test and the next two from closes, so
                             // the chain stops at three. A round takes about 1.2 s, 0.2 loading
                             // and 1 playing, so three fit in the 6 s run.
                             if (closes < 3) loadNext();
                           };
                           ad->Show([&](const Reward&) { ++rewards; });
                         });
  };
  loadNext();
  world.Run(6);
  EXPECT_EQ(loads, 3);
  EXPECT_EQ(closes, 3);
  EXPECT_EQ(rewards, 3);
  EXPECT_EQ(world.Calls("show").size(), 3u);  // recorded, on the main thread (see the fixture)
}

TEST(SimAdNetworkThreadTest, ACommandFromTheWorkerJustBeforeTheEndDecidesHowTheAdEnds) {
  // The ad ends by itself in the 7th frame after it opened; a click handled
  // on the worker at the end of the 6th closes it early. The close reaches
  // the main thread in the frame the ad would have ended.
  SimAdWorld world(true);
  SimAdNetwork network(world.ctx, Network(R"({"ad_seconds": 0.105})"));
  network.Initialize({});
  std::atomic<int> rewards = 0, closes = 0;
  std::atomic<bool> closeAccepted = false;
  std::shared_ptr<RewardedAd> ad;
  network.LoadRewarded("ca-rv", {}, [&](std::shared_ptr<RewardedAd> loaded, const std::optional<AdError>&) {
    // Closing from inside the click handler is what puts the command on the worker. Its return
    // value is kept to prove that the ad was still accepting commands.
    loaded->OnAdClicked = [&] { closeAccepted = network.control().Close(); };
    loaded->OnAdFullScreenContentClosed = [&] { ++closes; };
    ad = std::move(loaded);
  });
  world.Run(1.1);
  ASSERT_TRUE(ad);
  ad->Show([&](const Reward&) { ++rewards; });
  world.Frame();
  ASSERT_TRUE(network.control().OnScreen());
  // Five frames after the opening one, the ad is still playing. The click is then handled in the
  // 6th frame, and the 7th is where the close meets the natural end.
  world.Run(5 * SimAdWorld::kFrame);
  EXPECT_TRUE(network.control().Click());
  world.Run(2 * SimAdWorld::kFrame);
  // A further second would expose a second close or a late reward. The playback time had run out,
  // yet the accepted early close means no reward is due.
  world.Run(1);
  EXPECT_TRUE(closeAccepted);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rewards, 0);
}

// Many shows, each ended by a random command from the worker or the main
// thread, or by itself: every show ends exactly once, and the reward follows
// the rule for how it ended.
TEST(SimAdNetworkChaosTest, EveryShowEndsOnceAndRewardsFollowTheRule) {
  for (const std::string timing : {"at_end", "after_close", "never"}) {
    SCOPED_TRACE(timing);
    SimAdWorld world(true, 3);
    // Playback of 0.11 s is only a few frames long, so random commands often fall close to the
    // ad's own end.
    SimAdNetwork network(world.ctx, Network(R"({"ad_seconds": 0.11, "reward": ")" + timing +
                                            R"(", "formats": {"rewarded": {"load_latency": 0.05}}})"));
    network.Initialize({});
    RewardedChaos chaos(network.control(), 11, RewardedChaos::ThenWatch::AfterClose);
    std::function<void()> loadNext = [&] {
      network.LoadRewarded("ca-rv", {},
                           [&](const std::shared_ptr<RewardedAd>& ad, const std::optional<AdError>&) {
                             // The index ties each later event to its show. Handlers copy it
                             // because this callback has returned by the time they run.
                             const int index = chaos.Begin();
                             auto ended = [&] {
                               if (chaos.Wanted()) loadNext();
                             };
                             ad->OnAdFullScreenContentOpened = [&, index] { chaos.Opened(index); };
                             ad->OnAdClicked = [&, index] { chaos.Clicked(index); };
                             ad->OnAdFullScreenContentClosed = [&, index, ended] {
                               chaos.Closed(index);
                               ended();
                             };
                             // A failed show must also start the next load; otherwise the chain
                             // would stop at the first failure with shows still wanted.
                             ad->OnAdFullScreenContentFailed = [&, index, ended](const AdError&) {
                               chaos.Failed(index);
                               ended();
                             };
                             ad->Show([&, index](const Reward&) { chaos.Rewarded(index); });
                           });
    };
    loadNext();
    // At most 24000 frames, so a show that never ends leads to the final check instead of a hang.
    for (int frame = 0; frame < 60 * 400; ++frame) {
      world.Frame();
      if (!chaos.AfterFrame()) break;
    }
    world.Run(1);  // late rewards
    chaos.Check(timing);
  }
}

}  // namespace
}  // namespace hunt
