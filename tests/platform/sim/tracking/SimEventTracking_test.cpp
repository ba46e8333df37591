// The simulated event-tracking service: start, the records of every event
// kind, the remote configuration's update and values, and callbacks from
// the service's own thread.

#include <gtest/gtest.h>

#include "platform/sim/SimServiceFixture.hpp"
#include "platform/sim/tracking/SimEventTracking.hpp"

namespace hunt {
namespace {

using test::SimWorld;

// The tests run a simulated tracking service against a SimWorld and judge it mostly by the records
// it leaves there. Starting takes 1 s and a configuration update 2 s with this profile, and the
// steps of time in the tests are chosen around those two numbers. An update needs a started
// service and a network, while events are recorded without either having been set up. Remote
// values replace the caller's fallback only after an update has succeeded.
Profile::Tracking Defaults() {
  Profile::Tracking p;
  p.initLatency = 1.0;
  p.updateLatency = 2.0;
  p.remoteValues = {{"Level_Data", R"({"Levels":[]})"}, {"AdBreakWait", "90"}};
  return p;
}

TEST(SimEventTrackingTest, StartsAfterTheLatencyOnceEvenOffline) {
  SimWorld world;
  world.network = NetworkState::None;
  SimEventTracking sim(world.context(), Defaults());
  sim.Initialize();
  world.Advance(0.5);
  sim.Initialize();  // asked again while starting: no second start
  // Now at 0.95 s, just short of the 1 s latency, and the next step goes to 1.05 s. Had the second
  // call restarted the wait, the service would be ready only at 1.5 s and the check after that
  // step would fail.
  world.Advance(0.45);
  EXPECT_FALSE(sim.hasInitialized());
  world.Advance(0.1);
  EXPECT_TRUE(sim.hasInitialized());
  EXPECT_EQ(world.Records("tracking", "call", "init").size(), 3u);  // two calls, one answer
  EXPECT_EQ(world.Answer("tracking", "call", "init")["result"], "ok");
}

TEST(SimEventTrackingTest, NeverStartsWhenTheProfileSaysSo) {
  SimWorld world;
  Profile::Tracking profile = Defaults();
  profile.initializes = false;
  SimEventTracking sim(world.context(), profile);
  // Each try waits 5 s, five times the latency, so a late start can't be mistaken for none.
  for (int i = 0; i < 3; ++i) {
    sim.Initialize();
    world.Advance(5);
  }
  EXPECT_FALSE(sim.hasInitialized());
  // The calls get no answer at all, not even a failure, and Answer gives null for that.
  EXPECT_TRUE(world.Answer("tracking", "call", "init").is_null());
}

TEST(SimEventTrackingTest, RecordsEveryEventKindWithItsFields) {
  SimWorld world;
  SimEventTracking sim(world.context(), Defaults());
  sim.CustomEvent("MainMenu_Banner");
  sim.CustomEvent("LevelStart", {{"LevelNo", "3"}, {"LevelType", "Career"}});
  sim.ProgressionEvent(ProgressionType::Failed, "Career", "3");
  sim.AdEvent(TrackingAdType::Reward, "Unlock_Gun");
  sim.AdEvent(TrackingAdType::Interstitial, "SimNetwork", "netint-unit-456", "game_play", 0.0125);
  const auto r = world.Records("tracking");
  ASSERT_EQ(r.size(), 5u);
  // Takes the record by value, so the original keeps its "k" field. Comparing the whole text also
  // catches extra fields and a changed order.
  auto fields = [](Json record) {
    record.erase("k");
    return DumpJson(record);
  };
  EXPECT_EQ(fields(r[0]), R"({"call":"custom","name":"MainMenu_Banner"})");
  EXPECT_EQ(fields(r[1]),
            R"({"call":"custom","name":"LevelStart","params":[["LevelNo","3"],["LevelType","Career"]]})");
  EXPECT_EQ(fields(r[2]), R"({"call":"progression","type":"Failed","environment":"Career","stage":"3"})");
  EXPECT_EQ(fields(r[3]), R"({"call":"ad","ad_type":"Reward","placement":"Unlock_Gun"})");
  EXPECT_EQ(r[4]["ad_type"], "Interstitial");
  EXPECT_EQ(r[4]["network"], "SimNetwork");
  // The ad unit is recorded in its masked form, not as it was passed in.
  EXPECT_EQ(r[4]["unit"], MaskedId("netint-unit-456"));
  EXPECT_EQ(r[4]["location"], "game_play");
  EXPECT_DOUBLE_EQ(r[4]["revenue"].get<double>(), 0.0125);
}

TEST(SimEventTrackingTest, UpdateRunsOncePerRegistrationOnlyWhenStartedAndOnline) {
  struct Case {
    const char* name;
    bool started;
    bool onlineAtRegistration;
    bool onlineWhenDue;
    const char* reason;  // null: the callback runs
  };
  for (const Case& c :
       {Case{"ok", true, true, true, nullptr}, Case{"not started", false, true, true, "not_initialized"},
        Case{"offline", true, false, true, "offline"}, Case{"lost", true, true, false, "offline"}}) {
    SCOPED_TRACE(c.name);
    SimWorld world;
    SimEventTracking sim(world.context(), Defaults());
    if (c.started) {
      sim.Initialize();
      world.Advance(1.0);
    }
    int runs = 0;
    world.network = c.onlineAtRegistration ? NetworkState::Wifi : NetworkState::None;
    // The update is due 2 s from here. The network may change at 1 s, and the checks fall at 1.95
    // s and 2.05 s. "offline" is back online by then and still fails, so the network counts at
    // registration; "lost" shows that it counts again when the update is due.
    sim.RemoteConfigsUpdated([&] { ++runs; });
    world.Advance(1.0);
    world.network = c.onlineWhenDue ? NetworkState::Wifi : NetworkState::None;
    world.Advance(0.95);
    EXPECT_EQ(runs, 0);
    world.Advance(0.1);
    EXPECT_EQ(runs, c.reason ? 0 : 1);
    const Json answer = world.Answer("remote", "call", "fetch");
    EXPECT_EQ(answer["service"], "tracking");
    EXPECT_EQ(answer["result"], c.reason ? "fail" : "ok");
    if (c.reason) {
      EXPECT_EQ(answer["reason"], c.reason);
    }
    // Long enough for several more updates: one registration gives at most one run, and a failed
    // one isn't tried again.
    world.Advance(10);
    EXPECT_EQ(runs, c.reason ? 0 : 1);
  }
}

TEST(SimEventTrackingTest, ValuesArriveWithTheFirstUpdate) {
  SimWorld world;
  SimEventTracking sim(world.context(), Defaults());
  sim.Initialize();
  world.Advance(1.0);
  // The profile has this value, but until an update has run the caller gets its own fallback.
  EXPECT_EQ(sim.RetrieveRemoteConfigValue("Level_Data", "fallback"), "fallback");
  EXPECT_EQ(world.records.back()["source"], "fallback");
  std::string seen;
  // Read inside the callback, because the values must be in place before it runs.
  sim.RemoteConfigsUpdated([&] { seen = sim.RetrieveRemoteConfigValue("Level_Data", "fallback"); });
  world.Advance(2.0);
  EXPECT_EQ(seen, R"({"Levels":[]})");
  // The last record is the read made by the callback, so the update's own answer was written
  // before the callback was called.
  const Json get = world.records.back();
  EXPECT_EQ(get["service"], "tracking");
  EXPECT_EQ(get["call"], "get");
  EXPECT_EQ(get["key"], "Level_Data");
  EXPECT_EQ(get["source"], "remote");
  // This key isn't among the remote values, so the fallback still applies after a successful
  // update.
  EXPECT_EQ(sim.RetrieveRemoteConfigValue("CustomerCount", "5"), "5");
  EXPECT_EQ(world.records.back()["source"], "fallback");
}

TEST(SimEventTrackingTest, OtherThreadUpdateCallbackMayCallBackIn) {
  SimWorld world(/*otherThread=*/true);
  SimEventTracking sim(world.context(), Defaults());
  sim.Initialize();
  world.Advance(1.0);
  std::atomic<int> runsOffMain = 0;
  std::string value;  // written on the worker while the main thread waits for the batch
  // A named std::function, so that it can register itself again. It is captured by reference and
  // must outlive the last update.
  std::function<void()> onUpdate = [&] {
    runsOffMain += !world.onMain();
    value = sim.RetrieveRemoteConfigValue("AdBreakWait", "120");
    sim.CustomEvent("Byte Brew Update");
    // The count is raised first, so runs 1 and 2 register again and run 3 doesn't. Three updates
    // of 2 s take 6 s, within the 10 s below.
    if (runsOffMain < 3) sim.RemoteConfigsUpdated(onUpdate);
  };
  sim.RemoteConfigsUpdated(onUpdate);
  world.Advance(10);
  EXPECT_EQ(runsOffMain, 3);
  EXPECT_EQ(value, "90");
  EXPECT_EQ(world.Records("tracking", "call", "custom").size(), 3u);
  // The custom events were sent from the worker, yet none of the records may be written there.
  EXPECT_EQ(world.recordsOffMain, 0);
}

}  // namespace
}  // namespace hunt
