// The analytics gates and their messages, the event-tracking copies, the ad
// records' parameters in order for both providers, the paid mediation
// context ("level_ID"), the level data from the secondary configuration, and
// the store review prepared once and used once.

#include <gtest/gtest.h>

#include "platform/engine/core/SceneManager.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "services/FacadeFixture.hpp"

namespace hunt::test {
namespace {

using AdStatus = FirebaseManager::AdStatus;
using AdFormats = FirebaseManager::AdFormats;
using LevelStatus = FirebaseManager::LevelStatus;
using LevelType = FirebaseManager::LevelType;
using LevelFailReason = FirebaseManager::LevelFailReason;

class AnalyticsTest : public FacadeTest {
 protected:
  // Parameters of a record as "name=value" texts, in order.
  static std::vector<std::string> Params(const Json& record) {
    std::vector<std::string> out;
    for (const Json& p : record["params"]) {
      const Json& v = p[1];
      out.push_back(p[0].get<std::string>() + "=" +
                    (v.is_string() ? v.get<std::string>()
                     : v.is_null() ? "(none)"
                                   : DumpJson(v)));
    }
    return out;
  }
  std::vector<Json> Tracking(std::string_view call) {
    std::vector<Json> out;
    for (const Json& r : Records("tracking"))
      if (r["call"] == call) out.push_back(r);
    return out;
  }
  MediationAdInfo Info() {
    MediationAdInfo info;
    info.adUnitIdentifier = "unit-7";
    info.adFormat = "INTER";
    info.networkName = "SimNetwork";
    info.revenue = 0.25;
    return info;
  }
};

TEST_F(AnalyticsTest, GatesDropRecordsWithTheirMessagesButCopyToEventTracking) {
  Launch();
  Frames(1);
  FirebaseManager& a = analytics();
  // Not ready yet: dropped, but the level context moves and the copy is made.
  a.logEvent("Early");
  a.logLevelProgression(LevelStatus::LevelStart, LevelType::Classic, 3, LevelFailReason::NotApplicable);
  EXPECT_EQ(CountLog("Zentavo: Firebase is not Ready to use for Analytics."), 1);
  EXPECT_EQ(CountLog("Zentavo: Firebase has issues cannot log Event."), 1);
  EXPECT_EQ(a.currentLevelNumber, 3);
  EXPECT_TRUE(Events("Early").empty());
  EXPECT_TRUE(Events("LevelStart").empty());
  EXPECT_EQ(ByteBrewHelper::Instance()->currentLevelNumber, 3);

  UntilFetched();
  a.logLevelProgression(LevelStatus::LevelComplete, LevelType::Classic, 3, LevelFailReason::NotApplicable);
  ASSERT_EQ(Events("LevelComplete").size(), 1u);
  EXPECT_EQ(Params(Events("LevelComplete")[0]),
            (std::vector<std::string>{"LevelType=Classic", "LevelNo=3", "LevelFailReason=NotApplicable"}));
  ASSERT_FALSE(Tracking("progression").empty());
  EXPECT_EQ(Tracking("progression").back()["type"], "Completed");

  // The switch off: nothing sent, nothing copied; the level context still moves.
  facade().enableFirebaseLogs = false;
  const size_t trackingBefore = Records("tracking").size();
  a.logLevelProgression(LevelStatus::LevelFailed, LevelType::Classic, 4, LevelFailReason::OutOfTime);
  a.logMaxAdData(AdStatus::AdPaid, AdFormats::Interestitial, "Gameplay", nullptr);
  EXPECT_TRUE(Events("LevelFailed").empty());
  EXPECT_EQ(Records("tracking").size(), trackingBefore);
  EXPECT_EQ(a.currentLevelNumber, 4);
  EXPECT_EQ(CountLog("Zentavo: Firebase Custom Logs are Disabled. No Custom event will be logged."), 2);
}

TEST_F(AnalyticsTest, AdRecordsCarryTheirTenParametersInOrder) {
  Launch();
  UntilFetched();
  FirebaseManager& a = analytics();
  a.logLevelProgression(LevelStatus::LevelStart, LevelType::Classic, 2, LevelFailReason::NotApplicable);
  const MediationAdInfo info = Info();
  a.logMaxAdData(AdStatus::AdRequest, AdFormats::Interestitial, "", nullptr);
  a.logMaxAdData(AdStatus::AdPaid, AdFormats::Interestitial, "Gameplay", &info);
  const AdValue paid{25000, "EUR"};
  a.logAdmobData(AdStatus::AdPaid, AdFormats::RewardedVideo, "Gameplay_Reward", &paid);
  a.logAdmobData(AdStatus::AdRequest, AdFormats::Banner, std::nullopt, nullptr);

  EXPECT_EQ(Params(Events("AdRequest").at(0)),
            (std::vector<std::string>{"Placeholder=N.A", "LevelNo=2", "AdSource=N.A", "AdPlatform=Max",
                                      "AdUnitName=N.A", "Currency=USD", "value=N.A", "LevelNo=2",
                                      "LevelType=Classic", "AdFormat=Interestitial"}));
  EXPECT_EQ(Params(Events("AdPaid").at(0)),
            (std::vector<std::string>{"Placeholder=Gameplay", "LevelNo=2", "AdSource=SimNetwork",
                                      "AdPlatform=Max", "AdUnitName=unit-7", "Currency=USD", "value=0.25",
                                      "LevelNo=2", "LevelType=Classic", "AdFormat=Interestitial"}));
  EXPECT_EQ(Params(Events("AdPaid").at(1)),
            (std::vector<std::string>{"Placeholder=Gameplay_Reward", "LevelNo=2", "AdSource=N.A",
                                      "AdPlatform=Admob", "AdUnitName=N.A", "Currency=EUR",
                                      "value=0.02500000037252903", "LevelNo=2", "LevelType=Classic",
                                      "AdFormat=RewardedVideo"}));
  // A network request record names no placement; a network banner is always sent.
  EXPECT_EQ(Params(Events("AdRequest").at(1))[0], "Placeholder=(none)");
  EXPECT_EQ(Params(Events("AdRequest").at(1))[9], "AdFormat=Banner");
  // Paid amounts go to the revenue total on the next frame; two in one frame
  // keep only the later.
  Frames(1);
  EXPECT_DOUBLE_EQ(facade().userLevelLTV, static_cast<double>(0.025f));
}

TEST_F(AnalyticsTest, MediationFiltersForRequestsAndBannersStillCopyToEventTracking) {
  Launch();
  UntilFetched();
  FirebaseManager& a = analytics();
  a.logAdRequests = false;
  a.logMaxAdData(AdStatus::AdRequest, AdFormats::Interestitial, "", nullptr);
  const MediationAdInfo info = Info();
  a.logMaxAdData(AdStatus::AdClick, AdFormats::Banner, "MainMenu_Banner", &info);
  a.logMaxAdData(AdStatus::AdClick, AdFormats::MedRect, "MainMenu_Banner", &info);
  EXPECT_TRUE(Events("AdRequest").empty());
  ASSERT_EQ(Events("AdClick").size(), 1u);  // the medium rectangle is not filtered
  EXPECT_EQ(CountLog("Zentavo: Not logging ADREQUESTS to FB"), 1);
  EXPECT_EQ(CountLog("Zentavo: Not logging BannerAd Data to FB"), 1);
  int copies = 0;
  for (const Json& r : Tracking("custom")) copies += r["name"] == "AdRequest" || r["name"] == "AdClick";
  EXPECT_EQ(copies, 3);
}

TEST_F(AnalyticsTest, PaidMediationContextNamesTheLevelInTheGameplayScene) {
  Launch();
  registry().Add("Gameplay", [](Scene) {});  // build index 2
  UntilFetched();
  ByteBrewHelper& helper = *ByteBrewHelper::Instance();
  helper.SetByteBrewData("gameplay_ad_detail", "game_play", "game_play", "");
  struct Case {
    int storedLevel;
    const char* levelId;
  };
  SceneManager::LoadScene("Gameplay");
  Frames(1);
  ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
  for (const Case& c : {Case{1, "100"}, Case{12, "111"}, Case{3, "102"}}) {
    PlayerPrefs::SetInt("CurrentLevelNo", c.storedLevel);
    const size_t before = Tracking("custom").size();
    helper.LogAdsAnaytics(TrackingAdType::Reward, Info());
    const std::vector<Json> custom = Tracking("custom");
    ASSERT_EQ(custom.size(), before + 1);
    EXPECT_EQ(custom.back()["name"], "gameplay_ad_detail");
    EXPECT_EQ(Params(custom.back()).back(), std::string("level_ID=") + c.levelId);
  }
  // A banner's context stops after the ad record.
  const size_t before = Tracking("custom").size();
  helper.LogAdsAnaytics(TrackingAdType::Banner, Info());
  helper.LogAdsType(TrackingAdType::Banner, Info());
  EXPECT_EQ(Tracking("custom").size(), before);
  EXPECT_GE(helper.totalRewardedVideoAds, 3);
}

TEST_F(AnalyticsTest, LevelDataIsReplacedFromTheSecondaryConfiguration) {
  Launch(
      R"({"tracking": {"remote_values": {"Level_Data": "{\"Levels\":[{\"level_No\":1,\"bullets_No\":9}]}"}}})");
  engine().RunSeconds(8);
  ByteBrewRemoteConfig& holder = *ByteBrewRemoteConfig::instance;
  ASSERT_EQ(holder.Default_LevelData.Levels.size(), 1u);
  EXPECT_EQ(holder.Default_LevelData.Levels[0].bullets_No, 9);
}

