// The facade's ad operations that belong to no single placement: the ad
// break, once and repeating, on game time; and the availability queries,
// which answer without showing anything.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/time/Time.hpp"
#include "services/FacadeFixture.hpp"
#include "services/ads/AdmobRVInter.hpp"
#include "services/ads/InterestitialsManager.hpp"
#include "services/ads/RVManager.hpp"
#include "services/facade/OutsideServices.hpp"

namespace hunt::test {
namespace {

class AdBreakTest : public FacadeTest {
 protected:
  // After the remote configuration, whose values would overwrite the switch
  // and the period.
  void Boot() {
    Launch();
    UntilFetched();
    facade().EnableAdBreak = true;
    facade().AdBreakTimer = 10;
  }
  void Register(bool runOnlyOnce) {
    facade().setAdBreakCallBack([this] { ++breaks; }, runOnlyOnce);
  }
  int breaks = 0;
};

TEST_F(AdBreakTest, DisabledRegistersNothing) {
  Boot();
  facade().EnableAdBreak = false;
  Register(false);
  engine().RunSeconds(25);
  EXPECT_EQ(breaks, 0);
  EXPECT_EQ(CountLog("Zentavo: AdBreak is Disabled..Make sure it is enabled."), 1);
  EXPECT_EQ(CountLog("Zentavo: AdBreak Started"), 0);
}

struct BreakCase;
void PrintTo(const BreakCase& c, std::ostream* os);

struct BreakCase {
  const char* name;
  bool once;
  float timeScale;
  // Seconds of real time since registering, and the breaks run by then.
  std::vector<std::pair<double, int>> checkpoints;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class AdBreakPeriodTest : public AdBreakTest, public testing::WithParamInterface<BreakCase> {};

TEST_P(AdBreakPeriodTest, RunsOnceOrEveryPeriodOfGameTime) {
  const BreakCase& c = GetParam();
  Boot();
  Time::setTimeScale(c.timeScale);
  Frames(1);
  Register(c.once);
  double elapsed = 0;
  for (const auto& [at, expected] : c.checkpoints) {
    engine().RunSeconds(at - elapsed);
    elapsed = at;
    EXPECT_EQ(breaks, expected) << "at " << at << " s";
  }
  EXPECT_EQ(CountLog("Zentavo: AdBreak Set to Run Only Once."), c.once ? 1 : 0);
  EXPECT_EQ(CountLog("Zentavo: AdBreak Timer Restarted."), c.once ? 0 : breaks);
}

INSTANTIATE_TEST_SUITE_P(
    Each, AdBreakPeriodTest,
    testing::Values(BreakCase{"Once", true, 1, {{9.9, 0}, {10.2, 1}, {45, 1}}},
                    BreakCase{"Repeating", false, 1, {{9.9, 0}, {10.2, 1}, {19.9, 1}, {20.2, 2}, {30.2, 3}}},
                    // A 10 s period at half speed takes 20 s of real time.
                    BreakCase{"HalfSpeed", false, 0.5f, {{19.8, 0}, {20.2, 1}, {40.2, 2}}}),
    [](const testing::TestParamInfo<BreakCase>& each) { return std::string(each.param.name); });

TEST_F(AdBreakTest, StoppingEndsTheRepeatsAndEachTimerReadsThePeriodAsItStarts) {
  Boot();
  Register(false);
  engine().RunSeconds(10.2);
  ASSERT_EQ(breaks, 1);
  facade().AdBreakTimer = 5;  // the running timer keeps its 10 s; the next one waits 5
  engine().RunSeconds(9.6);
  EXPECT_EQ(breaks, 1);
  engine().RunSeconds(0.4);
  EXPECT_EQ(breaks, 2);
  engine().RunSeconds(5);
  EXPECT_EQ(breaks, 3);
  facade().stopAdBreakLogic();
  EXPECT_EQ(CountLog("Zentavo: AdBreak Stopped."), 1);
  engine().RunSeconds(30);
  EXPECT_EQ(breaks, 3);
}

TEST_F(AdBreakTest, ASecondRegistrationLeavesTheFirstTimerRunning) {
  Boot();
  Register(false);
  engine().RunSeconds(5);
  int second = 0;
  facade().setAdBreakCallBack([&second] { ++second; }, false);
  facade().stopAdBreakLogic();  // stops only the second timer
  engine().RunSeconds(25.2);
  // The first timer calls whichever callback is stored now: at 10, 20 and 30 s.
  EXPECT_EQ(breaks, 0);
  EXPECT_EQ(second, 3);
}

// Ads ready on both providers' units, and every placement component present:
// asking, frame after frame, shows nothing and takes no focus.
class AvailabilityTest : public FacadeTest {};

TEST_F(AvailabilityTest, QueriesNeverShowAnything) {
  Launch();
  Zentavo& z = facade();
  GameObject& o = z.gameObject();
  o.AddComponent<InterestitialsManager>();
  o.AddComponent<RVManager>();
  z.RVInterObj = GameObject::Create("RVInterObj", &o.transform());
  z.RVInterObj->AddComponent<AdmobRVInter>();
  z.ApplovoinInterestitialUnitID = "mediation-inter";
  z.ApplovoinInterestitialUnitID_WO_GB = "mediation-inter-second";
  z.ApplovoinRewardedVideoUnitID = "mediation-rewarded";
  z.AdmobRVInterID = "network-rewarded-interstitial";
  UntilFetched();
  z.initZentavo(NetworkBannerPosition::TopRight, MediationBannerPosition::TopRight, false);

  // Before anything has loaded every answer is no.
  EXPECT_FALSE(z.isInterestitialAvailable());
  EXPECT_FALSE(z.isInterestitialAvailable_WO_GB());
  EXPECT_FALSE(z.isRewardedVideoAvailable());
  EXPECT_FALSE(z.isRewardedInterestitialAvailble());

  Mediation& mediation = outside::MediationSdk();
  mediation.InitializeSdk();
  mediation.LoadInterstitial(z.ApplovoinInterestitialUnitID);
  mediation.LoadInterstitial(z.ApplovoinInterestitialUnitID_WO_GB);
  mediation.LoadRewardedAd(z.ApplovoinRewardedVideoUnitID);
  z.enabelRVInterAds();
  engine().RunSeconds(3);
  const size_t from = engine().transcript().records().size();
  for (int i = 0; i < 120; ++i) {
    z.isInterestitialAvailable();
    z.isInterestitialAvailable_WO_GB();
    z.isRewardedVideoAvailable();
    z.isRewardedInterestitialAvailble();
    Frames(1);
  }
  engine().RunSeconds(3);
  const auto& records = engine().transcript().records();
  for (size_t i = from; i < records.size(); ++i) {
    const Json& r = records[i];
    EXPECT_NE(r["k"], "focus") << r.dump();
    if (r["k"] != "ad") continue;
    EXPECT_NE(r["call"], "show") << r.dump();
    EXPECT_NE(r.value("event", ""), "opened") << r.dump();
  }
  EXPECT_FALSE(z.AdShowingAtTheMoment);
  EXPECT_FALSE(z.pauseOpenAds);
  EXPECT_EQ(engine().System<OutsideWorld>().fullScreenAdOnScreen(), nullptr);
}

}  // namespace
}  // namespace hunt::test
