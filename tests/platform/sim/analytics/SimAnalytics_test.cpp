// The simulated analytics service: readiness, events, the remote
// configuration's fetch, cache, activation and typed values, the messaging
// token, and callbacks from the service's own thread.

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/sim/SimServiceFixture.hpp"
#include "platform/sim/analytics/SimAnalytics.hpp"

namespace hunt {
namespace {

using test::SimWorld;

// Exercises a simulated analytics service by setting up a profile, moving a simulated world
// forward and checking both the callbacks and the records the world kept. Remote values pass
// through three stages: a fetch brings them in, an activation makes them visible, and the typed
// getters then prefer them to defaults and built-in zero values. Answers come in a later frame or
// after a latency, so tests step to just before and just after the due time. A messaging token
// depends on the dependency check having succeeded and on the network being up.
Profile::Analytics Online() {
  Profile::Analytics p;
  p.latency = 0.5;
  p.fetchLatency = 1.0;
  p.remoteValues = {{"SDK_adTimerInter", int64_t{30}},
                    {"SDKTestMode", true},
                    {"Ratio", 0.25},
                    {"Text", std::string("abc")},
                    {"Big", int64_t{5'000'000'000}}};
  return p;
}

TEST(SimAnalyticsTest, DependencyCheckAnswersAfterLatencyEvenOffline) {
  for (bool available : {true, false}) {
    SCOPED_TRACE(available);
    SimWorld world;
    // The check must answer even with no network, unlike a fetch, which fails when offline.
    world.network = NetworkState::None;
    Profile::Analytics profile = Online();
    profile.dependenciesAvailable = available;
    SimAnalytics sim(world.context(), profile);
    std::optional<DependencyStatus> status;
    sim.CheckDependencies([&](DependencyStatus s) { status = s; });
    // The profile's latency is 0.5 s; the checks fall at 0.45 s and 0.55 s.
    world.Advance(0.45);
    EXPECT_FALSE(status);
    world.Advance(0.1);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, available ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    EXPECT_EQ(world.Answer("analytics", "call", "dependencies")["result"],
              available ? "Available" : "UnavailableOther");
  }
}

TEST(SimAnalyticsTest, EventsKeepParameterOrderAndTypes) {
  SimWorld world;
  SimAnalytics sim(world.context(), Online());
  sim.LogEvent("SDKInfo");
  // "LevelNo" is passed twice on purpose, and both entries must survive in their places. The
  // record is therefore an array of pairs, since an object could not be relied on to keep both.
  // The second value, 9000000000, does not fit in 32 bits.
  sim.LogEvent("AdPaid", {AnalyticsParameter::NoValue("Placeholder"), AnalyticsParameter::Long("LevelNo", -1),
                          AnalyticsParameter::String("AdPlatform", "SimNetwork"),
                          AnalyticsParameter::Double("value", 0.01),
                          AnalyticsParameter::Long("LevelNo", 9'000'000'000)});
  const auto events = world.Records("analytics");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "SDKInfo");
  EXPECT_EQ(events[0]["params"], Json::array());
  EXPECT_EQ(events[1]["event"], "AdPaid");
  // Comparing the dumped text also checks order and number form: -1 stays an integer and 0.01 a
  // fraction.
  EXPECT_EQ(
      DumpJson(events[1]["params"]),
      R"([["Placeholder",null],["LevelNo",-1],["AdPlatform","SimNetwork"],["value",0.01],["LevelNo",9000000000]])");
}

TEST(SimAnalyticsTest, FetchOutcomesFollowTheProfileAfterTheLatency) {
  using Fetch = Profile::Analytics::Fetch;
  // An empty `status` means that the callback must never run; in that case no answer may be
  // recorded either.
  struct Case {
    Fetch outcome;
    std::optional<FetchStatus> status;
    const char* result;
  };
  for (const Case& c :
       {Case{Fetch::Ok, FetchStatus::Success, "ok"}, Case{Fetch::Fail, FetchStatus::Failure, "fail"},
        Case{Fetch::Cancel, FetchStatus::Cancelled, "cancel"}, Case{Fetch::Never, std::nullopt, ""}}) {
    SCOPED_TRACE(c.result);
    SimWorld world;
    Profile::Analytics profile = Online();
    profile.fetch = c.outcome;
    SimAnalytics sim(world.context(), profile);
    std::optional<FetchStatus> status;
    sim.Fetch(43200, [&](FetchStatus s) { status = s; });
    // The request is recorded at once, before any time passes, while its answer becomes a separate
    // record later.
    EXPECT_EQ(world.Records("remote", "call", "fetch").at(0)["cache_age"], 43200);
    world.Advance(0.95);
    EXPECT_FALSE(status);
    // A full minute tells an outcome that never answers apart from one that is merely late.
    world.Advance(60);
    EXPECT_EQ(status, c.status);
    const Json answer = world.Answer("remote", "call", "fetch");
    if (c.status) {
      EXPECT_EQ(answer["result"], c.result);
      EXPECT_EQ(answer["service"], "analytics");
    } else {
      EXPECT_TRUE(answer.is_null());
    }
  }
}

TEST(SimAnalyticsTest, OfflineFetchFailsWhateverTheOutcomeUntilTheNetworkReturns) {
  // Being offline must win over both outcomes, including the one that would otherwise stay silent.
  for (auto outcome : {Profile::Analytics::Fetch::Ok, Profile::Analytics::Fetch::Never}) {
    SimWorld world;
    Profile::Analytics profile = Online();
    profile.fetch = outcome;
    SimAnalytics sim(world.context(), profile);
    std::vector<FetchStatus> statuses;
    auto done = [&](FetchStatus s) { statuses.push_back(s); };

    world.network = NetworkState::None;
    sim.Fetch(0, done);
    world.Advance(0.95);
    EXPECT_TRUE(statuses.empty());  // the answer still takes the latency
    world.Advance(0.1);
    EXPECT_EQ(statuses, (std::vector{FetchStatus::Failure}));
    EXPECT_EQ(world.Answer("remote", "call", "fetch")["reason"], "offline");

    world.network = NetworkState::Wifi;
    sim.Fetch(0, done);
    world.Advance(1.1);
    // Back online, the profile decides again: Ok adds a second answer, while Never adds none and
    // leaves the one offline failure.
    EXPECT_EQ(statuses.size(), outcome == Profile::Analytics::Fetch::Ok ? 2u : 1u);
  }
}

TEST(SimAnalyticsTest, NetworkLostDuringAFetchFailsIt) {
  SimWorld world;
  SimAnalytics sim(world.context(), Online());
  std::optional<FetchStatus> status;
  sim.Fetch(0, [&](FetchStatus s) { status = s; });
  // Half of the 1 s fetch latency has passed, so the connection is lost with the request already
  // under way.
  world.Advance(0.5);
  world.network = NetworkState::None;
  world.Advance(0.6);
  EXPECT_EQ(status, FetchStatus::Failure);
}

TEST(SimAnalyticsTest, FetchWithinTheCacheAgeReusesValuesWithoutARequest) {
  SimWorld world;
  Profile::Analytics profile = Online();
  SimAnalytics sim(world.context(), profile);
  std::vector<FetchStatus> statuses;
  auto done = [&](FetchStatus s) { statuses.push_back(s); };
  sim.Fetch(10, done);
  world.Advance(1.0);  // fetched at t = 1
  ASSERT_EQ(statuses.size(), 1u);

  // Reused at once, even offline; the record says so.
  world.network = NetworkState::None;
  // The values are now 8.9 s old, under the limit of 10, so the next fetch succeeds within one
  // frame and without a network.
  world.Advance(8.9);
  sim.Fetch(10, done);
  world.Frame();
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses[1], FetchStatus::Success);
  EXPECT_EQ(world.records.back()["cached"], true);

  // Past the cache age, a request again: offline, it fails.
  world.Advance(1.2);
  sim.Fetch(10, done);
  world.Frame();
  // No answer within one frame means that a real request was made, which then fails after its
  // latency.
  EXPECT_EQ(statuses.size(), 2u);
  world.Advance(1.0);
  EXPECT_EQ(statuses.back(), FetchStatus::Failure);
  // A cache age of 0 always asks.
  world.network = NetworkState::Wifi;
  sim.Fetch(0, done);
  world.Frame();
  EXPECT_EQ(statuses.size(), 3u);
}

TEST(SimAnalyticsTest, ValuesComeFromActiveThenDefaultsThenStatic) {
  SimWorld world;
  SimAnalytics sim(world.context(), Online());
  bool installed = false;
  sim.SetDefaults(
      {{"SDK_adTimerInter", int64_t{0}}, {"UserReviewLevelNo", int64_t{5}}, {"SDKTestMode", false}},
      [&] { installed = true; });
  EXPECT_FALSE(installed);  // never inside the call
  world.Frame();
  EXPECT_TRUE(installed);
  EXPECT_EQ(DumpJson(world.Records("remote", "call", "defaults").at(0)["values"]),
            R"([["SDK_adTimerInter",0],["UserReviewLevelNo",5],["SDKTestMode",false]])");

  // Fetched values are not visible before activation.
  std::optional<ActivateStatus> activated;
  // Activation is asked from inside the fetch callback, so its own answer comes a frame after the
  // fetch has arrived.
  sim.Fetch(0, [&](FetchStatus) { sim.Activate([&](ActivateStatus s) { activated = s; }); });
  world.Advance(1.0);
  // The fetch has arrived but the activation has not taken effect, so the default 0 is still read
  // rather than the remote 30.
  EXPECT_EQ(sim.GetLong("SDK_adTimerInter"), 0);
  world.Frame();
  ASSERT_EQ(activated, ActivateStatus::Activated);

  EXPECT_EQ(sim.GetLong("SDK_adTimerInter"), 30);
  // Reading a value also writes a record that names its source. The newest record belongs to the
  // read just made, so this check has to follow it directly.
  EXPECT_EQ(world.records.back()["source"], "remote");
  EXPECT_EQ(sim.GetLong("UserReviewLevelNo"), 5);
  EXPECT_EQ(world.records.back()["source"], "default");
  EXPECT_EQ(sim.GetLong("Missing"), 0);
  EXPECT_EQ(world.records.back()["source"], "static");
  EXPECT_EQ(sim.GetBool("Missing"), false);
  EXPECT_EQ(sim.GetDouble("Missing"), 0.0);
  EXPECT_EQ(sim.GetString("Missing"), "");
  const Json get = world.records.back();
  EXPECT_EQ(get["service"], "analytics");
  EXPECT_EQ(get["call"], "get");
  EXPECT_EQ(get["key"], "Missing");
  EXPECT_EQ(get["type"], "string");
  EXPECT_EQ(get["value"], "");

  // Activating again with nothing new fetched leaves the values.
  sim.Activate([&](ActivateStatus s) { activated = s; });
  world.Frame();
  // The earlier activation already used up the fetched values, so this one reports no change.
  EXPECT_EQ(activated, ActivateStatus::Unchanged);
  EXPECT_EQ(sim.GetLong("SDK_adTimerInter"), 30);
}

TEST(SimAnalyticsTest, TypedGettersConvertOrSayTheyCannot) {
  SimWorld world;
  Profile::Analytics profile;
  profile.remoteValues = {{"b", true},
                          {"i", int64_t{30}},
                          {"big", int64_t{5'000'000'000}},
                          {"d", 0.25},
                          {"whole", 7.0},
                          {"tb", std::string(" TRUE ")},
                          {"ti", std::string("-12")},
                          {"td", std::string("2.5")},
                          {"abc", std::string("abc")}};
  SimAnalytics sim(world.context(), profile);
  // A null callback is accepted when the caller does not need the answer.
  sim.Fetch(0, [&](FetchStatus) { sim.Activate(nullptr); });
  world.Advance(1.1);

  // The result expected from each getter for one key. An empty optional means that the value
  // cannot be read as that type; the text form exists for every key.
  struct Case {
    const char* key;
    std::optional<bool> b;
    std::optional<int64_t> i;
    std::optional<double> d;
    const char* s;
  };
  // The number 30 is no bool and true is no number. 7.0 reads as the integer 7, but 0.25 has no
  // integer form. Text is parsed: " TRUE " counts as true despite its case and spaces, yet
  // GetString returns it unchanged.
  const Case cases[] = {
      {"b", true, std::nullopt, std::nullopt, "true"},
      {"i", std::nullopt, 30, 30.0, "30"},
      {"big", std::nullopt, 5'000'000'000, 5e9, "5000000000"},  // 64 bits, as is
      {"d", std::nullopt, std::nullopt, 0.25, "0.25"},
      {"whole", std::nullopt, 7, 7.0, "7"},
      {"tb", true, std::nullopt, std::nullopt, " TRUE "},
      {"ti", std::nullopt, -12, -12.0, "-12"},
      {"td", std::nullopt, std::nullopt, 2.5, "2.5"},
      {"abc", std::nullopt, std::nullopt, std::nullopt, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(sim.GetBool(c.key), c.b);
    EXPECT_EQ(sim.GetLong(c.key), c.i);
    if (!c.i) {
      // A failed conversion is recorded with a null value. This must be checked before the next
      // getter adds its own record.
      EXPECT_TRUE(world.records.back()["value"].is_null());
    }
    EXPECT_EQ(sim.GetDouble(c.key), c.d);
    EXPECT_EQ(sim.GetString(c.key), c.s);
  }
}

TEST(SimAnalyticsTest, FailedActivationKeepsTheOldValues) {
  SimWorld world;
  Profile::Analytics profile = Online();
  profile.activateOk = false;
  SimAnalytics sim(world.context(), profile);
  // The default 0 differs from the remote 30, so reading 0 at the end proves that the fetched
  // values did not take effect.
  sim.SetDefaults({{"SDK_adTimerInter", int64_t{0}}}, nullptr);
  std::optional<ActivateStatus> activated;
  sim.Fetch(0, [&](FetchStatus) { sim.Activate([&](ActivateStatus s) { activated = s; }); });
  world.Advance(1.1);
  EXPECT_EQ(activated, ActivateStatus::Failed);
  EXPECT_EQ(world.Answer("remote", "call", "activate")["result"], "fail");
  EXPECT_EQ(sim.GetLong("SDK_adTimerInter"), 0);
}

TEST(SimAnalyticsTest, TokenArrivesAfterReadinessOncePerHandlerAndWaitsForTheNetwork) {
  SimWorld world;
  SimAnalytics sim(world.context(), Online());
  std::vector<std::string> early, late;
  sim.OnTokenReceived([&](const std::string& t) { early.push_back(t); });
  world.Advance(5);
  EXPECT_TRUE(early.empty());  // not ready yet

  sim.CheckDependencies(nullptr);
  // Stops 0.05 s before the token is due, counting the check's 0.5 s latency and then the token
  // delay. The next step ends 0.05 s after it.
  world.Advance(0.5 + SimAnalytics::kTokenDelay - 0.05);
  EXPECT_TRUE(early.empty());
  world.Advance(0.1);
  EXPECT_EQ(early, (std::vector<std::string>{"sim-token"}));
  EXPECT_EQ(world.Records("analytics", "call", "token").at(0)["token"], MaskedId("sim-token"));

  world.network = NetworkState::None;
  // This handler is added when the service is ready but offline, so the network is all it waits
  // for. Once the network is back, the token must come within one retry interval.
  sim.OnTokenReceived([&](const std::string& t) { late.push_back(t); });
  world.Advance(5);
  EXPECT_TRUE(late.empty());
  world.network = NetworkState::Wifi;
  world.Advance(SimAnalytics::kTokenRetry + 0.05);
  EXPECT_EQ(late, (std::vector<std::string>{"sim-token"}));
  world.Advance(10);
  // Ten more seconds bring no repeats: one token for each of the two handlers.
  EXPECT_EQ(early.size() + late.size(), 2u);
}

TEST(SimAnalyticsTest, NoTokenWhenTheServiceIsUnavailable) {
  SimWorld world;
  Profile::Analytics profile = Online();
  profile.dependenciesAvailable = false;
  SimAnalytics sim(world.context(), profile);
  int tokens = 0;
  sim.OnTokenReceived([&](const std::string&) { ++tokens; });
  // The check does complete here, but with an unavailable result, and that must not release the
  // token.
  sim.CheckDependencies(nullptr);
  world.Advance(10);
  EXPECT_EQ(tokens, 0);
}

TEST(SimAnalyticsTest, OtherThreadCallbacksMayCallBackIntoTheService) {
  SimWorld world(/*otherThread=*/true);
  SimAnalytics sim(world.context(), Online());
  std::atomic<int> offMain = 0;
  std::atomic<bool> activated = false;
  std::atomic<int64_t> readOnWorker = -1;
  // The facade's chain, run entirely from the worker: check, defaults,
  // fetch, activate, read.
  sim.CheckDependencies([&](DependencyStatus) {
    offMain += !world.onMain();
    sim.SetDefaults({{"SDK_adTimerInter", int64_t{0}}}, [&] {
      offMain += !world.onMain();
      sim.Fetch(43200, [&](FetchStatus) {
        offMain += !world.onMain();
        sim.Activate([&](ActivateStatus s) {
          offMain += !world.onMain();
          // The value tells failures apart: -1 means this line never ran, -2 that no integer could
          // be read, 0 that the default was still in force, and 30 that activation had taken
          // effect.
          readOnWorker = sim.GetLong("SDK_adTimerInter").value_or(-2);
          activated = s == ActivateStatus::Activated;
        });
      });
    });
  });
  for (int i = 0; i < 10; ++i) sim.OnTokenReceived([&](const std::string&) { offMain += !world.onMain(); });
  world.Advance(5);
  EXPECT_TRUE(activated);
  EXPECT_EQ(readOnWorker, 30);
  // Four callbacks in the chain, for check, defaults, fetch and activation, plus ten token
  // handlers make 14.
  EXPECT_EQ(offMain, 14);
  // The read was made on the worker, yet its record must have been written on the main thread.
  EXPECT_EQ(world.recordsOffMain, 0);
  EXPECT_EQ(world.Records("remote", "call", "get").size(), 1u);
}

}  // namespace
}  // namespace hunt
