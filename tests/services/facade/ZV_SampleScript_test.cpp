// The facade's sample screen: each operation reaches the facade with its
// fixed arguments, the callbacks write their lines, the scene operations
// load by name, and without a facade (a sample scene started on its own)
// nothing but the scene operations and the mediation debugger acts.

#include <gtest/gtest.h>

#include "platform/engine/core/SceneManager.hpp"
#include "services/FacadeFixture.hpp"
#include "services/ads/AdmobBanners.hpp"
#include "services/ads/MaxBanners.hpp"
#include "services/facade/ZV_SampleScript.hpp"

namespace hunt::test {
namespace {

// Runs the sample screen's operations against a live facade and then without one, checking facade
// fields, log lines, ad records and the active scene. The fixture registers both sample scenes,
// launches the facade, adds the banner components and opens the sample scene, keeping a pointer to
// its script. That pointer is good only for the scene it was found in, so tests that change scene
// look the script up again. The last test skips the launch and loads the sample scene first, which
// leaves the facade's instance null.
class ZV_SampleScriptTest : public FacadeTest {
 protected:
  // Registration happens in the constructor, so both scenes can be loaded by name before any test
  // body runs. Being unlisted, they have no place in the build order, which is why a later test
  // expects a build index of -1.
  ZV_SampleScriptTest() {
    registry().AddUnlisted(ZV_SampleScript::kSampleScene, [](Scene) {
      GameObject::Create("ZV_SampleScript")->AddComponent<ZV_SampleScript>();
    });
    registry().AddUnlisted(ZV_SampleScript::kIconAdScene, [](Scene) {
      GameObject::Create("ZV_SampleScript")->AddComponent<ZV_SampleScript>();
    });
  }
  // Start-up, then the sample scene as QA reaches it.
  void LaunchAndOpenSample(const std::string& profileJson = "{}") {
    Launch(profileJson);
    // The banner components the provider start positions.
    GameObject& facadeObject = facade().gameObject();
    facadeObject.AddComponent<AdmobBanners>();
    facadeObject.AddComponent<MaxBanners>();
    // A build keeps the review manager with the facade, across loads.
    Object::DontDestroyOnLoad(GooglePlayReviewManager::Instance());
    UntilFetched(3);
    OpenSample();
  }
  void OpenSample() {
    SceneManager::LoadScene(ZV_SampleScript::kSampleScene);
    // The requested scene becomes active as the frame runs, so the script can be looked up only
    // after it.
    Frames(1);
    sample = Object::FindObjectOfType<ZV_SampleScript>();
    ASSERT_NE(sample, nullptr);
  }
  int Count(std::string_view kind, std::string_view call) {
    int n = 0;
    // Adds 1 for each matching record; a record without a "call" member reads as an empty string
    // and so does not match a named call.
    for (const Json& r : Records(kind)) n += r.value("call", "") == call;
    return n;
  }
  ZV_SampleScript* sample = nullptr;
};

TEST_F(ZV_SampleScriptTest, EachOperationCallsTheFacadeWithItsArguments) {
  LaunchAndOpenSample();
  Zentavo& z = facade();
  sample->initAds();
  EXPECT_TRUE(z.initCallSent);
  EXPECT_EQ(AdmobBanners::Instance()->CurrentSimpleBannerPosition, NetworkBannerPosition::Top);
  EXPECT_EQ(MaxBanners::Instance()->CurrentSimpleBannerPosition, MediationBannerPosition::TopCenter);

  sample->showInter();
  EXPECT_EQ(z.Placeholder_Inter, "Mainmenu");
  sample->showBanner();
  EXPECT_EQ(z.Placeholder_Banner, "MainMenu");
  EXPECT_TRUE(z._collapseableBanner);
  EXPECT_FALSE(z._adaptiveBanner);
  sample->showRewardedAd();
  EXPECT_EQ(z.Placeholder_RV, "LevelRevive_Reward");

  // The medium rectangle only where double banners are allowed.
  z.DoubleBannerAds = false;
  // The refused case comes first: the placeholder still holds "default", which proves the call
  // stored nothing. In the opposite order "LevelFailScreen" would already be there and the check
  // could not tell.
  sample->showBigBanner();
  EXPECT_EQ(z.Placeholder_BigBanner, "default");
  z.DoubleBannerAds = true;
  sample->showBigBanner();
  EXPECT_EQ(z.Placeholder_BigBanner, "LevelFailScreen");

  // The placeholders do nothing at all.
  const size_t records = engine().transcript().records().size();
  sample->showAdaptive();
  sample->showRewardedInterestitial();
  EXPECT_EQ(engine().transcript().records().size(), records);
}

TEST_F(ZV_SampleScriptTest, TheRatingOperationAsksForLevelThreeThenOpensTheDebugger) {
  LaunchAndOpenSample();
  // The operation asks for level 3, so a configured 3 matches and a configured 4 does not. The
  // debugger opens in both cases, giving the total of 2 below.
  facade().UserReviewLevelNo = 3;
  sample->showRateUS();
  EXPECT_EQ(CountLog("Zentavo: Level Matched.Trying to Show Rating Dialog"), 1);
  facade().UserReviewLevelNo = 4;
  sample->showRateUS();
  EXPECT_EQ(CountLog("Zentavo: Level Not Matched.Rating Dialog will not be shown."), 1);
  EXPECT_EQ(Count("ad", "debugger"), 2);
}

TEST_F(ZV_SampleScriptTest, CallbacksWriteTheirLinesThroughTheFacade) {
  LaunchAndOpenSample();
  struct Case {
    // Plain function pointers suffice because the callbacks are static members, which is also what
    // lets them run without a script object.
    void (*callback)();
    const char* line;
  } cases[] = {
      {&ZV_SampleScript::interAdClosed, "Zentavo: InterAd has been closed....."},
      {&ZV_SampleScript::RewardedVideoSuccessCallback,
       "Zentavo: Rewarded Video Complete..User Shal be rewarded."},
      {&ZV_SampleScript::RewardedVideoFailedCallback, "Zentavo: Rewarded Video Failed to Show."},
      {&ZV_SampleScript::rewardedInterCompleted, "Zentavo: Rewarded Inter Complete..User Shal be rewarded."},
      {&ZV_SampleScript::rewardedInterNotCompleted,
       "Zentavo: Rewarded Inter NOT Complete..User closed rewarded Ad before complete."},
      {&ZV_SampleScript::rewardedInterFailed, "Zentavo: Rewarded Inter Failed to Show."},
  };
  for (const Case& c : cases) {
    const int before = CountLog(c.line);
    c.callback();
    EXPECT_EQ(CountLog(c.line), before + 1) << c.line;
  }
  // They need no sample scene: an ad may close after it is gone.
  SceneManager::LoadScene("MainMenu");
  Frames(1);
  ZV_SampleScript::interAdClosed();
  // One line from the loop above and one from the call after the scene was left.
  EXPECT_EQ(CountLog("Zentavo: InterAd has been closed....."), 2);
}

TEST_F(ZV_SampleScriptTest, SceneOperationsLoadByNameAndTheFacadeSurvivesThem) {
  LaunchAndOpenSample();
  Zentavo* z = &facade();
  sample->changeScene();
  EXPECT_EQ(CountLog("Zentavo: Changing Scene...."), 1);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), ZV_SampleScript::kSampleScene);
  // A scene load replaces the scene's objects, so the script is fetched afresh before it is used
  // again.
  sample = Object::FindObjectOfType<ZV_SampleScript>();
  sample->showIconAdScene();
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), ZV_SampleScript::kIconAdScene);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
  // Comparing with the pointer taken before the loads shows that the same facade object survived,
  // not that a new one took its place.
  EXPECT_EQ(Zentavo::Instance(), z);
}

