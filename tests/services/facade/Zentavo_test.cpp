// The facade's start-up and configuration where a script cannot reach: the
// provider start called twice, logging switched off, every fetched key in
// its field, the defaults after a failed fetch, and the revenue total.

#include <gtest/gtest.h>

#include "services/FacadeFixture.hpp"

namespace hunt::test {
namespace {

// Checks the facade's own state through provider start, remote configuration, revenue totals and
// the no-network gate. Tests launch with a JSON profile that scripts the network and the fetch,
// wait for the fetch to complete, and then read facade fields, stored preferences, log lines and
// analytics records. Values that the fetch changes have to be captured before that wait, and
// revenue reports need a frame to take effect before their events can be counted.
class ZentavoTest : public FacadeTest {};

TEST_F(ZentavoTest, StartingTheProvidersTwiceStartsThemOnce) {
  Launch();
  Frames(1);
  facade().initZentavo(NetworkBannerPosition::TopRight, MediationBannerPosition::TopRight, false);
  // The second call passes other positions but must start nothing: the version line and the native
  // "create" record both stay at one.
  facade().initZentavo(NetworkBannerPosition::Top, MediationBannerPosition::TopCenter, false);
  EXPECT_TRUE(facade().initCallSent);
  EXPECT_TRUE(facade().AdsSDKInitialized);
  EXPECT_EQ(CountLog("SDK VERSION: Zentavo_3.5"), 1);
  int qualityControl = 0;
  for (const Json& r : Records("native")) qualityControl += r["method"] == "create";
  EXPECT_EQ(qualityControl, 1);
}

TEST_F(ZentavoTest, WithLogsOffOneNoticeIsWrittenAndTheVersionLineStill) {
  Launch("{}", /*enableLogs=*/false);
  Frames(1);
  facade().initZentavo(NetworkBannerPosition::TopRight, MediationBannerPosition::TopRight, false);
  UntilFetched();
  EXPECT_EQ(CountLog("Zentavo: All Logs are Disabled"), 1);
  EXPECT_EQ(CountLog("SDK VERSION: Zentavo_3.5"), 1);
  // rfind with position 0 is a prefix test. The version line begins with "SDK VERSION", so it
  // passes, while any line with the facade's own prefix other than the notice fails.
  for (const std::string& line : LogLines())
    EXPECT_TRUE(line.rfind("Zentavo: ", 0) != 0 || line == "Zentavo: All Logs are Disabled") << line;
}

TEST_F(ZentavoTest, AFetchAppliesEveryKeyStoresTheNoNetworkCheckAndMovesTheClockBack) {
  // LTVjson_Android holds a JSON document as a string inside the profile's JSON, hence its escaped
  // quotes; it is parsed separately into the LTV fields.
  Launch(R"({"analytics": {"remote_values": {
      "SDKEnableLogs": true, "SDKDoubleBannerAds": true, "SDKEnableOpenAds": false, "SDKMultipleOpenAds": true,
      "SDKTestMode": true, "SDKEnableQualityControl": false, "SDK_adTimerInter": 60, "SDKEnableInAppReview": false,
      "SDKisBannerAdaptive": false, "SDKEnableFirebaseLogs": true, "SDKmaxWaitToShowOpenAd": 9,
      "UserReviewLevelNo": 4, "SDKisBannerAdmob": true, "SDKisOpenAdsAdmob": true, "SDKEnableForceUpdate": true,
      "SDKEnableNoInternetCheck": true, "SDKSessionNumberToShowOpenAdFrom": 3, "SDKareIntertitialsAdmob": true,
      "SDKareRewardedAdmob": true, "isRVInterAdmob": true, "isBannerCollapseable": true, "LogAdRequests": false,
      "LogBannerAdData": true, "SDKEnableAdBreak": true, "SDKAdBreakTimer": 90, "byPassCutomRateUsDialog": true,
      "LTVjson_Android": "{\"ltvjson\":{\"AdLTV_OneDay_Top50Percent\":0.5}}"}}})");
  Frames(1);
  // Taken before the fetch completes, because applying the configuration moves lastAdShownTime
  // back by the fetched ad timer: with SDK_adTimerInter at 60, the start value minus the new one
  // is 60 seconds.
  const DateTime clockAtStart = facade().lastAdShownTime;
  UntilFetched();
  Zentavo& z = facade();
  EXPECT_TRUE(z.DoubleBannerAds);
  EXPECT_FALSE(z.EnableOpenAds);
  EXPECT_TRUE(z.ShowMultipleOpenAds);
  EXPECT_TRUE(z.isTestModeEnabled);
  EXPECT_FALSE(z.EnableQualityControl);
  EXPECT_EQ(z.adTimerInter, 60);
  EXPECT_FALSE(GooglePlayReviewManager::Instance()->EnableInAppReview);
  EXPECT_FALSE(z.isBannerAdaptive);
  EXPECT_FLOAT_EQ(z.maxWaitToShowOpenAd, 9);
  EXPECT_EQ(z.UserReviewLevelNo, 4);
  EXPECT_TRUE(z.isBannerAdmob && z.isOpenAdsAdmob && z.EnableForceUpdate && z.EnableNoInternetCheck);
  EXPECT_EQ(analytics().SDKSessionNumberToShowOpenAdFrom, 3);
  EXPECT_TRUE(z.areIntertitialsAdmob && z.areRewardedAdmob && z.isRVInterAdmob && z.isBannerCollapseable);
  EXPECT_FALSE(analytics().logAdRequests);
  EXPECT_TRUE(analytics().logBannerAdData);
  EXPECT_TRUE(z.EnableAdBreak);
  EXPECT_EQ(z.AdBreakTimer, 90);
  EXPECT_TRUE(z.byPassCutomRateUsDialog);
  EXPECT_EQ(z.AdmobInterID, "test-inter");  // test mode: the public test units
  // The member passes through a float; 0.5 is exact in both types, so the comparison loses
  // nothing.
  EXPECT_DOUBLE_EQ(analytics().LtvDay1Top50, static_cast<double>(0.5f));
  EXPECT_DOUBLE_EQ(analytics().LtvDay1Top10, 0);  // missing members read as 0
  EXPECT_EQ(PlayerPrefs::GetInt("EnableNoInternetCheck"), 1);
  EXPECT_NEAR((clockAtStart - z.lastAdShownTime).TotalSeconds(), 60, 0.01);
  EXPECT_EQ(CountLog("Zentavo: Calling StartOpenAdLogic True: Call from Default"), 1);
}

