// The two app-open components, AdmobOpenAds (network provider) and
// MaxOpenAds (mediation provider), where a scenario script cannot reach or
// cannot see exactly: the frame of the menu release, the interstitial clock,
// an interstitial's close before a return, the banners around an ad, and the
// differences between the two components.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/device/Device.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "services/FacadeFixture.hpp"
#include "services/ads/AdmobBanners.hpp"
#include "services/ads/AdmobOpenAds.hpp"
#include "services/ads/MaxBanners.hpp"
#include "services/ads/MaxOpenAds.hpp"
#include "services/facade/OutsideServices.hpp"

namespace hunt::test {
namespace {

// Which component the remote configuration selects.
struct OpenAdsProvider {
  const char* name;
  bool admob;       // "SDKisOpenAdsAdmob"
  const char* sim;  // the provider field of its `ad` records
};
void PrintTo(const OpenAdsProvider& p, std::ostream* os) { *os << p.name; }
const OpenAdsProvider kNetwork{"Network", true, "network"};
const OpenAdsProvider kMediation{"Mediation", false, "mediation"};

class OpenAdsTest : public FacadeTest, public ::testing::WithParamInterface<OpenAdsProvider> {
 protected:
  // The start-up scene of the fixture with the app-open and banner
  // components beside the facade and the backdrop under it; the start-up
  // screen's provider start follows on the next frame. `world` is merged
  // into a profile that selects the provider and keeps the in-app update
  // (and the app-open pause it brings) out of the way.
  void LaunchWith(const std::string& world = "{}") {
    Json profile = ParseJson(world, "world");
    profile["analytics"]["remote_values"]["SDKisOpenAdsAdmob"] = GetParam().admob;
    profile["store"]["update"] = "error";
    Launch(DumpJson(profile));
    GameObject& object = facade().gameObject();
    object.AddComponent<AdmobBanners>();
    object.AddComponent<MaxBanners>();
    object.AddComponent<AdmobOpenAds>();
    object.AddComponent<MaxOpenAds>();
    GameObject* backdrop = GameObject::Create("OpenAdBG", &object.transform());
    backdrop->SetActive(false);
    facade().OpenAdBG = backdrop;
    Frames(1);
    facade().initZentavo(NetworkBannerPosition::TopRight, MediationBannerPosition::TopRight, false);
  }

  bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
    for (int frame = 0; frame < seconds * 60 && !done(); ++frame) Frames(1);
    return done();
  }
  bool RunUntilLog(const std::string& line, double seconds = 20) {
    return RunUntil([&] { return CountLog(line) > 0; }, seconds);
  }
  // The frame of the first log line with this text; -1 when none.
  int FrameOfLog(std::string_view line) {
    for (const Json& r : Records("log"))
      if (r["msg"] == line) return r["f"].get<int>();
    return -1;
  }
  // App-open records of the selected provider: calls (`event` empty) or events.
  int CountAppOpen(std::string_view call, std::string_view event = {}) {
    int n = 0;
    for (const Json& r : Records("ad")) {
      if (r["provider"] != GetParam().sim || r.value("format", "") != "app_open" || r["call"] != call)
        continue;
      n += event.empty() || r.value("event", "") == event;
    }
    return n;
  }
  bool OnScreen() { return engine().System<OutsideWorld>().fullScreenAdOnScreen() != nullptr; }
  // The player closes the ad on screen; runs until the component heard of it.
  void CloseAd() {
    FullScreenAdControl* ad = engine().System<OutsideWorld>().fullScreenAdOnScreen();
    ASSERT_NE(ad, nullptr);
    const int closed = CountLog("Zentavo: Closed app open ad");
    ad->Close();
    ASSERT_TRUE(RunUntil([&] { return CountLog("Zentavo: Closed app open ad") > closed; }));
  }
  double SecondsSinceLastAd() { return (DateTime::UtcNow() - facade().lastAdShownTime).TotalSeconds(); }
};

std::string ProviderCaseName(const ::testing::TestParamInfo<OpenAdsProvider>& info) {
  return info.param.name;
}

// Both providers take their app-open ads 1.5 s to load, after a 0.5 s start.
constexpr const char* kLateLoad =
    R"({"ad_network": {"formats": {"app_open": {"load_latency": 1.5}}},
        "mediation": {"formats": {"app_open": {"load_latency": 1.5}}}})";