class SampleSceneOnItsOwnTest : public ZV_SampleScriptTest {};

TEST_F(SampleSceneOnItsOwnTest, WithoutAFacadeOnlyScenesAndTheDebuggerAct) {
  // Sets up the outside world directly instead of through Launch, so that no facade is created;
  // the null check below confirms this before any operation runs.
  engine().System<OutsideWorld>().Configure(Profile::Parse("{}"));
  engine().LoadFirstScene(ZV_SampleScript::kSampleScene);
  Frames(1);
  sample = Object::FindObjectOfType<ZV_SampleScript>();
  ASSERT_NE(sample, nullptr);
  ASSERT_EQ(Zentavo::Instance(), nullptr);
  sample->initAds();
  sample->showInter();
  sample->showBanner();
  sample->showBigBanner();
  sample->hideBanner();
  sample->hideBigBanner();
  sample->showRewardedAd();
  sample->showRateUS();
  sample->showAdaptive();
  sample->showRewardedInterestitial();
  ZV_SampleScript::interAdClosed();
  Frames(1);
  EXPECT_TRUE(LogLines().empty());
  // The single opening comes from showRateUS, which reaches the debugger even when there is no
  // facade to ask for a rating.
  EXPECT_EQ(Count("ad", "debugger"), 1);
  EXPECT_FALSE(engine().quitRequested());

  // Back and forth between the two sample scenes, the way back asynchronous.
  sample->showIconAdScene();
  Frames(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), ZV_SampleScript::kIconAdScene);
  Object::FindObjectOfType<ZV_SampleScript>()->backtoMainScene();
  // The asynchronous way back is given two frames, where the direct load above needed one.
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), ZV_SampleScript::kSampleScene);
}

}  // namespace
}  // namespace hunt::test
