// The analytics gates and their messages, the event-tracking copies, the ad
// records' parameters in order for both providers, the paid mediation
// context ("level_ID"), the level data from the secondary configuration, the
// store review prepared once and used once; and the event-tracking helper's
// own records: level progression with its parameters in order and the
// counters reset at a level's start, the main-menu ad records with and
// without "sublocation" and the main-menu totals with their reset, nothing
// from the start-up scene.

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

// Runs the start-up world in simulation, calls the analytics component or the event-tracking
// helper, and checks the records that each leaves in the transcript. The two are separate
// destinations: Events reads what analytics sent, Tracking what the event-tracking service
// received, and a call on analytics can reach the second even when the first drops it. The helpers
// here flatten records to plain texts, so a test compares names, values and order in one
// expression. A test launches the world first and, where the services must be up, waits for
// UntilFetched before it logs.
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
  // Keeps transcript order, so back() is the latest record of that call and a size taken before an
  // action shows how many it added. The result is a fresh vector of copies and does not follow
  // later records.
  std::vector<Json> Tracking(std::string_view call) {
    std::vector<Json> out;
    for (const Json& r : Records("tracking"))
      if (r["call"] == call) out.push_back(r);
    return out;
  }
  // Parameter names of a record, in order.
  static std::vector<std::string> Names(const Json& record) {
    std::vector<std::string> out;
    for (const Json& p : record["params"]) out.push_back(p[0].get<std::string>());
    return out;
  }
  // The start-up world, run until the event-tracking service has started.
  ByteBrewHelper& TrackingStarted() {
    Launch();
    UntilFetched();
    return *ByteBrewHelper::Instance();
  }
  MediationAdInfo Info() {
    MediationAdInfo info;
    info.adUnitIdentifier = "unit-7";
    info.adFormat = "INTER";
    info.networkName = "SimNetwork";
    // 0.25 is exact in binary, so it prints as "value=0.25" in the records, unlike the 0.025 used
    // for the network's paid amount.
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
  // Level 3 must arrive in both places although analytics drops the record: currentLevelNumber is
  // checked on the component and, through the copy, on the event-tracking helper.
  a.logLevelProgression(LevelStatus::LevelStart, LevelType::Classic, 3, LevelFailReason::NotApplicable);
  EXPECT_EQ(CountLog("Zentavo: Firebase is not Ready to use for Analytics."), 1);
  EXPECT_EQ(CountLog("Zentavo: Firebase has issues cannot log Event."), 1);
  EXPECT_EQ(a.currentLevelNumber, 3);
  EXPECT_TRUE(Events("Early").empty());
  EXPECT_TRUE(Events("LevelStart").empty());
  EXPECT_EQ(ByteBrewHelper::Instance()->currentLevelNumber, 3);

  UntilFetched();
  // The same level again once the gate is open: now the record is sent, and its copy shows up as a
  // "Completed" progression.
  a.logLevelProgression(LevelStatus::LevelComplete, LevelType::Classic, 3, LevelFailReason::NotApplicable);
  ASSERT_EQ(Events("LevelComplete").size(), 1u);
  EXPECT_EQ(Params(Events("LevelComplete")[0]),
            (std::vector<std::string>{"LevelType=Classic", "LevelNo=3", "LevelFailReason=NotApplicable"}));
  ASSERT_FALSE(Tracking("progression").empty());
  EXPECT_EQ(Tracking("progression").back()["type"], "Completed");

  // The switch off: nothing sent, nothing copied; the level context still moves.
  facade().enableFirebaseLogs = false;
  // Counts tracking records of all calls, not one kind, so a copy of either following record would
  // change the size.
  const size_t trackingBefore = Records("tracking").size();
  a.logLevelProgression(LevelStatus::LevelFailed, LevelType::Classic, 4, LevelFailReason::OutOfTime);
  a.logMaxAdData(AdStatus::AdPaid, AdFormats::Interestitial, "Gameplay", nullptr);
  EXPECT_TRUE(Events("LevelFailed").empty());
  EXPECT_EQ(Records("tracking").size(), trackingBefore);
  EXPECT_EQ(a.currentLevelNumber, 4);
  // One message for each of the two calls made with the switch off.
  EXPECT_EQ(CountLog("Zentavo: Firebase Custom Logs are Disabled. No Custom event will be logged."), 2);
}