TEST_P(OpenAdsTest, AnAdLoadedWithinTheWaitReleasesTheMenuInTheFrameItsShowIsAskedFor) {
  LaunchWith(kLateLoad);
  ASSERT_TRUE(RunUntilLog("Zentavo: Calling StartOpenAdLogic " +
                          std::string(GetParam().admob ? "True" : "False") + ": Call from Default"));
  const DateTime released = DateTime::UtcNow();
  ASSERT_TRUE(RunUntil([&] { return CountAppOpen("event", "loaded") > 0; }));
  EXPECT_NEAR((DateTime::UtcNow() - released).TotalSeconds(), 2, 0.02);
  const DateTime loaded = DateTime::UtcNow();
  Frames(1);
  const int show = FrameOfLog("Zentavo: Open Ad Show call Started.");
  ASSERT_GE(show, 0);
  EXPECT_EQ(FrameOfLog("Zentavo: Call sent to Show MainMenu"), show);

  engine().RunSeconds(10);  // past the 7 s maximum wait
  const std::vector<Json> sent = Events("SDKStartTime");
  ASSERT_EQ(sent.size(), 1u);
  const int expected = static_cast<int>((facade().SDKStartTime - loaded).TotalSeconds());
  EXPECT_LT(expected, 0);
  EXPECT_EQ(sent[0]["params"][0], Json::array({"Seconds", expected}));
  EXPECT_EQ(CountLog("Zentavo: Scene Switched after Waiting for Ad. 7S"), 0);
  EXPECT_EQ(CountAppOpen("show"), 1);
}

TEST_P(OpenAdsTest, AStartUpAdsCloseCountsTheIntervalAsPassedAResumedOnesStartsIt) {
  LaunchWith(R"({"analytics": {"remote_values": {"SDK_adTimerInter": 60, "SDKMultipleOpenAds": true}}})");
  ASSERT_TRUE(RunUntil([&] { return OnScreen(); }));
  EXPECT_TRUE(facade().OpenAdBG->activeSelf());
  CloseAd();
  EXPECT_NEAR(SecondsSinceLastAd(), 60, 1e-3);
  Frames(1);
  EXPECT_FALSE(facade().OpenAdBG->activeSelf());

  // Reloaded 1 s after the close; a return long after shows it "OnResume".
  engine().RunSeconds(3);
  Device::Background(61);
  ASSERT_TRUE(RunUntil([&] { return OnScreen(); }, 2));
  EXPECT_EQ(facade().Placeholder_OpenAd, "OnResume");
  CloseAd();
  EXPECT_NEAR(SecondsSinceLastAd(), 0, 1e-3);
}

TEST_P(OpenAdsTest, AReturnShowsAnAdOnlyMoreThan30SecondsAfterAnInterstitialClosed) {
  LaunchWith(R"({"analytics": {"remote_values": {"SDKMultipleOpenAds": true}}})");
  ASSERT_TRUE(RunUntil([&] { return OnScreen(); }));
  CloseAd();
  engine().RunSeconds(3);  // the next app-open ad is loaded
  ASSERT_EQ(CountAppOpen("show"), 1);

  const std::string refused = "Zentavo: Cannot Show Open Ads on State Changed.True : False : True";
  const int refusals = CountLog(refused);
  facade().lastAdShownTime = DateTime::UtcNow();  // as an interstitial's close sets it
  Device::Background(20);
  engine().RunSeconds(1);
  EXPECT_EQ(CountLog(refused), refusals + 1);
  EXPECT_EQ(CountAppOpen("show"), 1);

  Device::Background(10);  // 31 s since the interstitial closed
  engine().RunSeconds(1);
  EXPECT_EQ(CountLog("Zentavo: Showing OpenAd on State Changed."), 1);
  EXPECT_EQ(CountAppOpen("show"), 2);
}

TEST_P(OpenAdsTest, AnAdLoadedMoreThanFourHoursAgoIsNotShownAndANewOneIsAskedFor) {
  LaunchWith(R"({"analytics": {"remote_values": {"SDKMultipleOpenAds": true}}})");
  ASSERT_TRUE(RunUntil([&] { return OnScreen(); }));
  CloseAd();
  engine().RunSeconds(3);
  const int loads = CountAppOpen("load");

  Device::Background(4 * 3600);
  engine().RunSeconds(1);
  EXPECT_EQ(CountLog("Zentavo: Showing OpenAd on State Changed."), 1);
  EXPECT_EQ(CountLog("Zentavo: Open Ad is not Available at the moment."), 1);
  EXPECT_EQ(CountAppOpen("load"), loads + 1);
  EXPECT_EQ(CountAppOpen("show"), 1);
}

// Banners on screen when the start-up ad is asked for are hidden for it and
// shown again, each with its placement, when it closes or fails to show.
class OpenAdsBannerTest : public OpenAdsTest {
 protected:
  void Run(bool showFails) {
    LaunchWith(showFails ? R"({"ad_network": {"formats": {"app_open": {"show_fails": true}}},
                               "mediation": {"formats": {"app_open": {"show_fails": true}}}})"
                         : "{}");
    Zentavo& z = facade();
    z.bannerBeingShown = z.BigbannerBeingShown = true;
    z.Placeholder_Banner = "menu_banner";
    z.Placeholder_BigBanner = "menu_mrec";
    ASSERT_TRUE(RunUntilLog("Zentavo: Open Ad Show call Started."));
    EXPECT_TRUE(z.OpenAdCheck_BannerBeingShown);
    EXPECT_TRUE(z.OpenAdCheck_BigBannerBeingShown);
    z.Place_Holder_For_ByteBrew = "unchanged";
    if (showFails) {
      ASSERT_TRUE(RunUntil([&] {
        for (const std::string& line : LogLines())
          if (line.starts_with("Zentavo: Failed to present the ad (reason: {0}) The ad failed")) return true;
        return false;
      }));
    } else {
      ASSERT_TRUE(RunUntil([&] { return OnScreen(); }, 2));
      EXPECT_TRUE(z.OpenAdCheck_BannerBeingShown);  // still hidden while the ad is on screen
      CloseAd();
    }
    EXPECT_FALSE(z.OpenAdCheck_BannerBeingShown);
    EXPECT_FALSE(z.OpenAdCheck_BigBannerBeingShown);
    EXPECT_EQ(z.Placeholder_Banner, "menu_banner");
    EXPECT_EQ(z.Place_Holder_For_ByteBrew, "menu_mrec");  // the medium rectangle's call came last
    Frames(1);
    EXPECT_FALSE(z.OpenAdBG->activeSelf());
  }
};

