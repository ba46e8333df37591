// The revenue total fed by the placements: real paid interstitials and
// videos of both providers cross each threshold once, in order; the
// event-tracking totals count a paid mediation ad twice, a network ad once.
// The paid records of every format on both providers carry their unit only
// masked.

#include <gtest/gtest.h>

#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "services/ads/AdmobBanners.hpp"
#include "services/ads/MaxBanners.hpp"
#include "services/ads/PlacementsFixture.hpp"

namespace hunt::test {
namespace {

class AdRevenueTest : public PlacementsTest {
 protected:
  // Shows one ad of the kind on the provider, watches it to its end.
  void WatchOne(bool network, bool video) {
    facade().areIntertitialsAdmob = facade().areRewardedAdmob = network;
    if (video) {
      auto ready = [&] {
        return network ? rv().rewardedVideoAd && rv().rewardedVideoAd->CanShowAd() : RewardedReady();
      };
      if (!ready()) rv().loadRewardedVideoAds();
      ASSERT_TRUE(RunUntil(ready));
      facade().showRewardedVideoAds("reward", [] {}, {});
    } else {
      auto ready = [&] {
        return network ? inter().AdmobInterestitialAd && inter().AdmobInterestitialAd->CanShowAd()
                       : MainUnitReady();
      };
      if (!ready()) inter().loadInterestitials();
      ASSERT_TRUE(RunUntil(ready));
      ASSERT_TRUE(facade().ShowInterestitial("level_end", {}));
    }
    ASSERT_TRUE(RunUntil([&] { return screen() != nullptr; }));
    ASSERT_TRUE(screen()->Watch());
    ASSERT_TRUE(RunUntil([&] { return screen() == nullptr; }));
    Frames(2);
  }

  // The threshold events sent, as "event/Format".
  std::vector<std::string> Crossings() {
    std::vector<std::string> out;
    for (const Json& r : Records("analytics")) {
      const std::string event = r.value("event", "");
      if (event.rfind("AdLTV_OneDay_", 0) == 0)
        out.push_back(event + "/" + r["params"][1][1].get<std::string>());
    }
    return out;
  }
};

TEST_F(AdRevenueTest, PaidAdsOfBothProvidersCrossEachThresholdOnceInOrder) {
  // Default thresholds: 0.002464, 0.003974, 0.007155, 0.01385, 0.035132 US dollars.
  Start(
      R"({"ad_network":{"formats":{"interstitial":{"revenue_micros":3000},"rewarded":{"revenue_micros":6000}}},
            "mediation":{"formats":{"interstitial":{"revenue":0.003},"rewarded":{"revenue":0.03}}}})");
  UntilFetched();
  StartProviders();
  WatchOne(true, false);   // 0.003: top 50 %
  WatchOne(false, false);  // 0.006: top 40 %
  WatchOne(true, true);    // 0.012: top 30 %
  WatchOne(false, true);   // 0.042: top 20 % and top 10 % at once
  WatchOne(true, false);   // 0.045: nothing left to cross
  EXPECT_EQ(Crossings(),
            (std::vector<std::string>{
                "AdLTV_OneDay_Top50Percent/Interestitial", "AdLTV_OneDay_Top40Percent/Interestitial",
                "AdLTV_OneDay_Top30Percent/RewardedVideo", "AdLTV_OneDay_Top20Percent/RewardedVideo",
                "AdLTV_OneDay_Top10Percent/RewardedVideo"}));
  EXPECT_NEAR(PlayerPrefs::GetFloat("userLevelLTV", 0), 0.045, 1e-6);
  EXPECT_EQ(Events("AdPaid").size(), 5u);
}

// In the main menu (or the gameplay scene) a paid mediation interstitial or
// video counts twice in the event-tracking totals, through the copied paid
// record and through its paid context; a network one once.
TEST_F(AdRevenueTest, APaidMediationAdCountsTwiceInTheEventTrackingTotalsANetworkAdOnce) {
  Start();
  UntilFetched();
  StartProviders();
  SceneManager::LoadScene("MainMenu");
  Frames(1);
  ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  ByteBrewHelper& helper = *ByteBrewHelper::Instance();
  const struct {
    bool network, video;
    int counted;
  } cases[] = {{false, false, 2}, {false, true, 2}, {true, false, 1}, {true, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.network ? "network " : "mediation ") + (c.video ? "video" : "interstitial"));
    int& total = c.video ? helper.totalRewardedVideoAds : helper.totalInterestitialAds;
    const int before = total;
    WatchOne(c.network, c.video);
    EXPECT_EQ(total - before, c.counted);
  }
}

// The analytics, event-tracking and attribution records of a paid ad carry
// the ad information's unit: masked, as every other record shows a unit.
TEST_F(AdRevenueTest, PaidRecordsOfEveryFormatOnBothProvidersShowTheirUnitMasked) {
  Start();
  GameObject& o = facade().gameObject();
  o.AddComponent<AdmobBanners>();
  o.AddComponent<MaxBanners>();
  facade().AdmobBannerID = "net-banner-unit";
  facade().AdmobBigBannerID = "net-mrec-unit";
  facade().ApplovinBannerUnitID = "med-banner-unit";
  facade().ApplovinBigBannerUnitID = "med-mrec-unit";
  UntilFetched();
  analytics().logBannerAdData = true;
  StartProviders();
  for (const bool network : {true, false}) {
    WatchOne(network, false);
    WatchOne(network, true);
    facade().isBannerAdmob = network;
    facade().ShowBanner("banner", AdSize::Banner(), NetworkBannerPosition::Top,
                        MediationBannerPosition::TopCenter, false, false);
    facade().showBigBanner("mrec", NetworkBannerPosition::Bottom, MediationBannerPosition::BottomCenter);
    engine().RunSeconds(2);
  }
  ASSERT_TRUE(RunUntil([&] { return SecondUnitReady(); }));
  ASSERT_TRUE(facade().ShowInterestitial_WO_GB("second", {}));
  ASSERT_TRUE(RunUntil([&] { return screen() != nullptr; }));
  ASSERT_TRUE(screen()->Watch());
  engine().RunSeconds(2);

  EXPECT_EQ(Events("AdPaid").size(), 9u);  // four formats on the network, five units on the mediation
  const std::vector<std::string> mediationUnits = {"main-inter-unit", "second-inter-unit", "rewarded-unit",
                                                   "med-banner-unit", "med-mrec-unit"};
  for (const std::string unit :
       {"net-inter-unit", "net-rewarded-unit", "net-banner-unit", "net-mrec-unit", "main-inter-unit",
        "second-inter-unit", "rewarded-unit", "med-banner-unit", "med-mrec-unit"}) {
    for (const Json& r : engine().transcript().records())
      EXPECT_EQ(DumpJson(r).find(unit), std::string::npos) << unit << " in " << DumpJson(r);
  }
  // The mediation's ad information did reach the records, masked.
  for (const std::string& unit : mediationUnits) {
    int named = 0;
    for (const std::string kind : {"analytics", "tracking", "attribution"})
      for (const Json& r : Records(kind)) named += DumpJson(r).find(MaskedId(unit)) != std::string::npos;
    EXPECT_GE(named, 3) << unit;
  }
}

}  // namespace
}  // namespace hunt::test