TEST_F(AnalyticsTest, AdRecordsCarryTheirTenParametersInOrder) {
  Launch();
  UntilFetched();
  FirebaseManager& a = analytics();
  // Sets the level context that the ad records below pick up: none of those calls passes a level,
  // yet their records say LevelNo=2 and LevelType=Classic.
  a.logLevelProgression(LevelStatus::LevelStart, LevelType::Classic, 2, LevelFailReason::NotApplicable);
  const MediationAdInfo info = Info();
  a.logMaxAdData(AdStatus::AdRequest, AdFormats::Interestitial, "", nullptr);
  a.logMaxAdData(AdStatus::AdPaid, AdFormats::Interestitial, "Gameplay", &info);
  // The amount is in millionths of the currency: 25000 becomes 0.025. It passes through a float
  // before it is written as a double, hence the expected text 0.02500000037252903.
  const AdValue paid{25000, "EUR"};
  a.logAdmobData(AdStatus::AdPaid, AdFormats::RewardedVideo, "Gameplay_Reward", &paid);
  a.logAdmobData(AdStatus::AdRequest, AdFormats::Banner, std::nullopt, nullptr);

  // With no ad info, source, unit and value fall back to "N.A" while the currency still says USD.
  // An empty placement also turns into "N.A", whereas the absent one in the network request below
  // stays null. LevelNo is expected twice, at positions 1 and 7.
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
  // The mediation's 0.25 was logged first and the network's 0.025 second, both before this frame,
  // so the total is 0.025 and not 0.275. The float literal is widened to match the rounding of the
  // stored amount exactly.
  EXPECT_DOUBLE_EQ(facade().userLevelLTV, static_cast<double>(0.025f));
}

TEST_F(AnalyticsTest, MediationFiltersForRequestsAndBannersStillCopyToEventTracking) {
  Launch();
  UntilFetched();
  FirebaseManager& a = analytics();
  // Turns off request records for analytics; the banner filter needs no switch here.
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
  // Three calls were made, a request, a banner click and a medium rectangle click, and all three
  // count here, while analytics kept just the last.
  for (const Json& r : Tracking("custom")) copies += r["name"] == "AdRequest" || r["name"] == "AdClick";
  EXPECT_EQ(copies, 3);
}

TEST_F(AnalyticsTest, PaidMediationContextNamesTheLevelInTheGameplayScene) {
  Launch();
  registry().Add("Gameplay", [](Scene) {});  // build index 2
  UntilFetched();
  ByteBrewHelper& helper = *ByteBrewHelper::Instance();
  // The first argument becomes the name of the context record that LogAdsAnaytics sends, as the
  // loop below checks.
  helper.SetByteBrewData("gameplay_ad_detail", "game_play", "game_play", "");
  struct Case {
    int storedLevel;
    const char* levelId;
  };
  // The scene must be active before the helper logs, since level_ID belongs to the gameplay
  // scene's context; the frame lets the load take effect.
  SceneManager::LoadScene("Gameplay");
  Frames(1);
  ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
  // The identifier is the stored level plus 99: 1 gives 100, 12 gives 111. Going back from 12 to 3
  // shows that the stored level is read again on each call and that no highest value is kept.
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
  // The level data is JSON held as a string inside the profile's JSON, so its quotes are escaped
  // twice over in effect: the outer parse yields a text that is then parsed by itself.
  Launch(
      R"({"tracking": {"remote_values": {"Level_Data": "{\"Levels\":[{\"level_No\":1,\"bullets_No\":9}]}"}}})");
  engine().RunSeconds(8);
  ByteBrewRemoteConfig& holder = *ByteBrewRemoteConfig::instance;
  // One level instead of the built-in three: the received list replaces the old one and is not
  // merged into it. The assertion also guards the index below.
  ASSERT_EQ(holder.Default_LevelData.Levels.size(), 1u);
  EXPECT_EQ(holder.Default_LevelData.Levels[0].bullets_No, 9);
}

TEST_F(AnalyticsTest, MalformedLevelDataKeepsTheBuiltInData) {
  // Only the inner text is cut short; the profile around it is still valid JSON. The failure
  // therefore arises when the level data is parsed, not when the world is launched.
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
  // Gives the preparation begun by initZentavo time to deliver its review info, without which
  // ShowRateUsDialog returns false.
  engine().RunSeconds(2);
  GooglePlayReviewManager& review = *GooglePlayReviewManager::Instance();
  ASSERT_TRUE(review._playReviewInfo.has_value());
  EXPECT_TRUE(review.ShowRateUsDialog());
  EXPECT_TRUE(facade().pauseOpenAds);
  engine().RunSeconds(3);
  EXPECT_EQ(Events("inAppReviewDialogShown").size(), 1u);
  // The first show used up the prepared info, so this call is refused and, as the request count
  // below confirms, does not prepare another.
  EXPECT_FALSE(review.ShowRateUsDialog());
  EXPECT_EQ(
      CountLog("Zentavo: inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has "
               "Failed or Shown once."),
      1);
  int requests = 0;
  // Records with a "result" are skipped, so that the call is counted and not its answer too.
  for (const Json& r : Records("store")) requests += r["call"] == "review_request" && !r.contains("result");
  EXPECT_EQ(requests, 1);
  // Suspended for 15 s of game time after the last lift request.
  engine().RunSeconds(14);
  // 17 s have passed since the dialog was shown. Had the 15 s run from the show itself, the
  // suspension would already be over; it ends by 19 s because the lift was asked for later.
  EXPECT_TRUE(facade().pauseOpenAds);
  engine().RunSeconds(2);
  EXPECT_FALSE(facade().pauseOpenAds);
}

