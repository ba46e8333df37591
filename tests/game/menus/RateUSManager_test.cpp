// The rating dialog: the facade opens it only at the configured level and
// never after the player has rated; stars fill up to the one pressed; the
// lower button records the rating by its number of stars (the store's flow
// from 4 up); "Not Now" and the close button record nothing; each opening
// starts afresh.

#include <gtest/gtest.h>

#include "game/menus/DialogsFixture.hpp"
#include "platform/device/Device.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"

namespace hunt::test {
namespace {

class RateUSManagerTest : public DialogsTest {
 protected:
  void SetUp() override {
    LaunchWithDialogs();
    // The store's review request is prepared when the providers start.
    facade().initZentavo(NetworkBannerPosition::Top, MediationBannerPosition::TopCenter, false);
    engine().RunSeconds(1);
    facade().UserReviewLevelNo = 3;
  }
  void Open() { ASSERT_TRUE(facade().ShowRateUsDialog(3)); }
  int ReviewLaunches() {
    int n = 0;
    for (const Json& r : Records("store")) n += r["call"] == "review_launch" && !r.contains("result");
    return n;
  }
  // The rating events sent, in order.
  std::vector<std::string> RatingEvents() {
    std::vector<std::string> out;
    for (const Json& r : Records("analytics")) {
      const std::string e = r.value("event", "");
      if (e == "UserRatedInGame" || e == "BadRatingGiven" || e == "GoodRatingGiven") out.push_back(e);
    }
    return out;
  }
};

TEST_F(RateUSManagerTest, ThePromptOpensOnlyAtTheConfiguredLevelUntilThePlayerHasRated) {
  struct Case {
    int level;
    int rated;
    bool reviewEnabled;
    bool opens;
    const char* line;
  } cases[] = {
      {3, 0, true, true, "Zentavo: Level Matched.Trying to Show Rating Dialog"},
      {2, 0, true, false, "Zentavo: Level Not Matched.Rating Dialog will not be shown."},
      {4, 0, true, false, "Zentavo: Level Not Matched.Rating Dialog will not be shown."},
      {3, 1, true, false, "Zentavo: Cannot Show Review, Already done by User."},
      {3, 0, false, false, "Zentavo: Review System is Disabled."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " rated " << c.rated);
    rateUsDialog().SetActive(false);
    facade().setUserReviewValue(c.rated);
    GooglePlayReviewManager::Instance()->EnableInAppReview = c.reviewEnabled;
    const int before = CountLog(c.line);
    EXPECT_EQ(facade().ShowRateUsDialog(c.level), c.opens);
    EXPECT_EQ(rateUsDialog().activeSelf(), c.opens);
    EXPECT_EQ(CountLog(c.line), before + 1);
  }
}

TEST_F(RateUSManagerTest, TheLowerButtonRecordsTheRatingByItsStars) {
  struct Case {
    int stars;
    const char* verdict;
    bool storeFlow;
  } cases[] = {{1, "BadRatingGiven", false},
               {3, "BadRatingGiven", false},
               {4, "GoodRatingGiven", true},
               {5, "GoodRatingGiven", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stars << " stars");
    facade().setUserReviewValue(0);
    const size_t eventsBefore = RatingEvents().size();
    const int launchesBefore = ReviewLaunches();
    Open();
    ASSERT_TRUE(landscape.emptyStars[c.stars - 1]->Click());
    EXPECT_EQ(landscape.Filled(), c.stars);
    EXPECT_EQ(landscape.manager->mIndex, c.stars);
    EXPECT_EQ(landscape.Caption(), "Submit");
    ASSERT_TRUE(landscape.notNow->Click());
    EXPECT_FALSE(rateUsDialog().activeSelf());
    EXPECT_FALSE(landscape.object->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("userhasreviewed"), 1);
    const std::vector<std::string> events = RatingEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(eventsBefore), events.end()),
              (std::vector<std::string>{"UserRatedInGame", c.verdict}));
    // The store's own flow opens on the next frame, through the facade.
    EXPECT_EQ(facade().flg_openGoogleReviewDialog, c.storeFlow);
    Frames(1);
    EXPECT_EQ(ReviewLaunches(), launchesBefore + (c.storeFlow ? 1 : 0));
  }
}

TEST_F(RateUSManagerTest, LeavingWithoutSubmittingRecordsNothing) {
  Open();
  ASSERT_TRUE(landscape.notNow->Click());  // "Not Now": no star chosen
  EXPECT_FALSE(rateUsDialog().activeSelf());
  Open();
  ASSERT_TRUE(landscape.emptyStars[4]->Click());
  ASSERT_TRUE(landscape.close->Click());  // a pick, then the close button
  EXPECT_FALSE(rateUsDialog().activeSelf());
  EXPECT_FALSE(landscape.object->activeSelf());
  Frames(1);
  EXPECT_TRUE(RatingEvents().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("userhasreviewed"));
  EXPECT_EQ(ReviewLaunches(), 0);
  EXPECT_TRUE(facade().ShowRateUsDialog(3));  // the facade may ask again
}

TEST_F(RateUSManagerTest, EachOpeningStartsAfreshAndKeepsOneListenerPerButton) {
  Open();
  ASSERT_TRUE(landscape.emptyStars[4]->Click());
  ASSERT_TRUE(landscape.emptyStars[1]->Click());  // a second pick replaces the first
  EXPECT_EQ(landscape.Filled(), 2);
  ASSERT_TRUE(landscape.close->Click());
  for (int i = 0; i < 3; ++i) {
    Open();
    EXPECT_EQ(landscape.Filled(), 0);
    EXPECT_EQ(landscape.Caption(), "Not Now");
    ASSERT_TRUE(landscape.close->Click());
  }
  EXPECT_EQ(landscape.close->onClick.listenerCount(), 1);
  EXPECT_EQ(landscape.notNow->onClick.listenerCount(), 0);  // dropped while closed
  EXPECT_EQ(landscape.emptyStars[0]->onClick.listenerCount(), 0);
  // A closed layout's star cannot pick.
  EXPECT_FALSE(landscape.emptyStars[3]->Click());
  EXPECT_EQ(landscape.manager->mIndex, 0);
}

TEST_F(RateUSManagerTest, APortraitLayoutWorksOnItsOwn) {
  Device::SetOrientation(ScreenOrientation::PortraitUpsideDown);
  Open();
  EXPECT_TRUE(portrait.object->activeInHierarchy());
  EXPECT_FALSE(landscape.object->activeInHierarchy());
  ASSERT_TRUE(portrait.emptyStars[2]->Click());
  EXPECT_EQ(portrait.Filled(), 3);
  ASSERT_TRUE(portrait.notNow->Click());
  EXPECT_FALSE(portrait.object->activeSelf());
  EXPECT_EQ(RatingEvents(), (std::vector<std::string>{"UserRatedInGame", "BadRatingGiven"}));
}

}  // namespace
}  // namespace hunt::test
