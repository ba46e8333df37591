#pragma once
// The start-up world of the facade's tests with the placement components on
// the facade's object (and the rewarded interstitial on its inactive
// RVInterObj), unit identifiers whose masked forms tell the units apart, and
// helpers to play the outside SDK's part: run until something holds, find
// ad records, pass wall-clock time exactly, and raise a provider's events.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/time/Time.hpp"
#include "services/FacadeFixture.hpp"
#include "services/ads/AdmobRVInter.hpp"
#include "services/ads/InterestitialsManager.hpp"
#include "services/ads/RVManager.hpp"
#include "services/facade/OutsideServices.hpp"

namespace hunt::test {

// A network-provider rewarded ad (video or rewarded interstitial) that the
// test shows and ends by hand: it carries the handlers the component attached
// to the real ad it stands in for, and keeps the reward handler it is shown
// with.
template <class Base>
class HandAd final : public Base {
 public:
  explicit HandAd(const FullScreenNetworkAd& real) {
    this->OnAdPaid = real.OnAdPaid;
    this->OnAdImpressionRecorded = real.OnAdImpressionRecorded;
    this->OnAdClicked = real.OnAdClicked;
    this->OnAdFullScreenContentOpened = real.OnAdFullScreenContentOpened;
    this->OnAdFullScreenContentClosed = real.OnAdFullScreenContentClosed;
    this->OnAdFullScreenContentFailed = real.OnAdFullScreenContentFailed;
  }
  bool CanShowAd() const override { return !shown; }
  void Destroy() override {}
  std::string GetResponseDescription() const override { return "by hand"; }
  void Show(std::function<void(const Reward&)> onUserEarnedReward) override {
    shown = true;
    onReward = std::move(onUserEarnedReward);
  }

  bool shown = false;
  std::function<void(const Reward&)> onReward;
};
using HandRewardedAd = HandAd<RewardedAd>;
using HandRewardedInterstitialAd = HandAd<RewardedInterstitialAd>;

// The mediation service's information about an ad of a unit.
inline MediationAdInfo AdInfo(const std::string& unit, const std::string& format, double revenue = 0.01) {
  MediationAdInfo info;
  info.adUnitIdentifier = unit;
  info.adFormat = format;
  info.networkName = "SimNetwork";
  info.revenue = revenue;
  return info;
}

// The facade's provider switches as the build sets them (true: the network).
struct Switches {
  bool interAdmob = false;
  bool rewardedAdmob = false;
};

class PlacementsTest : public FacadeTest {
 protected:
  // The start-up scene with the placement components, the outside world
  // from `profileJson`, loaded from build index 0.
  void Start(const std::string& profileJson = "{}", Switches switches = {}) {
    engine().System<OutsideWorld>().Configure(Profile::Parse(profileJson));
    registry().Add("Startup", [switches](Scene) {
      Zentavo* z = MakeFacadeAndServices({{0, 5}});
      z->areIntertitialsAdmob = switches.interAdmob;
      z->areRewardedAdmob = switches.rewardedAdmob;
      z->AdmobInterID = "net-inter-unit";
      z->AdmobRVideoID = "net-rewarded-unit";
      z->AdmobRVInterID = "netrvinter-unit";
      z->ApplovoinInterestitialUnitID = "main-inter-unit";
      z->ApplovoinInterestitialUnitID_WO_GB = "second-inter-unit";
      z->ApplovoinRewardedVideoUnitID = "rewarded-unit";
      GameObject& o = z->gameObject();
      z->RVInterObj = GameObject::Create("RVInterObj", &o.transform());
      z->RVInterObj->SetActive(false);
      z->RVInterObj->AddComponent<AdmobRVInter>();
      o.AddComponent<InterestitialsManager>();
      o.AddComponent<RVManager>();
    });
    registry().Add("MainMenu", [](Scene) { GameObject::Create("MainMenu"); });
    engine().LoadFirstScene(0);
  }

  // The providers' start: the SDKs' own initialisation, which the app-open
  // components make, then the facade's (which loads both interstitial
  // units). In the build the facade's comes first and the network's early
  // loads fail, to be asked again once it has started; here the placements
  // get their first loads answered at once.
  void StartProviders() {
    outside::MediationSdk().InitializeSdk();
    outside::AdNetworkSdk().Initialize({});
    facade().initZentavo(NetworkBannerPosition::TopRight, MediationBannerPosition::TopRight, false);
  }

  InterestitialsManager& inter() { return *InterestitialsManager::Instance(); }
  RVManager& rv() { return *RVManager::Instance(); }
  AdmobRVInter* rvInter() { return AdmobRVInter::Instance(); }
  FullScreenAdControl* screen() { return engine().System<OutsideWorld>().fullScreenAdOnScreen(); }

  // Runs frames until `done` holds or `seconds` of real time have passed.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    const double end = Time::realtimeSinceStartupAsDouble() + seconds;
    while (!done() && Time::realtimeSinceStartupAsDouble() < end) engine().Step();
    return done();
  }

  // Moves the wall clock to `moment` without running a frame, to the
  // microsecond, so that interval edges can be hit exactly.
  void PassWallClockTo(DateTime moment) {
    engine().PassTimeWithoutFrames((moment - DateTime::UtcNow()).TotalSeconds());
  }

  bool MainUnitReady() { return outside::MediationSdk().IsInterstitialReady("main-inter-unit"); }
  bool SecondUnitReady() { return outside::MediationSdk().IsInterstitialReady("second-inter-unit"); }
  bool RewardedReady() { return outside::MediationSdk().IsRewardedAdReady("rewarded-unit"); }

  // `ad` records of a provider and call ("load", "show", "event"), optionally
  // of one unit (clear text; compared masked) and event, from index `from`
  // of the transcript on.
  std::vector<Json> AdRecords(std::string_view provider, std::string_view call, std::string_view unit = {},
                              std::string_view event = {}, size_t from = 0) {
    std::vector<Json> out;
    const auto& records = engine().transcript().records();
    for (size_t i = from; i < records.size(); ++i) {
      const Json& r = records[i];
      if (r["k"] != "ad" || r.value("provider", "") != provider || r.value("call", "") != call) continue;
      if (!unit.empty() && r.value("unit", "") != MaskedId(unit)) continue;
      if (!event.empty() && r.value("event", "") != event) continue;
      out.push_back(r);
    }
    return out;
  }
  size_t Mark() { return engine().transcript().records().size(); }
  int CountLogFrom(size_t from, std::string_view line) {
    int n = 0;
    const auto& records = engine().transcript().records();
    for (size_t i = from; i < records.size(); ++i)
      n += records[i]["k"] == "log" && records[i].value("msg", "") == line;
    return n;
  }
};

}  // namespace hunt::test