TEST_F(AnalyticsTest, LevelProgressionSendsEachStatusWithItsParametersInOrder) {
  ByteBrewHelper& helper = TrackingStarted();
  const struct {
    LevelStatus status;
    LevelFailReason reason;
    std::vector<std::string> names;
    const char* progression;  // the service's own progression record, "" for none
  } cases[] = {
      {LevelStatus::LevelStart, LevelFailReason::NotApplicable, {"LevelNo", "LevelType"}, "Started"},
      {LevelStatus::LevelFailed,
       LevelFailReason::OutOfTime,
       {"LevelNo", "LevelType", "TimeTaken", "InterWatched", "RVWatched", "FailReason"},
       "Failed"},
      {LevelStatus::LevelComplete,
       LevelFailReason::NotApplicable,
       {"LevelNo", "LevelType", "TimeTaken", "InterWatched", "RVWatched"},
       "Completed"},
      {LevelStatus::LevelSkip,
       LevelFailReason::NotApplicable,
       {"LevelNo", "LevelType", "TimeTaken", "InterWatched", "RVWatched"},
       ""},
  };
  // The helper is called directly here, without the analytics component and its gates, so each
  // record seen is the helper's own.
  for (const auto& c : cases) {
    const std::string status = FirebaseManager::Name(c.status);
    SCOPED_TRACE(status);
    const size_t progressions = Tracking("progression").size();
    helper.logLevelProgression(c.status, LevelType::Boss, 4, c.reason);
    // Taken by value on purpose: Tracking returns a temporary vector, and a reference to its last
    // element would dangle after this statement.
    const Json record = Tracking("custom").back();
    EXPECT_EQ(record["name"], status);
    EXPECT_EQ(Names(record), c.names);
    EXPECT_EQ(Params(record)[0], "LevelNo=4");
    EXPECT_EQ(Params(record)[1], "LevelType=Boss");
    if (c.status == LevelStatus::LevelFailed) {
      EXPECT_EQ(Params(record).back(), "FailReason=OutOfTime");
    }
    const std::vector<Json> after = Tracking("progression");
    // Tests the first character, so "" means no progression record is expected. LevelSkip is that
    // case: it sends its custom record and leaves the progression count unchanged.
    if (*c.progression) {
      ASSERT_EQ(after.size(), progressions + 1);
      EXPECT_EQ(after.back()["type"], c.progression);
      EXPECT_EQ(after.back()["environment"], "Boss");
      EXPECT_EQ(after.back()["stage"], "4");
    } else {
      EXPECT_EQ(after.size(), progressions);
    }
  }
}

TEST_F(AnalyticsTest, ALevelStartResetsTheCountersThatTheLevelsEndReports) {
  ByteBrewHelper& helper = TrackingStarted();
  // Different numbers for the two counters, so that swapped parameters would show up in the
  // record.
  helper.totalInterestitialAds = 2;
  helper.totalRewardedVideoAds = 3;
  helper.logLevelProgression(LevelStatus::LevelComplete, LevelType::Classic, 1,
                             LevelFailReason::NotApplicable);
  EXPECT_EQ(Params(Tracking("custom").back())[3], "InterWatched=2");
  EXPECT_EQ(Params(Tracking("custom").back())[4], "RVWatched=3");
  // The end of a level does not reset them; its start does.
  EXPECT_EQ(helper.totalInterestitialAds, 2);
  helper.logLevelProgression(LevelStatus::LevelStart, LevelType::Classic, 2, LevelFailReason::NotApplicable);
  EXPECT_EQ(helper.totalInterestitialAds, 0);
  EXPECT_EQ(helper.totalRewardedVideoAds, 0);
  helper.totalRewardedVideoAds = 1;
  // Game time between the level's start and its failure, which must come back as TimeTaken. The
  // tolerance of 0.05 s below allows for time advancing in whole frames.
  engine().RunSeconds(1.5);
  helper.logLevelProgression(LevelStatus::LevelFailed, LevelType::Classic, 2, LevelFailReason::AnimalEscape);
  const std::vector<std::string> failed = Params(Tracking("custom").back());
  EXPECT_EQ(failed[3], "InterWatched=0");
  EXPECT_EQ(failed[4], "RVWatched=1");
  // The "TimeTaken=" prefix is cut off first, since stod needs the text to begin with the number.
  EXPECT_NEAR(std::stod(failed[2].substr(std::string("TimeTaken=").size())), 1.5, 0.05);
}