TEST_F(AnalyticsTest, MalformedLevelDataKeepsTheBuiltInData) {
  Launch(R"({"tracking": {"remote_values": {"Level_Data": "{\"Levels\":[{\"level_No\":1,"}}})");
  engine().RunSeconds(8);
  ByteBrewRemoteConfig& holder = *ByteBrewRemoteConfig::instance;
  ASSERT_EQ(holder.Default_LevelData.Levels.size(), 3u);
  EXPECT_EQ(holder.Default_LevelData.Levels[2].bullets_No, 7);
  bool warned = false;
  for (const std::string& l : LogLines())
    warned = warned || l.find("built-in level data is kept") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(AnalyticsTest, TheStoreReviewIsPreparedOnceAndUsedOnce) {
  Launch();
  Frames(1);
  facade().initZentavo(NetworkBannerPosition::TopRight, MediationBannerPosition::TopRight, false);
  engine().RunSeconds(2);
  GooglePlayReviewManager& review = *GooglePlayReviewManager::Instance();
  ASSERT_TRUE(review._playReviewInfo.has_value());
  EXPECT_TRUE(review.ShowRateUsDialog());
  EXPECT_TRUE(facade().pauseOpenAds);
  engine().RunSeconds(3);
  EXPECT_EQ(Events("inAppReviewDialogShown").size(), 1u);
  EXPECT_FALSE(review.ShowRateUsDialog());
  EXPECT_EQ(
      CountLog("Zentavo: inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has "
               "Failed or Shown once."),
      1);
  int requests = 0;
  for (const Json& r : Records("store")) requests += r["call"] == "review_request" && !r.contains("result");
  EXPECT_EQ(requests, 1);
  // Suspended for 15 s of game time after the last lift request.
  engine().RunSeconds(14);
  EXPECT_TRUE(facade().pauseOpenAds);
  engine().RunSeconds(2);
  EXPECT_FALSE(facade().pauseOpenAds);
}

}  // namespace
}  // namespace hunt::test
