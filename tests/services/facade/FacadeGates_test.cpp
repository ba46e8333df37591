// The facade's gates in front of the placements: offline with the no-network
// check on, rewarded requests toast and every request is dropped; before the
// providers start, full-screen requests and the medium rectangle end the
// application while a banner waits; a return to the game before the providers
// start asks for nothing.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/device/Device.hpp"
#include "services/ads/AdmobBanners.hpp"
#include "services/ads/MaxBanners.hpp"
#include "services/ads/PlacementsFixture.hpp"

namespace hunt::test {
namespace {

// Drives the facade offline, before its providers start, and on a return from the background, and
// reads the outcome from records, log lines and engine state. The fixture adds the banner
// components and unit IDs and collects toast texts; tables of requests or returns then pass
// through one test body each. Order carries the meaning: calling StartProviders or leaving it out
// decides which gate a request meets, and a mark taken just before a request limits the ad records
// to what that request caused.
class FacadeGatesTest : public PlacementsTest {
 protected:
  // Leaves the providers unstarted, so each test chooses whether to call StartProviders
  // afterwards. The components and unit IDs are in place before the wait for the fetch, so
  // whatever runs during that wait already finds them.
  void StartWithBanners(const std::string& profile = "{}") {
    Start(profile);
    GameObject& o = facade().gameObject();
    o.AddComponent<AdmobBanners>();
    o.AddComponent<MaxBanners>();
    facade().ApplovinBannerUnitID = "med-banner-unit";
    facade().ApplovinBigBannerUnitID = "med-mrec-unit";
    UntilFetched();
  }
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (const Json& r : Records("toast")) out.push_back(r["msg"]);
    return out;
  }
};

struct Request {
  const char* name;
  std::function<void(Zentavo&)> ask;
  const char* toast;  // "" for none
};

// The two rewarded texts differ only in the capitals of "Internet Connection", so the exact
// comparison also tells which rewarded entry point raised the toast. The expectations inside the
// lambdas check the refusal that the full-screen calls return.
const std::vector<Request>& Requests() {
  static const std::vector<Request> kRequests = {
      {"Interstitial", [](Zentavo& z) { EXPECT_FALSE(z.ShowInterestitial("Gameplay", {})); }, ""},
      {"SecondInterstitialUnit", [](Zentavo& z) { EXPECT_FALSE(z.ShowInterestitial_WO_GB("Next", {})); }, ""},
      {"RewardedVideo", [](Zentavo& z) { z.showRewardedVideoAds("Gameplay_Reward", {}, {}); },
       "Rewarded Videos are Not Available. Check your Internet Connection."},
      {"RewardedInterstitial", [](Zentavo& z) { z.showRVInter("Gameplay_Reward", {}, {}); },
       "Rewarded Videos are Not Available. Check your internet connection."},
      {"Banner",
       [](Zentavo& z) {
         z.ShowBanner("Gameplay_Banner", AdSize::Banner(), NetworkBannerPosition::TopRight,
                      MediationBannerPosition::TopRight, true, false);
       },
       ""},
  };
  return kRequests;
}

TEST_F(FacadeGatesTest, OfflineWithTheCheckOnEveryRequestIsDroppedAndRewardedOnesToast) {
  StartWithBanners(R"({"device": {"network": "none"}})");
  StartProviders();
  facade().EnableNoInternetCheck = true;  // as a fetched configuration would set it
  Frames(1);
  for (const Request& r : Requests()) {
    SCOPED_TRACE(r.name);
    // Closed again on each pass, because the previous request left it open and the check below
    // would then hold even if this request never opened it.
    facade().NoInternetDialog->SetActive(false);
    const size_t mark = Mark();
    const size_t toasts = Toasts().size();
    r.ask(facade());
    EXPECT_TRUE(facade().NoInternetDialog->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    // A non-empty text means exactly one new toast, which must be the last one; an empty text
    // means the count stays as it was.
    if (*r.toast) {
      ASSERT_EQ(Toasts().size(), toasts + 1);
      EXPECT_EQ(Toasts().back(), r.toast);
    } else {
      EXPECT_EQ(Toasts().size(), toasts);
    }
    // Nothing reaches a provider.
    for (const char* call : {"show", "create", "load"}) {
      EXPECT_TRUE(AdRecords("mediation", call, {}, {}, mark).empty()) << call;
      EXPECT_TRUE(AdRecords("network", call, {}, {}, mark).empty()) << call;
    }
  }
  // Five requests met the closed gate, yet the event appears once, since it is reported once per
  // run and not once per request.
  EXPECT_EQ(Events("NoInternetConnection").size(), 1u);
}

struct EarlyRequest {
  const char* name;
  std::function<void(Zentavo&)> ask;
  // Selects between two exclusive outcomes: true expects a quit with one error line and no waiting
  // banner, false expects no quit, no error line and bannerCalledBeforeInit set.
  bool quits;
  // GoogleTest finds this through argument-dependent lookup and prints the case name in failure
  // messages instead of the raw bytes of the struct.
  friend void PrintTo(const EarlyRequest& r, std::ostream* os) { *os << r.name; }
};

class StartUpGuardTest : public FacadeGatesTest, public ::testing::WithParamInterface<EarlyRequest> {};

TEST_P(StartUpGuardTest, BeforeTheProvidersStartTheMediumRectangleEndsTheApplicationAndABannerWaits) {
  const EarlyRequest& r = GetParam();
  // StartProviders is deliberately not called here; with it the requests would no longer arrive
  // early.
  StartWithBanners();
  r.ask(facade());
  EXPECT_EQ(engine().quitRequested(), r.quits);
  EXPECT_EQ(CountLog("Zentavo: !!!!SDK is not Initialized. Make sure you have called init funtion.!!!"),
            r.quits ? 1 : 0);
  EXPECT_EQ(facade().bannerCalledBeforeInit, !r.quits);
  EXPECT_TRUE(AdRecords("mediation", "create").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StartUpGuardTest,
    ::testing::Values(EarlyRequest{"MediumRectangle",
                                   [](Zentavo& z) {
                                     z.showBigBanner("LevelFailScreen", NetworkBannerPosition::BottomLeft,
                                                     MediationBannerPosition::BottomLeft);
                                   },
                                   true},
                      EarlyRequest{"Interstitial", [](Zentavo& z) { z.ShowInterestitial("Gameplay", {}); },
                                   true},
                      EarlyRequest{"Banner",
                                   [](Zentavo& z) {
                                     z.ShowBanner("MainMenu_Banner", AdSize::Banner(),
                                                  NetworkBannerPosition::Top,
                                                  MediationBannerPosition::TopCenter, true, false);
                                   },
                                   false}),
    [](const auto& each) { return std::string(each.param.name); });

struct Return {
  const char* name;
  bool providersStarted;
  bool focusLostAgain;  // before the next frame
  int asked;
  friend void PrintTo(const Return& r, std::ostream* os) { *os << r.name; }
};

class ReturnTest : public FacadeGatesTest, public ::testing::WithParamInterface<Return> {};

TEST_P(ReturnTest, AReturnToTheGameAsksForAnAppOpenAdOnlyOnceTheProvidersStarted) {
  const Return& r = GetParam();
  Start();
  UntilFetched();
  if (r.providersStarted) StartProviders();
  Frames(1);
  Device::Background(40);
  EXPECT_EQ(CountLog("Zentavo: The App is No Longer in Bckground"), 1);
  // The return is logged at once, but the ad is asked for only as frames run. Losing focus in
  // between therefore drops the request: LeftAgainAtOnce expects 0 where AfterTheStart expects 1.
  if (r.focusLostAgain) Device::SetFocus(false);
  Frames(2);
  EXPECT_EQ(CountLog("Zentavo: Show OpenAds on State Changed."), r.asked);
  // Rules out the temporary suspension as the reason for a case that asks 0 times.
  EXPECT_EQ(CountLog("Zentavo: Cannot Show Open Ads because they are Temporarily Disabled."), 0);
}

INSTANTIATE_TEST_SUITE_P(Returns, ReturnTest,
                         ::testing::Values(Return{"BeforeTheStart", false, false, 0},
                                           Return{"AfterTheStart", true, false, 1},
                                           Return{"LeftAgainAtOnce", true, true, 0}),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace hunt::test