TEST_F(ZentavoTest, AFailedFetchAppliesTheDefaults) {
  // The profile still offers 60 for the ad timer, so reading 0 afterwards proves that a failed
  // fetch ignores the remote values and applies the defaults.
  Launch(R"({"analytics": {"fetch": "fail", "remote_values": {"SDK_adTimerInter": 60}}})");
  UntilFetched();
  Zentavo& z = facade();
  EXPECT_EQ(z.adTimerInter, 0);
  EXPECT_FLOAT_EQ(z.maxWaitToShowOpenAd, 7);
  EXPECT_EQ(z.UserReviewLevelNo, 5);
  EXPECT_FALSE(z.EnableAdBreak);
  EXPECT_EQ(z.AdBreakTimer, 60);
  EXPECT_FALSE(z.isTestModeEnabled);
  EXPECT_FALSE(z.isOpenAdsAdmob);
  EXPECT_EQ(CountLog("Zentavo: Calling StartOpenAdLogic False: Call from Default"), 1);
}

TEST_F(ZentavoTest, RevenueThresholdsAreCrossedInOrderAndOnlyOnce) {
  Launch();
  UntilFetched();
  Zentavo& z = facade();
  z.updateUserLevelLTV(0.001, "Banner");
  Frames(1);
  EXPECT_TRUE(Events("AdLTV_OneDay_Top50Percent").empty());
  // Brings the total to 0.001 + 0.019 = 0.02, which passes four thresholds in a single step; their
  // events must come in order from Top50 to Top20, with Top10 not yet reached.
  z.updateUserLevelLTV(0.019, "Interestitial");
  Frames(1);
  std::vector<std::string> crossed;
  for (const Json& r : Records("analytics")) {
    const std::string e = r.value("event", "");
    if (e.rfind("AdLTV_", 0) == 0) {
      crossed.push_back(e);
      // The first parameter carries the accumulated total, not the 0.019 just reported, and the
      // second names the ad type of the report that crossed the threshold.
      EXPECT_NEAR(r["params"][0][1].get<double>(), 0.02, 1e-9);
      EXPECT_EQ(r["params"][1][1], "Interestitial");
    }
  }
  EXPECT_EQ(crossed, (std::vector<std::string>{"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent",
                                               "AdLTV_OneDay_Top30Percent", "AdLTV_OneDay_Top20Percent"}));
  EXPECT_NEAR(PlayerPrefs::GetFloat("userLevelLTV"), 0.02f, 1e-7);
  // The total rises to 0.021, and a threshold already passed must not send its event again.
  z.updateUserLevelLTV(0.001, "Banner");  // already past those
  Frames(1);
  EXPECT_EQ(Events("AdLTV_OneDay_Top20Percent").size(), 1u);
  // Two reports within one frame keep only the later amount.
  z.updateUserLevelLTV(0.5, "Banner");
  // Replaces the 0.5 before a frame has taken it up, so the total becomes 0.022 and not 0.522, and
  // Top10 stays uncrossed.
  z.updateUserLevelLTV(0.001, "Banner");
  Frames(1);
  EXPECT_TRUE(Events("AdLTV_OneDay_Top10Percent").empty());
}

TEST_F(ZentavoTest, TheNoNetworkGateOpensItsDialogOnlyWhenTheCheckIsOn) {
  Launch(R"({"device": {"network": "none"}})");
  UntilFetched();  // the fetch fails offline; its completion asks the gate once
  Zentavo& z = facade();
  EXPECT_EQ(Events("NoInternetConnection").size(), 1u);
  EXPECT_TRUE(z.isInternetAvailable());  // check off: callers go on
  // Only the flag changes between the two calls while the network stays off, so the different
  // answers come from the check alone.
  z.EnableNoInternetCheck = true;
  EXPECT_FALSE(z.isInternetAvailable());
  EXPECT_TRUE(z.NoInternetDialog->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  Frames(1);
  // The gate has been asked three times by now: once by the fetch's completion and twice here.
  EXPECT_EQ(Events("NoInternetConnection").size(), 1u);  // once per run
  // Closing the dialog must also restore the time scale from 0.1 to 1, or the game would go on
  // running slowed down.
  z.disableNoInternetDialog();
  EXPECT_FALSE(z.NoInternetDialog->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace hunt::test
