// The simulated world's profile: defaults, every section read, and errors
// that name the key's path.

#include <gtest/gtest.h>

#include "platform/sim/Profile.hpp"

namespace hunt {
namespace {

// Parse turns JSON text into a Profile in which absent keys keep their defaults, or throws a
// ProfileError that carries the source, a path and a reason. The tests go from an empty object
// through a document with many sections to rejected input, and end with the file errors of Load.
// The path is a dotted key when a value is wrong, but line:column when the text itself cannot be
// read. "(top level)" and "(file)" are used where there is no key to name.
TEST(ProfileTest, EmptyObjectIsTheOnlineWorld) {
  const Profile p = Profile::Parse("{}");
  EXPECT_EQ(p.device.network, NetworkState::Wifi);
  EXPECT_EQ(p.device.startUtc.ToIso8601(), "2026-01-01T09:00:00.000Z");
  EXPECT_EQ(p.callbacks, Profile::Callbacks::Main);
  EXPECT_TRUE(p.analytics.dependenciesAvailable);
  EXPECT_EQ(p.analytics.fetch, Profile::Analytics::Fetch::Ok);
  EXPECT_EQ(p.adNetwork.reward, RewardTiming::AtEnd);
  // Looking up a format works even when the profile has no such section or entry; the answer is
  // then the default one.
  EXPECT_DOUBLE_EQ(p.mediation.format("rewarded").fill, 1.0);
  // The ad network counts revenue in whole millionths, so 10000 is 0.01 of the currency, while
  // mediation takes a plain decimal under "revenue". The keys are not interchangeable: "revenue"
  // under ad_network is rejected below.
  EXPECT_EQ(p.adNetwork.format("banner").revenueMicros, 10000);
  EXPECT_TRUE(p.store.reviewOk);
}

TEST(ProfileTest, ReadsEverySection) {
  const Profile p = Profile::Parse(R"({
    "device": {"platform": "android", "start_utc": "2026-03-01T12:00:00Z", "network": "carrier",
               "network_changes": [{"at": 12.5, "network": "none"}, {"at": 20, "network": "wifi"}],
               "orientation": "Portrait", "screen": [720, 1280], "fullscreen_ads_take_focus": false},
    "callbacks": "other_thread",
    "consent": {"update": "error", "form": "shown", "can_request_ads": false, "latency": 0},
    "tracking_authorization": {"status": 100},
    "analytics": {"dependencies": "unavailable", "latency": 0.1, "fetch": "never", "fetch_latency": 3,
                  "activate": "fail", "remote_values": {"SDK_adTimerInter": 30, "SDKTestMode": true,
                  "LTVjson_Android": "{}", "Ratio": 0.5}, "push_token": "t"},
    "tracking": {"initializes": false, "init_latency": 2, "update_latency": 1,
                 "remote_values": {"Level_Data": "{\"Levels\":[]}"}},
    "attribution": {"response_code": 500},
    "ad_network": {"initializes": false, "ad_seconds": 7, "reward": "after_close",
                   "formats": {"interstitial": {"fill": 0.5, "fail_first": 2, "revenue_micros": 20000,
                                                "currency": "EUR", "show_fails": true}}},
    "mediation": {"network_name": "Other", "reward": "never",
                  "formats": {"rewarded": {"revenue": 0.02, "load_latency": 0}}},
    "store": {"update": "error", "review": "error"}
  })");
  // Network, callbacks, fetch and reward timing are given values other than the defaults pinned
  // above, so a key that was silently skipped would fail here.
  EXPECT_EQ(p.device.network, NetworkState::Carrier);
  ASSERT_EQ(p.device.networkChanges.size(), 2u);
  EXPECT_DOUBLE_EQ(p.device.networkChanges[0].at, 12.5);
  EXPECT_EQ(p.device.networkChanges[0].network, NetworkState::None);
  EXPECT_EQ(p.device.screenWidth, 720);
  EXPECT_FALSE(p.device.fullscreenAdsTakeFocus);
  EXPECT_EQ(p.callbacks, Profile::Callbacks::OtherThread);
  EXPECT_EQ(p.consent.form, Profile::Consent::Form::Shown);
  EXPECT_EQ(p.trackingAuthorization.status, 100);
  EXPECT_EQ(p.analytics.fetch, Profile::Analytics::Fetch::Never);
  // std::get throws when the variant holds another type, so these lines check the type as well: 30
  // must be stored as an integer, true as a bool and 0.5 as a double.
  EXPECT_EQ(std::get<int64_t>(p.analytics.remoteValues.at("SDK_adTimerInter")), 30);
  EXPECT_EQ(std::get<bool>(p.analytics.remoteValues.at("SDKTestMode")), true);
  EXPECT_DOUBLE_EQ(std::get<double>(p.analytics.remoteValues.at("Ratio")), 0.5);
  // Tracking values are text only, so no variant is needed. The raw string literal leaves the
  // backslashes for the JSON parser, which resolves them; the JSON inside the value stays an
  // unparsed string.
  EXPECT_EQ(p.tracking.remoteValues.at("Level_Data"), "{\"Levels\":[]}");
  EXPECT_EQ(p.attribution.responseCode, 500);
  EXPECT_EQ(p.adNetwork.reward, RewardTiming::AfterClose);
  EXPECT_EQ(p.adNetwork.format("interstitial").failFirst, 2);
  EXPECT_EQ(p.adNetwork.format("interstitial").currency, "EUR");
  EXPECT_DOUBLE_EQ(p.adNetwork.format("rewarded").fill, 1.0);  // unlisted: defaults
  EXPECT_EQ(p.mediation.networkName, "Other");
  EXPECT_DOUBLE_EQ(p.mediation.format("rewarded").revenue, 0.02);
  EXPECT_EQ(p.store.update, Profile::Store::Update::Error);
}

TEST(ProfileTest, ErrorsNameTheKeyPathAndTheReason) {
  using namespace std::string_view_literals;
  struct Case {
    // A view keeps the length, which the case with a NUL byte needs. As a C string that text would
    // end after "{}" and be accepted.
    std::string_view text;
    const char* path;
    // Compared word for word, so a message reworded in the parser must be changed here too.
    const char* reason;
  };
  // Positions count from 1 and point at the offending token: in the latency case 1e999 starts at
  // column 25. For network_changes the lower bound is the time of the entry before, so 1 after 3
  // is refused with "at least 3".
  const Case cases[] = {
      {R"({"colour": 1})", "colour", "is not a profile key"},
      {R"({"device": {"network": "5g"}})", "device.network", "must be one of none, carrier, wifi"},
      {R"({"device": {"platform": "iOS"}})", "device.platform", "must be one of android, ios"},
      {R"({"device": {"network_changes": [{"at": 3, "network": "none"}, {"at": 1, "network": "wifi"}]}})",
       "device.network_changes[1].at", "must be at least 3"},
      {R"({"device": {"network_changes": [{"network": "none"}]}})", "device.network_changes[0].at",
       "is missing"},
      {R"({"device": {"screen": [0, 720]}})", "device.screen",
       "must be [width, height] in whole pixels, each at least 1"},
      {R"({"device": {"start_utc": "yesterday"}})", "device.start_utc",
       "must be an ISO 8601 UTC time such as \"2026-01-01T09:00:00Z\""},
      {R"({"callbacks": "sometimes"})", "callbacks", "must be one of main, other_thread"},
      {R"({"consent": {"latency": -1}})", "consent.latency", "must be at least 0"},
      {R"({"analytics": {"fetch_latency": "soon"}})", "analytics.fetch_latency", "must be a number"},
      {R"({"analytics": {"remote_values": {"K": [1]}}})", "analytics.remote_values.K",
       "must be true, false, a number or a string"},
      {R"({"tracking": {"remote_values": {"AdBreakWait": 120}}})", "tracking.remote_values.AdBreakWait",
       "must be a string (values are text)"},
      {R"({"ad_network": {"formats": {"interstitial": {"fill": 1.5}}}})",
       "ad_network.formats.interstitial.fill", "must be at least 0 and at most 1"},
      {R"({"ad_network": {"formats": {"popup": {}}}})", "ad_network.formats.popup", "is not a profile key"},
      {R"({"ad_network": {"formats": {"banner": {"revenue": 1}}}})", "ad_network.formats.banner.revenue",
       "is not a profile key"},
      {R"({"mediation": {"formats": {"banner": {"fail_first": 1.5}}}})",
       "mediation.formats.banner.fail_first", "must be a whole number"},
      {R"({"mediation": {"reward": true}})", "mediation.reward", "must be one of at_end, after_close, never"},
      {R"({"store": {"review": "maybe"}})", "store.review", "must be one of ok, error"},
      {R"([1, 2])", "(top level)", "must be an object"},
      {R"({"consent": {"latency": 1e999}})", "1:25", "the number 1e999 is beyond the range of a double"},
      {"{\"device\": {\"network\": \"none\",\n  \"network\": \"wifi\"}}", "2:3",
       "the key \"network\" is given twice in one object (first at 1:13)"},
      {"{}\0{\"callbacks\": \"other_thread\"}"sv, "1:3", "unexpected NUL byte after the JSON value"},
  };
  for (const Case& c : cases) {
    try {
      Profile::Parse(c.text, "p.json");
      // Reached only when Parse did not throw. ADD_FAILURE notes it and lets the loop go on,
      // whereas FAIL would leave the test and hide the remaining cases.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ProfileError& e) {
      EXPECT_EQ(e.path(), c.path) << c.text;
      EXPECT_EQ(e.reason(), c.reason) << c.text;
      EXPECT_EQ(std::string(e.what()), std::string("p.json: ") + c.path + ": " + c.reason);
    }
  }
}

TEST(ProfileTest, MalformedTextAndMissingFilesAreClearErrors) {
  try {
    Profile::Parse("{\n  \"device\": {,\n}", "bad.json");
    FAIL();
  } catch (const ProfileError& e) {
    EXPECT_EQ(e.source(), "bad.json");
    // The second line is two spaces, "device" in columns 3 to 10, a colon, a space and the brace
    // in 13, so the stray comma is at 14.
    EXPECT_EQ(e.path(), "2:14");
  }
  // A directory and a device are turned away for what they are. For /dev/zero this must happen
  // before reading to the end, because it has none.
  for (const auto& [path, reason] :
       {std::pair{"/nonexistent/profile.json", "does not exist"}, std::pair{"/tmp", "is not a regular file"},
        std::pair{"/dev/zero", "is not a regular file"}}) {
    try {
      Profile::Load(path);
      FAIL() << path;
    } catch (const ProfileError& e) {
      EXPECT_EQ(std::string(e.what()), std::string(path) + ": (file): " + reason);
    }
  }
}

}  // namespace
}  // namespace hunt