TEST_P(OpenAdsBannerTest, BannersHiddenForTheAdComeBackWhenItCloses) { Run(/*showFails=*/false); }
TEST_P(OpenAdsBannerTest, BannersHiddenForTheAdComeBackWhenItFailsToShow) { Run(/*showFails=*/true); }

// A failed start-up load releases the menu at once on both; only the
// mediation component also lets the first interstitial show at once.
TEST_P(OpenAdsTest, AFailedStartUpLoadReleasesTheMenuAndOnMediationSetsTheClockBack) {
  LaunchWith(R"({"analytics": {"remote_values": {"SDK_adTimerInter": 60}},
                 "ad_network": {"formats": {"app_open": {"fill": 0}}},
                 "mediation": {"formats": {"app_open": {"fill": 0}}}})");
  ASSERT_TRUE(RunUntilLog("Zentavo: Call sent to load OpenAds."));
  facade().lastAdShownTime = DateTime::UtcNow();  // as if an interstitial had just closed
  ASSERT_TRUE(RunUntil([&] { return CountAppOpen("event", "load_failed") > 0; }));
  Frames(1);
  EXPECT_EQ(CountLog("Zentavo: Call sent to Show MainMenu"), 1);
  EXPECT_EQ(Events("SDKStartTime").size(), 1u);
  const bool mediation = !GetParam().admob;
  EXPECT_EQ(CountLog("Zentavo: Setting LAST at onOpenAdFailed"), mediation ? 1 : 0);
  EXPECT_NEAR(SecondsSinceLastAd(), mediation ? 60 : 1, 0.05);
  EXPECT_EQ(facade().canShowInterBecauseOfTimeCheck(), mediation);
}

// App-open ads switched off remotely while the start-up ad loads: the
// mediation component still shows it, the network component does not.
TEST_P(OpenAdsTest, AStartUpAdArrivingAfterOpenAdsWereSwitchedOffShowsOnlyOnMediation) {
  LaunchWith();
  ASSERT_TRUE(RunUntilLog("Zentavo: Call sent to load OpenAds."));
  facade().EnableOpenAds = false;
  ASSERT_TRUE(RunUntil([&] { return CountAppOpen("event", "loaded") > 0; }));
  Frames(1);
  const bool mediation = !GetParam().admob;
  EXPECT_EQ(CountLog("Zentavo: Open Ad Show call Started."), mediation ? 1 : 0);
  EXPECT_EQ(CountLog("Zentavo: Call sent to Show MainMenu"), mediation ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(BothProviders, OpenAdsTest, ::testing::Values(kNetwork, kMediation),
                         ProviderCaseName);
INSTANTIATE_TEST_SUITE_P(BothProviders, OpenAdsBannerTest, ::testing::Values(kNetwork, kMediation),
                         ProviderCaseName);

class MaxOpenAdsTest : public OpenAdsTest {};

// Another component's handler on the mediation start event keeps working,
// and the component's own completion runs once.
TEST_P(MaxOpenAdsTest, SubscribingToTheStartEventKeepsEarlierSubscribers) {
  LaunchWith();
  int earlier = 0;
  outside::MediationSdk().OnSdkInitializedEvent = [&earlier](const MediationConfiguration&) { ++earlier; };
  ASSERT_TRUE(RunUntilLog("Zentavo: Max SDK Initted."));
  engine().RunSeconds(2);
  EXPECT_EQ(earlier, 1);
  EXPECT_EQ(CountLog("Zentavo: Max SDK Initted."), 1);
}

INSTANTIATE_TEST_SUITE_P(Mediation, MaxOpenAdsTest, ::testing::Values(kMediation), ProviderCaseName);

TEST(MaxOpenAdsGetAdType, MapsFormatStrings) {
  const struct {
    const char* format;
    TrackingAdType type;
  } cases[] = {{"INTER", TrackingAdType::Interstitial},
               {"REWARDED", TrackingAdType::Reward},
               {"BANNER", TrackingAdType::Banner},
               {"APPOPEN", TrackingAdType::Banner},
               {"", TrackingAdType::Banner},
               {"inter", TrackingAdType::Banner}};
  for (const auto& c : cases) EXPECT_EQ(MaxOpenAds::GetAdType(c.format), c.type) << c.format;
}

}  // namespace
}  // namespace hunt::test
