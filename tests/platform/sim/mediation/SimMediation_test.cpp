// The simulated mediation service: fill rules, latency, loads waiting for
// the initialisation, offline loads, full-screen playback with each reward
// timing, focus, the control of the ad on screen, banners and medium
// rectangles, settings records, and callbacks from the SDK's thread.

#include <gtest/gtest.h>

#include <atomic>

#include "platform/sim/RewardedChaos.hpp"
#include "platform/sim/SimAdFixture.hpp"
#include "platform/sim/mediation/SimMediation.hpp"

namespace hunt {
namespace {

using test::ProviderProfile;
using test::RewardedChaos;
using test::SimAdWorld;

Profile::Provider Mediated(std::string_view json) { return ProviderProfile("mediation", json); }

// The full-screen operations of one format, so that tables can cover all three.
struct MediationFormat {
  std::string name;
  const char* label;
  void (Mediation::*load)(const std::string&);
  bool (Mediation::*ready)(const std::string&) const;
  // Default arguments do not apply through a member pointer, so a call made this way has to pass a
  // placement, which may be empty.
  void (Mediation::*show)(const std::string&, const std::string&);
  // Null for the rewarded format: its events have a type derived from FullScreenAdEvents, and C++
  // does not convert a pointer to such a member into this type. EventsOf() then takes m.Rewarded
  // directly, where the conversion of a reference works.
  Mediation::FullScreenAdEvents Mediation::*events;
};
// Some tests pick a format by its index, 0 for interstitial and 1 for rewarded, so new entries
// belong at the end.
const std::vector<MediationFormat>& Formats() {
  static const std::vector<MediationFormat> kFormats = {
      {"interstitial", "INTER", &Mediation::LoadInterstitial, &Mediation::IsInterstitialReady,
       &Mediation::ShowInterstitial, &Mediation::Interstitial},
      {"rewarded", "REWARDED", &Mediation::LoadRewardedAd, &Mediation::IsRewardedAdReady,
       &Mediation::ShowRewardedAd, nullptr},
      {"app_open", "APPOPEN", &Mediation::LoadAppOpenAd, &Mediation::IsAppOpenAdReady,
       &Mediation::ShowAppOpenAd, &Mediation::AppOpen},
  };
  return kFormats;
}
Mediation::FullScreenAdEvents& EventsOf(Mediation& m, const MediationFormat& f) {
  return f.events ? m.*f.events : m.Rewarded;
}

// Every event of the format lands in the world's journal ("loaded ca-unit", ...).
void Journal(SimMediation& m, const MediationFormat& f, SimAdWorld& world) {
  // The handlers refer to the world's own journal, so they outlast this function but must not be
  // called once the world is gone.
  auto& j = world.journal;
  // Builds a handler that writes a fixed word and the unit. The word is kept as a bare pointer,
  // which is fine for the string literals passed here but not for a temporary string.
  auto note = [&j](const char* what) {
    return [&j, what](const std::string& unit, const MediationAdInfo&) {
      j.push_back(std::string(what) + " " + unit);
    };
  };
  Mediation::FullScreenAdEvents& e = EventsOf(m, f);
  e.OnAdLoadedEvent = note("loaded");
  e.OnAdLoadFailedEvent = [&j](const std::string& unit, const MediationErrorInfo& error) {
    j.push_back("load failed " + unit + " " + std::to_string(error.code));
  };
  e.OnAdDisplayedEvent = note("displayed");
  e.OnAdDisplayFailedEvent = [&j](const std::string& unit, const MediationErrorInfo& error,
                                  const MediationAdInfo&) {
    j.push_back("display failed " + unit + ": " + error.message);
  };
  e.OnAdHiddenEvent = note("hidden");
  e.OnAdClickedEvent = note("clicked");
  e.OnAdRevenuePaidEvent = [&j](const std::string& unit, const MediationAdInfo& info) {
    // std::to_string writes six decimals, and five characters of that are kept: a revenue of 0.01
    // becomes "0.010000" and then "0.010".
    j.push_back("revenue " + unit + " " + std::to_string(info.revenue).substr(0, 5));
  };
  // Set whatever the format is, so a reward wrongly given for an interstitial would show up in its
  // journal too.
  m.Rewarded.OnAdReceivedRewardEvent = [&j](const std::string& unit, const MediationReward&,
                                            const MediationAdInfo&) { j.push_back("reward " + unit); };
}

// An initialised service in a fresh world.
struct Started {
  explicit Started(std::string_view profile, bool otherThread = false, uint64_t seed = 1)
      : world(otherThread, seed), mediation(world.ctx, Mediated(profile)) {
    mediation.InitializeSdk();
    // Lets the initialisation finish first, so that the waits in the tests count from the load and
    // contain no rest of the start-up.
    world.Run(0.6);
  }
  // Must stay declared before the mediation, which is built from the world's context. Members are
  // also destroyed in reverse order, so the service goes first.
  SimAdWorld world;
  SimMediation mediation;
};

TEST(SimMediationTest, FirstLoadsOfAFormatFailThenTheyFillAndAShowUsesTheAdUp) {
  for (const MediationFormat& f : Formats()) {
    SCOPED_TRACE(f.name);
    Started s(R"({"formats": {")" + f.name + R"(": {"fail_first": 2}}})");
    Journal(s.mediation, f, s.world);
    for (int i = 0; i < 3; ++i) {
      (s.mediation.*f.load)("ca-unit");
      EXPECT_FALSE((s.mediation.*f.ready)("ca-unit"));
      // Long enough for the load to be answered before the next one starts, so the three results
      // belong to three separate attempts.
      s.world.Run(1.05);
    }
    EXPECT_EQ(s.world.journal, (std::vector<std::string>{"load failed ca-unit 204", "load failed ca-unit 204",
                                                         "loaded ca-unit"}));
    EXPECT_TRUE((s.mediation.*f.ready)("ca-unit"));
    // Readiness belongs to a unit and not to the whole format.
    EXPECT_FALSE((s.mediation.*f.ready)("ca-other"));
    EXPECT_EQ(s.world.Event("load_failed")["reason"], "fail_first");

    // Loading a ready unit again is ignored; showing uses it up.
    (s.mediation.*f.load)("ca-unit");
    EXPECT_EQ(s.world.Calls("load").back()["ignored"], "already loaded");
    (s.mediation.*f.show)("ca-unit", "");
    // No frame has run since the show, so the ad is used up by the call itself and not when it
    // appears.
    EXPECT_FALSE((s.mediation.*f.ready)("ca-unit"));
  }
}

// Gives one character per unit in the order of loading, '1' for a fill. If units 0 and 2 filled
// and unit 1 did not, the text would begin "101".
std::string MediationFillPattern(uint64_t seed) {
  Started s(R"({"formats": {"interstitial": {"fill": 0.5}}})", false, seed);
  // Separate units, because a repeated load of a unit that is ready would be ignored and draw no
  // new chance.
  for (int i = 0; i < 200; ++i) s.mediation.LoadInterstitial("ca-unit-" + std::to_string(i));
  s.world.Run(1.1);
  std::string pattern;
  for (int i = 0; i < 200; ++i)
    pattern += s.mediation.IsInterstitialReady("ca-unit-" + std::to_string(i)) ? '1' : '0';
  return pattern;
}

TEST(SimMediationTest, FillChanceIsDrawnFromItsSeed) {
  const std::string first = MediationFillPattern(7);
  EXPECT_EQ(MediationFillPattern(7), first);
  EXPECT_NE(MediationFillPattern(8), first);
  // With a chance of 0.5, about 100 of the 200 loads should fill, with a standard deviation near
  // 7. The limits lie more than four deviations away, and the fixed seed keeps the count the same
  // from run to run.
  const auto fills = std::count(first.begin(), first.end(), '1');
  EXPECT_GT(fills, 70);
  EXPECT_LT(fills, 130);
}

TEST(SimMediationTest, LoadsWaitForTheInitialisationThenTakeTheirLatency) {
  SimAdWorld world;
  SimMediation mediation(world.ctx,
                         Mediated(R"({"init_latency": 0.5, "formats": {"rewarded": {"load_latency": 1}}})"));
  bool initialised = false;
  mediation.OnSdkInitializedEvent = [&](const MediationConfiguration& c) {
    initialised = c.isSuccessfullyInitialized;
  };
  // Both calls come before InitializeSdk() and have to be kept, neither failed nor dropped.
  mediation.LoadRewardedAd("ca-rv");
  mediation.CreateBanner("ca-banner", MediationAdPosition::TopCenter);
  // A second in which nothing may happen: a load's latency must not start to count before the
  // initialisation is done.
  world.Run(1);
  mediation.InitializeSdk();
  world.Run(0.45);
  EXPECT_FALSE(initialised);
  world.Run(0.1);
  EXPECT_TRUE(initialised);
  // Counted from InitializeSdk(), this reaches 1.45 s. The ad is due at 1.5 s, after 0.5 s of
  // initialisation and 1 s of loading, so the next 0.1 s makes it ready.
  world.Run(0.9);
  EXPECT_FALSE(mediation.IsRewardedAdReady("ca-rv"));
  world.Run(0.1);
  EXPECT_TRUE(mediation.IsRewardedAdReady("ca-rv"));
  // The two loads are the rewarded ad and the banner, both held back until after "initialized".
  EXPECT_EQ(world.Events(), (std::vector<std::string>{"initialized", "loaded", "loaded"}));
  // One second idle, 0.5 s of initialisation and one second of loading make 2.5 s.
  EXPECT_NEAR(world.Event("loaded")["rt"].get<double>(), 2.5, 0.02);
}

// A load that waits for an initialisation that does not come must still end in an error, or the
// caller would wait for good.
TEST(SimMediationTest, AServiceThatNeverInitialisesFailsItsLoads) {
  SimAdWorld world;
  SimMediation mediation(world.ctx, Mediated(R"({"initializes": false})"));
  bool initialised = false;
  mediation.OnSdkInitializedEvent = [&](const MediationConfiguration&) { initialised = true; };
  Journal(mediation, Formats()[0], world);
  mediation.InitializeSdk();
  mediation.LoadInterstitial("ca-inter");
  // A long run, so that the load is given up within it and a second failure for the same load
  // would be noticed.
  world.Run(60);
  EXPECT_FALSE(initialised);
  EXPECT_EQ(world.journal, (std::vector<std::string>{"load failed ca-inter -5"}));
  EXPECT_EQ(world.Event("load_failed")["reason"], "not_initialised");
}

// The failed load must leave the unit free to be loaded again; the same unit fills on the second
// try, once the network is back.
TEST(SimMediationTest, LoadsFailWhileOfflineAndFillOnceTheNetworkIsBack) {
  Started s("{}");
  Journal(s.mediation, Formats()[0], s.world);
  s.world.network = NetworkState::None;
  s.mediation.LoadInterstitial("ca-inter");
  s.world.Run(1.1);
  s.world.network = NetworkState::Wifi;
  s.mediation.LoadInterstitial("ca-inter");
  s.world.Run(1.1);
  EXPECT_EQ(s.world.journal, (std::vector<std::string>{"load failed ca-inter -1009", "loaded ca-inter"}));
  EXPECT_EQ(s.world.Event("load_failed")["reason"], "offline");
}

TEST(SimMediationTest, AShownAdReportsItsEventsInOrderAndRewardsByItsTiming) {
  struct Case {
    std::string format;
    const char* reward;
    // What follows the two opening lines. "at_end" puts the reward before the ad is hidden,
    // "after_close" puts it after the focus has returned, and the formats without rewards end the
    // same way as "never".
    std::vector<std::string> atEnd;
  };
  const std::vector<Case> cases = {
      {"rewarded", "at_end", {"reward ca-unit", "hidden ca-unit", "focus:true"}},
      {"rewarded", "after_close", {"hidden ca-unit", "focus:true", "reward ca-unit"}},
      {"rewarded", "never", {"hidden ca-unit", "focus:true"}},
      {"interstitial", "at_end", {"hidden ca-unit", "focus:true"}},
      {"app_open", "at_end", {"hidden ca-unit", "focus:true"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format + " " + c.reward);
    const MediationFormat& f = *std::find_if(Formats().begin(), Formats().end(),
                                             [&](const MediationFormat& x) { return x.name == c.format; });
    Started s(R"({"ad_seconds": 3, "network_name": "Bidder", "reward": ")" + std::string(c.reward) +
              R"(", "formats": {")" + c.format + R"(": {"revenue": 0.025}}})");
    Journal(s.mediation, f, s.world);
    MediationAdInfo paid;
    // Replaces the revenue handler that Journal() has just set, so it has to come after that call.
    // This is why the expected journals here have no revenue line.
    EventsOf(s.mediation, f).OnAdRevenuePaidEvent = [&](const std::string&, const MediationAdInfo& info) {
      paid = info;
    };
    (s.mediation.*f.load)("ca-unit");
    s.world.Run(1.05);
    // Drops the "loaded" line, so the journal starts with the show.
    s.world.journal.clear();
    (s.mediation.*f.show)("ca-unit", "LevelRevive");
    s.world.Frame();
    const std::vector<std::string> opening = {"focus:false", "displayed ca-unit"};
    EXPECT_EQ(s.world.journal, opening);
    // The ad lasts 3 s, so after 2.9 s the journal must be unchanged. The next 0.5 s covers the
    // end of the ad and a reward that comes after the close.
    s.world.Run(2.9);
    EXPECT_EQ(s.world.journal, opening);
    s.world.Run(0.5);
    std::vector<std::string> all = opening;
    all.insert(all.end(), c.atEnd.begin(), c.atEnd.end());
    EXPECT_EQ(s.world.journal, all);

    EXPECT_EQ(paid.adUnitIdentifier, "ca-unit");
    EXPECT_EQ(paid.adFormat, f.label);
    EXPECT_EQ(paid.networkName, "Bidder");
    EXPECT_EQ(paid.placement, "LevelRevive");
    EXPECT_DOUBLE_EQ(paid.revenue, 0.025);
    const Json record = s.world.Event("paid");
    EXPECT_EQ(record["provider"], "mediation");
    EXPECT_EQ(record["format"], c.format);
    EXPECT_EQ(record["unit"], MaskedId("ca-unit"));
    EXPECT_EQ(record["network"], "Bidder");
    EXPECT_EQ(record["placement"], "LevelRevive");
    EXPECT_DOUBLE_EQ(record["revenue"].get<double>(), 0.025);
    // Revenue comes right after the display, in the same pass.
    const std::vector<std::string> events = s.world.Events();
    const auto opened = std::find(events.begin(), events.end(), "opened");
    // Leaves the test before the iterator is read if the ad was not recorded as opened.
    ASSERT_NE(opened, events.end());
    EXPECT_EQ(*(opened + 1), "paid");
  }
}

// Each filled load names its ad; every event of that ad carries the name, its
// late reward's too, so that a program can tell shows of one unit apart.
TEST(SimMediationTest, EachFilledLoadNamesItsAdAndEveryEventOfItCarriesTheName) {
  Started s(R"({"ad_seconds": 1, "reward": "after_close", "formats": {"rewarded": {"load_latency": 0}}})");
  std::vector<std::string> ads;
  auto note = [&](const char* what) {
    return [&ads, what](const std::string&, const MediationAdInfo& info) {
      ads.push_back(what + std::string(" ") + info.adIdentifier);
    };
  };
  Mediation::RewardedAdEvents& e = s.mediation.Rewarded;
  e.OnAdLoadedEvent = note("loaded");
  e.OnAdDisplayedEvent = note("displayed");
  e.OnAdRevenuePaidEvent = note("paid");
  e.OnAdHiddenEvent = note("hidden");
  // The reward event has a parameter more than the others, so note() cannot supply its handler.
  e.OnAdReceivedRewardEvent = [&](const std::string&, const MediationReward&, const MediationAdInfo& info) {
    ads.push_back("reward " + info.adIdentifier);
  };
  // The same unit is shown twice, so the unit cannot tell the two shows apart but the ad's name
  // can.
  for (int show = 0; show < 2; ++show) {
    s.mediation.LoadRewardedAd("ca-rv");
    s.world.Run(0.1);
    s.mediation.ShowRewardedAd("ca-rv");
    // Covers the 1 s ad and its late reward, so the first show is over before the second load is
    // made.
    s.world.Run(1.5);
  }
  EXPECT_EQ(ads, (std::vector<std::string>{"loaded ad-1", "displayed ad-1", "paid ad-1", "hidden ad-1",
                                           "reward ad-1", "loaded ad-2", "displayed ad-2", "paid ad-2",
                                           "hidden ad-2", "reward ad-2"}));
}

TEST(SimMediationTest, ShowFailuresAndTheControlEndTheAdOnScreen) {
  struct Case {
    const char* name;
    const char* profile;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*command)(FullScreenAdControl&);  // null: none
    std::vector<std::string> expected;      // after the load
  };
  // Close ends the ad without a reward, Watch gives the reward before hiding it, and Fail reports
  // a display failure in place of "hidden" although the revenue was already paid. A show that
  // fails at once takes no focus and pays nothing. The click in the other three cases comes from
  // the test itself.
  const std::vector<Case> cases = {
      {"show_fails",
       R"({"formats": {"rewarded": {"show_fails": true}}})",
       nullptr,
       {"display failed ca-rv: The ad failed to display."}},
      {"close",
       "{}",
       [](FullScreenAdControl& c) { return c.Close(); },
       {"focus:false", "displayed ca-rv", "revenue ca-rv 0.010", "clicked ca-rv", "hidden ca-rv",
        "focus:true"}},
      {"fail",
       "{}",
       [](FullScreenAdControl& c) { return c.Fail(); },
       {"focus:false", "displayed ca-rv", "revenue ca-rv 0.010", "clicked ca-rv",
        "display failed ca-rv: The ad failed while on screen.", "focus:true"}},
      {"watch",
       "{}",
       [](FullScreenAdControl& c) { return c.Watch(); },
       {"focus:false", "displayed ca-rv", "revenue ca-rv 0.010", "clicked ca-rv", "reward ca-rv",
        "hidden ca-rv", "focus:true"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Started s(c.profile);
    FullScreenAdControl& control = s.mediation.control();
    // With no ad on screen, a command has nothing to act on and returns false.
    EXPECT_FALSE(control.Watch());
    EXPECT_FALSE(control.Click());
    Journal(s.mediation, Formats()[1], s.world);
    s.mediation.LoadRewardedAd("ca-rv");
    s.world.Run(1.05);
    s.world.journal.clear();
    s.mediation.ShowRewardedAd("ca-rv");
    s.world.Frame();
    if (c.command) {
      const auto onScreen = control.OnScreen();
      // ASSERT, because the optional is dereferenced on the next lines.
      ASSERT_TRUE(onScreen);
      EXPECT_EQ(onScreen->provider, "mediation");
      EXPECT_EQ(onScreen->format, "rewarded");
      EXPECT_EQ(onScreen->unit, MaskedId("ca-rv"));
      // A click leaves the ad on screen, so the case's own command can still end it afterwards.
      EXPECT_TRUE(control.Click());
      EXPECT_TRUE(c.command(control));
      // The command before has already ended the ad, without waiting for a frame, so a second end
      // is refused.
      EXPECT_FALSE(control.Close());
    } else {
      EXPECT_FALSE(control.OnScreen());
    }
    // Runs on well past the command, so that a second end or a stray reward would land in the
    // journal and break the comparison.
    s.world.Run(10);
    EXPECT_EQ(s.world.journal, c.expected);
    EXPECT_FALSE(control.OnScreen());
  }
}

// The caller learns of the mistake through the display-failed event. The journal holds nothing
// else, so the focus was not taken and no revenue was paid.
TEST(SimMediationTest, ShowingAUnitThatIsNotReadyFailsToDisplay) {
  Started s("{}");
  Journal(s.mediation, Formats()[0], s.world);
  s.mediation.ShowInterstitial("ca-never-loaded");
  s.world.Run(0.1);
  EXPECT_EQ(s.world.journal,
            (std::vector<std::string>{"display failed ca-never-loaded: The ad is not ready."}));
  EXPECT_EQ(s.world.Event("show_failed")["code"], MediationErrorInfo::DisplayFailed);
}

TEST(SimMediationTest, BannersAndMediumRectanglesLoadOnCreationAndPayOnceShown) {
  Started s(R"({"network_name": "Bidder", "formats": {"mrec": {"revenue": 0.004}}})");
  auto& j = s.world.journal;
  auto note = [&j](const std::string& what) {
    // The word is copied into the handler, so it stays valid after note() returns. The lines read
    // like "loaded ca-banner BANNER".
    return [&j, what](const std::string& unit, const MediationAdInfo& info) {
      j.push_back(what + " " + unit + " " + info.adFormat);
    };
  };
  for (Mediation::BannerAdEvents* e : {&s.mediation.Banner, &s.mediation.MRec}) {
    e->OnAdLoadedEvent = note("loaded");
    e->OnAdRevenuePaidEvent = note("revenue");
    e->OnAdClickedEvent = note("clicked");
  }
  s.mediation.CreateBanner("ca-banner", MediationAdPosition::TopCenter);
  s.mediation.SetBannerExtraParameter("ca-banner", "adaptive_banner", "true");
  s.mediation.SetBannerBackgroundColor("ca-banner", Color::black());
  // Shown while still loading, so its revenue follows the load without another call. The medium
  // rectangle is left hidden and therefore pays nothing yet.
  s.mediation.ShowBanner("ca-banner");
  s.mediation.CreateMRec("ca-mrec", MediationAdPosition::BottomLeft);
  // What the journal says of one unit.
  auto of = [&j](const std::string& unit) {
    std::vector<std::string> out;
    // Matches the unit with a space on both sides and keeps the first word: "loaded ca-banner
    // BANNER" gives "loaded" for "ca-banner". The spaces keep a unit from matching inside a longer
    // name.
    for (const std::string& line : j)
      if (line.find(" " + unit + " ") != std::string::npos) out.push_back(line.substr(0, line.find(' ')));
    return out;
  };
  s.world.Run(1.1);
  EXPECT_EQ(of("ca-banner"), (std::vector<std::string>{"loaded", "revenue"}));
  EXPECT_EQ(of("ca-mrec"), (std::vector<std::string>{"loaded"}));
  // The medium rectangle pays once it is shown, and once only.
  s.mediation.ShowMRec("ca-mrec");
  s.mediation.ShowMRec("ca-mrec");
  // The argument is the format and not the unit. The click comes after ShowMRec(), so its line is
  // expected last in the journal.
  EXPECT_TRUE(s.mediation.ClickBanner("banner"));
  s.world.Run(5);
  EXPECT_EQ(of("ca-banner"), (std::vector<std::string>{"loaded", "revenue", "clicked"}));
  EXPECT_EQ(of("ca-mrec"), (std::vector<std::string>{"loaded", "revenue"}));
  EXPECT_EQ(j.back(), "clicked ca-banner BANNER");

  s.mediation.DestroyBanner("ca-banner");
  s.mediation.DestroyMRec("ca-mrec");
  // Once destroyed, the banner is no longer there to be clicked, and the call returns false.
  EXPECT_FALSE(s.mediation.ClickBanner("banner"));
  // A banner destroyed while it loads reports nothing.
  j.clear();
  s.mediation.CreateBanner("ca-banner", MediationAdPosition::BottomCenter);
  s.mediation.ShowBanner("ca-banner");
  // Stops in the middle of the load, before "loaded" is due. The 2 s after the destruction give a
  // load that was not cancelled time to report.
  s.world.Run(0.5);
  s.mediation.DestroyBanner("ca-banner");
  s.world.Run(2);
  EXPECT_TRUE(j.empty());

  EXPECT_EQ(s.world.Calls("create").at(0)["position"], "TopCenter");
  EXPECT_EQ(s.world.Calls("create").at(1)["format"], "mrec");
  const Json extra = s.world.Calls("set_extra").at(0);
  EXPECT_EQ(extra["key"], "adaptive_banner");
  EXPECT_EQ(extra["value"], "true");
  EXPECT_EQ(s.world.Calls("background").at(0)["color"], "#000000FF");
  // The first banner, the medium rectangle, and the second banner that was destroyed while
  // loading.
  EXPECT_EQ(s.world.Calls("destroy").size(), 3u);
}

// The service is not initialised and no frame is run, so settings have to be recorded at the
// moment they are made.
TEST(SimMediationTest, SettingsAndDebuggingAreRecordedWithIdentifiersMasked) {
  SimAdWorld world;
  SimMediation mediation(world.ctx, Mediated("{}"));
  mediation.SetSdkKey("sdk-key-0123456789abcdef");
  mediation.SetUserId("USER_ID");
  mediation.SetHasUserConsent(true);
  mediation.SetIsAgeRestrictedUser(false);
  mediation.SetDoNotSell(true);
  mediation.ShowMediationDebugger();
  mediation.SetCreativeDebuggerEnabled(false);
  std::vector<std::string> calls;
  // A record without a value yields null instead of an exception, which is where "debugger=null"
  // comes from.
  for (const Json& r : world.records)
    calls.push_back(r["call"].get<std::string>() + "=" + DumpJson(r.value("value", Json())));
  EXPECT_EQ(calls, (std::vector<std::string>{"sdk_key=\"" + MaskedId("sdk-key-0123456789abcdef") + "\"",
                                             "user_id=\"" + MaskedId("USER_ID") + "\"", "consent=true",
                                             "age_restricted=false", "do_not_sell=true", "debugger=null",
                                             "creative_debugger=false"}));
  // Searches the whole text of each record, so the key may not slip out through another field than
  // the one compared above.
  for (const Json& r : world.records) EXPECT_EQ(DumpJson(r).find("0123456789"), std::string::npos);
}

// ---- callbacks from the SDK's own thread ----

TEST(SimMediationThreadTest, EventsComeFromTheWorkerAndCallsFromItAreHandedToTheMainThread) {
  // A round takes 0.2 s of loading and 1 s on screen, so three rounds need about 3.6 s of the 6 s
  // run below.
  Started s(R"({"ad_seconds": 1, "formats": {"interstitial": {"load_latency": 0.2}}})", true);
  std::atomic<int> loaded = 0, hidden = 0, offMain = 0;
  std::atomic<bool> readyInHandler = false;
  Mediation& m = s.mediation;
  // The program shows from the loaded event and loads again from the hidden
  // event, all on the SDK's thread.
  m.Interstitial.OnAdLoadedEvent = [&](const std::string& unit, const MediationAdInfo&) {
    offMain += !s.world.onMain();
    // Has to be asked before the show, which uses the ad up. It also tests that a query from the
    // SDK's thread gets its answer at once.
    readyInHandler = m.IsInterstitialReady(unit);
    ++loaded;
    m.ShowInterstitial(unit, "Mainmenu");
  };
  m.Interstitial.OnAdHiddenEvent = [&](const std::string& unit, const MediationAdInfo&) {
    offMain += !s.world.onMain();
    // The first load is made by the test and two more are made here, after the first and second
    // hidden events, which gives three rounds.
    if (++hidden < 3) m.LoadInterstitial(unit);
  };
  m.LoadInterstitial("ca-inter");
  s.world.Run(6);
  EXPECT_EQ(loaded, 3);
  EXPECT_EQ(hidden, 3);
  // Three loaded and three hidden events, each of them off the main thread.
  EXPECT_EQ(offMain, 6);
  EXPECT_TRUE(readyInHandler);
  EXPECT_EQ(s.world.Calls("show").size(), 3u);  // recorded on the main thread (see the fixture)
}

// Many shows, each ended by a random command from the worker or the main
// thread, or by itself: every show ends exactly once, and the reward follows
// the rule for how it ended.
TEST(SimMediationChaosTest, EveryShowEndsOnceAndRewardsFollowTheRule) {
  // The ad lasts a mere 0.11 s, so its natural end can fall close to a random command. That is
  // where a show might end twice.
  for (const std::string timing : {"at_end", "after_close", "never"}) {
    SCOPED_TRACE(timing);
    Started s(R"({"ad_seconds": 0.11, "reward": ")" + timing +
                  R"(", "formats": {"rewarded": {"load_latency": 0.05}}})",
              true, 5);
    Mediation& m = s.mediation;
    RewardedChaos chaos(s.mediation.control(), 13, RewardedChaos::ThenWatch::AfterFail);
    // One unit per show: "ca-rv-<index>".
    const std::string prefix = "ca-rv-";
    // Reads the show's number back from its unit: "ca-rv-12" gives 12. Events can then be matched
    // to their show even when a reward arrives after the next one has begun.
    auto show = [&](const std::string& unit) { return std::stoi(unit.substr(prefix.size())); };
    // Asks for the next show's number and loads its unit. A negative number means that no more
    // shows are to start, and the chain stops.
    auto loadNext = [&] {
      const int index = chaos.Begin();
      if (index >= 0) m.LoadRewardedAd(prefix + std::to_string(index));
    };
    m.Rewarded.OnAdLoadedEvent = [&](const std::string& unit, const MediationAdInfo&) {
      m.ShowRewardedAd(unit);
    };
    m.Rewarded.OnAdDisplayedEvent = [&](const std::string& unit, const MediationAdInfo&) {
      chaos.Opened(show(unit));
    };
    m.Rewarded.OnAdClickedEvent = [&](const std::string& unit, const MediationAdInfo&) {
      chaos.Clicked(show(unit));
    };
    // Hidden and display-failed are the two ways a show ends, and both start the next one. The
    // reward handler must not do so, since some shows give no reward and others would start two.
    m.Rewarded.OnAdHiddenEvent = [&](const std::string& unit, const MediationAdInfo&) {
      chaos.Closed(show(unit));
      loadNext();
    };
    m.Rewarded.OnAdDisplayFailedEvent = [&](const std::string& unit, const MediationErrorInfo&,
                                            const MediationAdInfo&) {
      chaos.Failed(show(unit));
      loadNext();
    };
    m.Rewarded.OnAdReceivedRewardEvent = [&](const std::string& unit, const MediationReward&,
                                             const MediationAdInfo&) { chaos.Rewarded(show(unit)); };
    loadNext();
    // At most 24,000 frames, so that a lost end event makes the final check run on what there is
    // instead of keeping the test in this loop for good.
    for (int frame = 0; frame < 60 * 400; ++frame) {
      s.world.Frame();
      if (!chaos.AfterFrame()) break;
    }
    s.world.Run(1);  // late rewards
    // Comes after the extra second, because a reward still on its way would be counted as missing.
    // The timing is passed in because the rule for rewards depends on it.
    chaos.Check(timing);
  }
}

}  // namespace
}  // namespace hunt