TEST_F(AnalyticsTest, TheMainMenusAdRecordsNameThePlacementButForTheInterstitial) {
  ByteBrewHelper& helper = TrackingStarted();
  SceneManager::LoadScene("MainMenu");
  Frames(1);
  ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  facade().Place_Holder_For_ByteBrew = "UnlockWeapon_Reward";
  helper.SetByteBrewData("mainmenu_ad_detail", "main_menu", "main_menu", "");
  // The tracking records are expected to hold the masked form of the unit, so the comparison must
  // mask it the same way.
  const std::string unit = "ad_unit_name=" + MaskedId("unit-7");  // as every record shows a unit
  const struct {
    TrackingAdType type;
    const char* event;
    std::vector<std::string> params;
  } cases[] = {
      {TrackingAdType::Reward,
       "RewardedAd",
       {"ad_type=Reward", "network_name=SimNetwork", unit, "sublocation=UnlockWeapon_Reward",
        "location=main_menu", "environment=main_menu"}},
      {TrackingAdType::Interstitial,
       "InterstialAd",
       {"ad_type=Interstitial", "network_name=SimNetwork", unit, "location=main_menu",
        "environment=main_menu"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // Taken before both calls: LogAdsAnaytics and LogAdsType each add one "ad" record, and their
    // custom records are read right after each call, before the other can follow it.
    const size_t ads = Tracking("ad").size();
    helper.LogAdsAnaytics(c.type, Info());
    // The context record carries the placement whatever the type, and no level.
    const Json context = Tracking("custom").back();
    EXPECT_EQ(context["name"], "mainmenu_ad_detail");
    EXPECT_EQ(Names(context), (std::vector<std::string>{"ad_type", "network_name", "ad_unit_name",
                                                        "sublocation", "location", "environment"}));
    helper.LogAdsType(c.type, Info());
    const Json record = Tracking("custom").back();
    EXPECT_EQ(record["name"], c.event);
    EXPECT_EQ(Params(record), c.params);
    EXPECT_EQ(Tracking("ad").size(), ads + 2);  // one ad record from each
  }
  // Both counted once here (LogAdsType counts nothing).
  EXPECT_EQ(helper.totalInterestitialAds, 1);
  EXPECT_EQ(helper.totalRewardedVideoAds, 1);

  // The totals, named by the latest placement, then reset.
  facade().Place_Holder_For_ByteBrew = "MainMenu_Banner";
  // Reports 1 + 1 = 2 ads, then clears both counters within the same call; the second call proves
  // it by reporting zeros under the same name. The record is named by the placement just set, not
  // by the name given to SetByteBrewData.
  helper.LogTotalAdsEventMainMenu();
  EXPECT_EQ(Tracking("custom").back()["name"], "MainMenu_Banner");
  EXPECT_EQ(
      Params(Tracking("custom").back()),
      (std::vector<std::string>{"total_ads=2", "rewarded=1", "interstitial=1", "environment=main_menu"}));
  helper.LogTotalAdsEventMainMenu();
  EXPECT_EQ(
      Params(Tracking("custom").back()),
      (std::vector<std::string>{"total_ads=0", "rewarded=0", "interstitial=0", "environment=main_menu"}));
}

TEST_F(AnalyticsTest, ThePaidContextSendsNothingFromTheStartUpScene) {
  ByteBrewHelper& helper = TrackingStarted();
  ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  // Taken after start-up, so records that the services made while starting do not count. No frame
  // runs between here and the final check, which leaves the calls in the loop as the source of any
  // difference.
  const size_t records = Records("tracking").size();
  for (const TrackingAdType type :
       {TrackingAdType::Interstitial, TrackingAdType::Reward, TrackingAdType::Banner}) {
    helper.LogAdsAnaytics(type, Info());
    helper.LogAdsType(type, Info());
  }
  EXPECT_EQ(Records("tracking").size(), records);
  // The counters stay at zero as well: an ad logged from this scene is neither sent nor added to
  // the totals reported later.
  EXPECT_EQ(helper.totalInterestitialAds + helper.totalRewardedVideoAds, 0);
}

}  // namespace
}  // namespace hunt::test
