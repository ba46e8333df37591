// Banners and medium rectangles on both providers, reached through the
// facade's banner operations as the game would: the request each show makes,
// the bookkeeping the app-open ads read, hide before load, the banner asked
// for before the providers start, a click's app-open suspension, and the
// revenue records.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/device/Device.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/sim/adnetwork/SimAdNetwork.hpp"
#include "platform/sim/mediation/SimMediation.hpp"
#include "services/FacadeFixture.hpp"
#include "services/ads/AdmobBanners.hpp"
#include "services/ads/MaxBanners.hpp"
#include "services/facade/OutsideServices.hpp"

namespace hunt::test {
namespace {

// The provider a test aims at. It becomes the facade's isBannerAdmob flag through UseProvider and
// the "provider" text of the ad records through ProviderName.
enum class Provider { Network, Mediation };
// The two formats go by different words in different places: MedRect is "mrec" in the ad records
// and the simulations' click calls, "MedRect" in analytics events, and "big banner" in the
// facade's operations and log lines.
enum class Kind { Banner, MedRect };

// These strings have two uses that must keep working together: Ad compares them with the
// "provider" field of the records, and the parameterised suites build test names from them, so
// they may hold only letters, digits and underscores.
const char* ProviderName(Provider p) { return p == Provider::Network ? "network" : "mediation"; }
const char* FormatName(Kind k) { return k == Kind::Banner ? "banner" : "mrec"; }
// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads have to stay in the
// namespace of the enums. Without them a failing parameter would not print under its name.
void PrintTo(Provider p, std::ostream* os) { *os << ProviderName(p); }
void PrintTo(Kind k, std::ostream* os) { *os << FormatName(k); }

// The usual order in a test is Boot, StartProviders, UseProvider, then Show. StartProviders is
// left out or delayed where the behaviour before the start is the subject. Results are read from
// the facade's flags and from the engine's transcript, where Mark taken before an action limits
// the search to what that action caused.
class BannersTest : public FacadeTest {
 protected:
  // The start-up world with both banner components beside the facade, run
  // until the remote configuration has settled (analytics ready). The banner
  // switches are then set as each test needs them.
  void Boot(const std::string& profile = "{}") {
    Launch(profile);
    GameObject& o = facade().gameObject();
    // Both components sit on the facade's own object, and their unit ids are in place before the
    // configuration settles and before a provider starts.
    o.AddComponent<AdmobBanners>();
    o.AddComponent<MaxBanners>();
    Zentavo& z = facade();
    z.AdmobBannerID = "network-banner";
    z.AdmobBigBannerID = "network-mrec";
    z.ApplovinBannerUnitID = "mediation-banner";
    z.ApplovinBigBannerUnitID = "mediation-mrec";
    UntilFetched();
    // Set after the configuration has settled, so each test begins with adaptive sizes permitted
    // and collapsible banners not. A test that needs other values must assign them after Boot.
    z.isBannerAdaptive = true;
    z.isBannerCollapseable = false;
  }
  // The provider start as the start-up screen makes it, and the providers'
  // own starts, which the app-open components would make.
  // The in-app update would suspend app-open ads as well: it stays off.
  void StartProviders() {
    facade().EnableForceUpdate = false;
    // The corner given here shows up later: a mediation banner asked for before the start is
    // created at TopRight, not at the position of its own Show.
    facade().initZentavo(NetworkBannerPosition::TopRight, MediationBannerPosition::TopRight, false);
    outside::MediationSdk().InitializeSdk();
    outside::AdNetworkSdk().Initialize({});
  }
  // This only sets the flag, so it must come before the Show it is meant for.
  void UseProvider(Provider p) { facade().isBannerAdmob = p == Provider::Network; }

  // Both positions are handed over each time, and the selected provider's one counts. The
  // collapsible and adaptive arguments have no effect for a medium rectangle. The names
  // menu_banner and menu_mrec come back as the first parameter of the AdClick and AdPaid events.
  void Show(Kind kind, bool collapsible = false, bool adaptive = false,
            NetworkBannerPosition networkPosition = NetworkBannerPosition::Bottom,
            MediationBannerPosition mediationPosition = MediationBannerPosition::BottomCenter) {
    if (kind == Kind::Banner) {
      facade().ShowBanner("menu_banner", AdSize{468, 60}, networkPosition, mediationPosition, collapsible,
                          adaptive);
    } else {
      facade().showBigBanner("menu_mrec", networkPosition, mediationPosition);
    }
  }
  void Hide(Kind kind) { kind == Kind::Banner ? facade().hideBanner() : facade().hideBigBanner(); }
  // This reads the facade's bookkeeping, not the transcript, so a test can see the two disagree,
  // for instance a view already requested but not yet marked as shown.
  bool Shown(Kind kind) {
    return kind == Kind::Banner ? facade().bannerBeingShown : facade().BigbannerBeingShown;
  }

  // `ad` records of one provider, call and format, since `from`.
  std::vector<Json> Ad(Provider p, const std::string& call, const std::string& format, size_t from = 0) {
    std::vector<Json> out;
    const auto& records = engine().transcript().records();
    for (size_t i = from; i < records.size(); ++i) {
      const Json& r = records[i];
      // The kind is tested first because records of other kinds need not have a provider or a
      // call, and reading a missing key of a const Json object with [] is undefined. The format is
      // read with a default, so a record without one simply does not match.
      if (r["k"] == "ad" && r["provider"] == ProviderName(p) && r["call"] == call &&
          r.value("format", "") == format)
        out.push_back(r);
    }
    return out;
  }
  // The index the next record will get: with 40 records written it returns 40, and a search from
  // there skips all the earlier ones.
  size_t Mark() { return engine().transcript().records().size(); }
  // Where a record first appears after `from`: a log line, an analytics event
  // or an attribution call.
  long IndexOf(const std::string& kind, const std::string& field, const std::string& value, size_t from) {
    // The result is an index into the whole transcript, not an offset from `from`, so two results
    // can be compared directly to prove which record came first.
    const auto& records = engine().transcript().records();
    for (size_t i = from; i < records.size(); ++i)
      if (records[i]["k"] == kind && records[i].value(field, "") == value) return static_cast<long>(i);
    // No match gives -1. Order checks therefore first assert that an index is at least 0, because
    // -1 would pass as "earlier" than anything.
    return -1;
  }

  // Casting to a reference throws std::bad_cast if the service in place is not the simulated one,
  // so a wrong set-up stops the test instead of yielding a null pointer.
  SimAdNetwork& network() { return dynamic_cast<SimAdNetwork&>(outside::AdNetworkSdk()); }
  SimMediation& mediation() { return dynamic_cast<SimMediation&>(outside::MediationSdk()); }
  // The tap is addressed by format name, not by view. Callers assert the result, so a refused tap
  // ends the test before the suspension is examined.
  bool Click(Provider p, Kind kind) {
    return p == Provider::Network ? network().ClickBanner(FormatName(kind))
                                  : mediation().ClickBanner(FormatName(kind));
  }
};

// Seven rows walk through the positions with both permissions given, and the last two take away
// one permission each. The providers are not started here, yet the network's create and load
// requests are expected within one frame of Show.
TEST_F(BannersTest, CollapsibleExtraFollowsThePositionWhenBothAllowIt) {
  struct Case {
    NetworkBannerPosition position;
    bool permitted, asked;
    const char* extra;  // none: no extras at all
  } cases[] = {
      {NetworkBannerPosition::TopRight, true, true, "top"},
      {NetworkBannerPosition::Top, true, true, "top"},
      {NetworkBannerPosition::TopLeft, true, true, "top"},
      {NetworkBannerPosition::BottomLeft, true, true, "bottom"},
      {NetworkBannerPosition::Bottom, true, true, "bottom"},
      {NetworkBannerPosition::BottomRight, true, true, "bottom"},
      {NetworkBannerPosition::Center, true, true, nullptr},
      {NetworkBannerPosition::Top, false, true, nullptr},
      {NetworkBannerPosition::Top, true, false, nullptr},
  };
  Boot();
  UseProvider(Provider::Network);
  for (const Case& c : cases) {
    // The cast relies on NetworkBannerPosition and AdPosition giving the same number to the same
    // place. The expected position at the end of the loop depends on it too.
    SCOPED_TRACE(AdPositionName(static_cast<AdPosition>(c.position)));
    facade().isBannerCollapseable = c.permitted;
    const size_t from = Mark();
    // The log count runs over the whole test, so each row compares it with its own starting value.
    const int collapsibleLines = CountLog("Zentavo: Banners are Collapseable");
    Show(Kind::Banner, c.asked, false, c.position);
    Frames(1);
    const std::vector<Json> loads = Ad(Provider::Network, "load", "banner", from);
    ASSERT_EQ(loads.size(), 1u);
    if (c.extra) {
      // The whole extras object is compared, so an additional key would fail the row as well.
      EXPECT_EQ(loads[0]["extras"], Json({{"collapsible", c.extra}}));
    } else {
      EXPECT_FALSE(loads[0].contains("extras"));
    }
    // The line depends on the two permissions alone. The Center row shows the difference: it logs
    // the line once although its request carries no extras.
    EXPECT_EQ(CountLog("Zentavo: Banners are Collapseable") - collapsibleLines,
              c.permitted && c.asked ? 1 : 0);
    const std::vector<Json> creates = Ad(Provider::Network, "create", "banner", from);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0]["position"], AdPositionName(static_cast<AdPosition>(c.position)));
  }
}

// The four rows are the full truth table of permission and request, and only the first may give an
// adaptive banner. Each row runs on the network and then on the mediation.
TEST_F(BannersTest, AdaptiveOnlyWhenBothThePermissionAndTheCallAllowIt) {
  struct Case {
    bool permitted, asked, adaptive;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
  Boot();
  StartProviders();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "permitted " << c.permitted << ", asked " << c.asked);
    facade().isBannerAdaptive = c.permitted;

    UseProvider(Provider::Network);
    size_t from = Mark();
    Show(Kind::Banner, false, c.asked);
    Frames(1);
    const std::vector<Json> creates = Ad(Provider::Network, "create", "banner", from);
    ASSERT_EQ(creates.size(), 1u);
    // Landscape at the screen's full width, as the provider sizes it.
    const AdSize expected =
        c.adaptive ? outside::AdNetworkSdk().AnchoredAdaptiveBannerSize(AdOrientation::Landscape, 1280)
                   : AdSize{468, 60};
    EXPECT_EQ(creates[0]["size"], Json::array({expected.width, expected.height}));
    EXPECT_EQ(AdmobBanners::Instance()->CurrentSimpleBannerSize, expected);
    // The component remembers what the call asked for, not what came of it. In the second row (not
    // permitted, asked) this is true while the size stays 468 by 60.
    EXPECT_EQ(AdmobBanners::Instance()->isCurrentoverRideFirebaseSize, c.asked);

    UseProvider(Provider::Mediation);
    from = Mark();
    Show(Kind::Banner, false, c.asked);
    Frames(1);
    const std::vector<Json> extras = Ad(Provider::Mediation, "set_extra", "banner", from);
    const std::vector<Json> backgrounds = Ad(Provider::Mediation, "background", "banner", from);
    // On the mediation the two outcomes exclude each other: an adaptive banner gets the extra and
    // no background, any other gets a background and no extra.
    if (c.adaptive) {
      ASSERT_EQ(extras.size(), 1u);
      EXPECT_EQ(extras[0]["key"], "adaptive_banner");
      EXPECT_EQ(extras[0]["value"], "true");
      EXPECT_TRUE(backgrounds.empty());
    } else {
      EXPECT_TRUE(extras.empty());
      ASSERT_EQ(backgrounds.size(), 1u);
      EXPECT_EQ(backgrounds[0]["color"], "#000000FF");
    }
    EXPECT_EQ(Ad(Provider::Mediation, "show", "banner", from).size(), 1u);
    EXPECT_EQ(MaxBanners::Instance()->isBannerOverridden, c.asked);
  }
  // These counts cover all rows and both providers together, so they show that each line was
  // written at some point, not which row wrote it.
  EXPECT_GT(
      CountLog("Zentavo: Banner Size is Adaptive:False Unless it is Overridden: Override Value is True"), 0);
  EXPECT_GT(CountLog("Zentavo: Showing Custom Size Banner"), 0);
  EXPECT_GT(CountLog("Zentavo: Showing Banner: Size Banner"), 0);
}

// Each kind on each provider: shown once loaded, and a hide destroys it.
class BannerKindTest : public BannersTest, public testing::WithParamInterface<std::tuple<Provider, Kind>> {};

TEST_P(BannerKindTest, ShownOnceLoadedAndHiddenByDestroying) {
  const auto [provider, kind] = GetParam();
  Boot();
  StartProviders();
  UseProvider(provider);
  const size_t from = Mark();
  Show(kind);
  // The request alone must not mark the view as shown. The flag waits for the provider's loaded
  // answer, which arrives within the two simulated seconds that follow.
  EXPECT_FALSE(Shown(kind));
  engine().RunSeconds(2);
  EXPECT_TRUE(Shown(kind));
  EXPECT_EQ(Ad(provider, "create", FormatName(kind), from).size(), 1u);
  const Provider other = provider == Provider::Network ? Provider::Mediation : Provider::Network;
  // The provider that was not selected must not have built a view of its own.
  EXPECT_TRUE(Ad(other, "create", FormatName(kind), from).empty());
  Hide(kind);
  Frames(1);
  EXPECT_FALSE(Shown(kind));
  EXPECT_EQ(Ad(provider, "destroy", FormatName(kind), from).size(), 1u);
  EXPECT_EQ(CountLog(kind == Kind::Banner ? "Zentavo: Hiding BannerAds" : "Zentavo: Hiding BigBannerAds: "),
            1);
  // With no answer outstanding the hide flag stays set. HiddenWhileLoadingNeverShows covers the
  // other case, where a late answer clears it.
  EXPECT_TRUE(kind == Kind::Banner ? facade().bannerHideCallSent : facade().bigBannerHideCallSent);
}

// A hide while the view loads: the provider's answer never marks it shown,
// not even an answer already on its way when the hide came.
TEST_P(BannerKindTest, HiddenWhileLoadingNeverShows) {
  const auto [provider, kind] = GetParam();
  Boot();
  StartProviders();
  UseProvider(provider);
  engine().RunSeconds(1);  // the mediation provider has started
  const size_t from = Mark();
  Show(kind);
  // Ten frames let the request get under way but must end before the load does: the loaded line is
  // counted as exactly one below, and that one belongs to the answer played by hand.
  Frames(10);
  // The loaded handler as the provider holds it now, to play an answer that
  // crossed the hide.
  std::function<void()> inFlight;
  // The handler is copied before the hide, so it can still be called afterwards whatever the hide
  // does to the view. On the network it belongs to the view. On the mediation it belongs to the
  // format's event and takes a unit and ad information, so the wrapper supplies dummy values.
  if (provider == Provider::Network) {
    AdmobBanners& b = *AdmobBanners::Instance();
    inFlight = (kind == Kind::Banner ? b.SimplebannerView : b.BigBannerView)->OnBannerAdLoaded;
  } else {
    auto loaded = (kind == Kind::Banner ? outside::MediationSdk().Banner : outside::MediationSdk().MRec)
                      .OnAdLoadedEvent;
    inFlight = [loaded] { loaded("unit", MediationAdInfo{}); };
  }
  Hide(kind);
  engine().RunSeconds(3);
  EXPECT_FALSE(Shown(kind));
  const std::string format = FormatName(kind);
  // After the hide the provider itself must not report a load either, so the only loaded answer is
  // the one played next.
  for (const Json& e : Ad(provider, "event", format, from)) EXPECT_NE(e["event"], "loaded") << e.dump();

  // The late answer reaches the handler and is logged, but instead of marking the view as shown it
  // uses up the hide flag. The flag must not outlive it, since the next request has to show again.
  inFlight();
  EXPECT_FALSE(Shown(kind));
  EXPECT_FALSE(kind == Kind::Banner ? facade().bannerHideCallSent : facade().bigBannerHideCallSent);
  EXPECT_EQ(CountLog(kind == Kind::Banner ? "Zentavo: BannerHandleAdLoaded event received"
                                          : "Zentavo: BigBannerHandleAdLoaded event received"),
            1);

  // The next request shows again.
  Show(kind);
  engine().RunSeconds(2);
  EXPECT_TRUE(Shown(kind));
}

TEST_P(BannerKindTest, AClickSuspendsAppOpenAdsUntil15SecondsAfterTheReturn) {
  const auto [provider, kind] = GetParam();
  Boot();
  StartProviders();
  UseProvider(provider);
  analytics().logBannerAdData = true;
  Show(kind);
  engine().RunSeconds(2);
  // Starting from an unsuspended state makes sure that the suspension seen below comes from the
  // click.
  ASSERT_FALSE(facade().pauseOpenAds);
  const size_t from = Mark();
  ASSERT_TRUE(Click(provider, kind));
  Frames(3);
  EXPECT_TRUE(facade().pauseOpenAds);
  EXPECT_TRUE(facade().isBannerClicked);
  EXPECT_GE(IndexOf("log", "msg", "Zentavo: BannerAd Clicked", from), 0);
  const std::vector<Json> clicks = Events("AdClick");
  // Events is read before the second tap, so exactly one click is expected. Parameters are name
  // and value pairs: the first holds the placement, the last the format.
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["params"][0][1], kind == Kind::Banner ? "menu_banner" : "menu_mrec");
  EXPECT_EQ(clicks[0]["params"].back()[1], kind == Kind::Banner ? "Banner" : "MedRect");

  // Without leaving the game the suspension ends 15 s after the click.
  engine().RunSeconds(14.8);
  EXPECT_TRUE(facade().pauseOpenAds);
  engine().RunSeconds(0.4);
  EXPECT_FALSE(facade().pauseOpenAds);

  // The player spends a minute in what the tap opened.
  ASSERT_TRUE(Click(provider, kind));
  Frames(3);
  // The minute away is far longer than the 15 s. The game is still suspended 14.8 s after the
  // return, so the wait has to count from the return and not from the click.
  Device::Background(60);
  EXPECT_FALSE(facade().isBannerClicked);
  Frames(1);  // the return's decision
  EXPECT_GT(CountLog("Zentavo: Cannot Show Open Ads because they are Temporarily Disabled."), 0);
  engine().RunSeconds(14.8);
  EXPECT_TRUE(facade().pauseOpenAds);
  engine().RunSeconds(0.4);
  EXPECT_FALSE(facade().pauseOpenAds);
  // One ending for each of the two clicks. The second click and the return after it must share a
  // single ending, otherwise this would be 3.
  EXPECT_EQ(CountLog("Zentavo: Temporary OpenAds Paused Disabled"), 2);
}

// A tap that takes the player out of the game at once: the click and the
// leaving come in the same frame, and the provider reports the click only
// after the return. The return still finds app-open ads suspended, and they
// stay so for 15 s after it, on both providers, whichever thread the
// provider calls back from.
class BannerClickThreadTest : public BannersTest,
                              public ::testing::WithParamInterface<std::tuple<Provider, bool>> {};

TEST_P(BannerClickThreadTest, AClickThatLeavesTheGameInItsOwnFrameStillSuspendsAppOpenAdsOnTheReturn) {
  const auto [provider, otherThread] = GetParam();
  // The profile makes the providers call back from another thread. The expectations are the same
  // for both settings.
  Boot(otherThread ? R"({"callbacks":"other_thread"})" : "{}");
  StartProviders();
  UseProvider(provider);
  Show(Kind::Banner);
  engine().RunSeconds(2);
  ASSERT_TRUE(Shown(Kind::Banner));
  ASSERT_FALSE(facade().pauseOpenAds);
  const size_t from = Mark();
  ASSERT_TRUE(Click(provider, Kind::Banner));
  // No frame runs between the tap and the leaving, so the click has not been handled when the game
  // goes to the background.
  Device::Background(60);
  EXPECT_FALSE(facade().pauseOpenAds);  // the click is still on its way
  // This single frame must both deliver the click and take the return's decision on an app-open
  // ad, with the click handled in time to refuse it.
  Frames(1);
  EXPECT_GE(IndexOf("log", "msg", "Zentavo: BannerAd Clicked", from), 0);
  EXPECT_TRUE(facade().pauseOpenAds);
  EXPECT_GE(
      IndexOf("log", "msg", "Zentavo: Cannot Show Open Ads because they are Temporarily Disabled.", from), 0);
  // A negative index means the line never appeared: the return did not go on to show an app-open
  // ad.
  EXPECT_LT(IndexOf("log", "msg", "Zentavo: Show OpenAds on State Changed.", from), 0);
  engine().RunSeconds(14.9);
  EXPECT_TRUE(facade().pauseOpenAds);
  engine().RunSeconds(0.2);
  EXPECT_FALSE(facade().pauseOpenAds);
}

// Two providers times two callback threads give four runs.
INSTANTIATE_TEST_SUITE_P(BothProviders, BannerClickThreadTest,
                         testing::Combine(testing::Values(Provider::Network, Provider::Mediation),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Provider, bool>>& each) {
                           // Names such as network_OtherThread must be unique and hold only
                           // letters, digits and underscores, as GoogleTest requires.
                           return std::string(ProviderName(std::get<0>(each.param))) +
                                  (std::get<1>(each.param) ? "_OtherThread" : "_MainThread");
                         });

TEST_F(BannersTest, AMediationBannerAskedBeforeTheProviderStartAppearsWhenTheyStart) {
  Boot();
  UseProvider(Provider::Mediation);
  int initCallbacks = 0;
  // The callback refers to a local variable, so it must not run once the test body has ended.
  facade().setSDKInitCallback([&initCallbacks] { ++initCallbacks; });
  const size_t from = Mark();
  // The arguments are the opposite of what appears after the start, which shows that the early
  // call is remembered only as a wish for a banner: its collapsible, adaptive and position values
  // are not replayed.
  Show(Kind::Banner, /*collapsible=*/true, /*adaptive=*/false);
  Frames(1);
  EXPECT_TRUE(facade().bannerCalledBeforeInit);
  EXPECT_EQ(
      CountLog(
          "Zentavo:  Calling Show Banner SDK is not Initialized. Make sure you have called init funtion."),
      1);
  EXPECT_TRUE(Ad(Provider::Mediation, "create", "banner", from).empty());

  StartProviders();
  Frames(1);
  EXPECT_FALSE(facade().bannerCalledBeforeInit);
  EXPECT_EQ(initCallbacks, 1);
  EXPECT_EQ(CountLog("Zentavo: Show Banner Called Before Init."), 1);
  // Adaptive on and collapsible off, at the position the provider start gave.
  EXPECT_TRUE(facade()._adaptiveBanner);
  EXPECT_FALSE(facade()._collapseableBanner);
  const std::vector<Json> creates = Ad(Provider::Mediation, "create", "banner", from);
  ASSERT_EQ(creates.size(), 1u);
  // Show asked for BottomCenter by default, so TopRight can only come from the provider start.
  EXPECT_EQ(creates[0]["position"], "TopRight");
  EXPECT_EQ(Ad(Provider::Mediation, "set_extra", "banner", from).size(), 1u);
  engine().RunSeconds(2);
  EXPECT_TRUE(facade().bannerBeingShown);
}

TEST_F(BannersTest, TheBuildSettingShowsTheBannerAtTheProviderStart) {
  Boot();
  // This has to be set before StartProviders, which acts on it. Neither Show nor UseProvider is
  // called, so the banner comes from the setting alone, and on the mediation.
  facade().EnableBannerOnInit = true;
  const size_t from = Mark();
  StartProviders();
  engine().RunSeconds(2);
  EXPECT_EQ(Ad(Provider::Mediation, "create", "banner", from).size(), 1u);
  EXPECT_TRUE(facade().bannerBeingShown);
}

TEST_F(BannersTest, AMediationMediumRectangleBeforeTheStartIsNotRemembered) {
  Boot();
  const size_t from = Mark();
  // The component is called directly, so its own check for a started provider answers, with a log
  // line worded differently from the banner's.
  MaxBanners::Instance()->showBigBanner(MediationBannerPosition::CenterLeft);
  Frames(1);
  EXPECT_EQ(CountLog("Zentavo: SDK is not Initialized. Make sure you have called init function."), 1);
  EXPECT_TRUE(Ad(Provider::Mediation, "create", "mrec", from).empty());
  // The position is stored even though the request itself is dropped.
  EXPECT_EQ(MaxBanners::Instance()->CurrentBigBannerPosition, MediationBannerPosition::CenterLeft);
  StartProviders();
  engine().RunSeconds(2);
  EXPECT_FALSE(facade().BigbannerBeingShown);  // not remembered, unlike the banner
}

TEST_F(BannersTest, ANewNetworkBannerReplacesTheOldViewWhoseHandlersAreDetached) {
  Boot();
  StartProviders();
  UseProvider(Provider::Network);
  Show(Kind::Banner);
  // Holding a second reference keeps the replaced view alive, so its handlers can be examined
  // after the component has let go of it.
  const std::shared_ptr<BannerView> old = AdmobBanners::Instance()->SimplebannerView;
  const size_t from = Mark();
  Show(Kind::Banner, false, false, NetworkBannerPosition::Top);
  Frames(1);
  EXPECT_NE(AdmobBanners::Instance()->SimplebannerView, old);
  // All five handlers must be empty. One left attached could let a late answer of the old view
  // change the state of the new one.
  EXPECT_FALSE(old->OnBannerAdLoaded || old->OnBannerAdLoadFailed || old->OnAdFullScreenContentOpened ||
               old->OnAdFullScreenContentClosed || old->OnAdPaid);
  const long destroyed = IndexOf("ad", "call", "destroy", from);
  const long created = IndexOf("ad", "call", "create", from);
  // Without this check a missing destroy record, at -1, would pass the comparison below.
  ASSERT_GE(destroyed, 0);
  EXPECT_LT(destroyed, created);
  engine().RunSeconds(2);
  EXPECT_EQ(CountLog("Zentavo: BannerHandleAdLoaded event received"), 1);  // the old view's answer never came
}

TEST_F(BannersTest, LoadFailuresAreLoggedAndOnlyTheMediationClearsTheShownFlag) {
  // A fill of 0 makes every banner request on both providers end in a load failure.
  Boot(
      R"({"ad_network": {"formats": {"banner": {"fill": 0}}}, "mediation": {"formats": {"banner": {"fill": 0}}}})");
  StartProviders();
  for (const Provider p : {Provider::Network, Provider::Mediation}) {
    SCOPED_TRACE(ProviderName(p));
    UseProvider(p);
    facade().bannerBeingShown = true;  // an earlier banner
    Show(Kind::Banner);
    engine().RunSeconds(2);
    // The flag set by hand survives a network failure and is cleared by a mediation failure, so
    // the expected value is simply whether the provider is the network.
    EXPECT_EQ(facade().bannerBeingShown, p == Provider::Network);
  }
  // The two messages differ only in a capital letter and the full stop, so each count belongs to
  // one provider: first the network, then the mediation.
  EXPECT_EQ(CountLog("Zentavo: BannerHandleFailedToReceiveAd event received with message: No fill."), 1);
  EXPECT_EQ(CountLog("Zentavo: BannerHandleFailedToReceiveAd event received with message: No Fill"), 1);
}

// The paid records in their order, and the first-launch impression event.
TEST_P(BannerKindTest, RevenueIsRecordedInOrder) {
  const auto [provider, kind] = GetParam();
  Boot();
  StartProviders();
  UseProvider(provider);
  analytics().logBannerAdData = true;
  const size_t from = Mark();
  Show(kind);
  engine().RunSeconds(2);
  const bool big = kind == Kind::MedRect;
  const long attribution = IndexOf("attribution", "call", "ad_revenue", from);
  const long firstLaunch = IndexOf("analytics", "event", "D0_Banner_Imp", from);
  const long paid = IndexOf("analytics", "event", "AdPaid", from);
  // All three indexes must exist before they are compared, because a missing record would count as
  // the earliest one.
  ASSERT_GE(attribution, 0);
  ASSERT_GE(firstLaunch, 0);
  ASSERT_GE(paid, 0);
  const std::vector<Json> paidEvents = Events("AdPaid");
  ASSERT_EQ(paidEvents.size(), 1u);
  EXPECT_EQ(paidEvents[0]["params"][0][1], big ? "menu_mrec" : "menu_banner");
  EXPECT_EQ(paidEvents[0]["params"].back()[1], big ? "MedRect" : "Banner");
  if (provider == Provider::Network) {
    const long line = IndexOf(
        "log", "msg", big ? "Zentavo: onBigBannerAdPaid 0.01 USD" : "Zentavo: onBannerAdPaid 0.01 USD", from);
    ASSERT_GE(line, 0);
    // The formats differ in where the log line falls: for a medium rectangle it comes after the
    // attribution and first-launch records, for a banner before both. AdPaid is last in either
    // case.
    if (big) {
      EXPECT_TRUE(attribution < firstLaunch && firstLaunch < line && line < paid);
    } else {
      EXPECT_TRUE(line < attribution && attribution < firstLaunch && firstLaunch < paid);
    }
    const std::vector<Json> revenue = Records("attribution");
    // The parameters are compared as a whole, so the attribution record must carry the ad_type
    // pair and nothing else.
    EXPECT_NE(
        std::find_if(revenue.begin(), revenue.end(),
                     [&](const Json& r) {
                       return r.value("call", "") == "ad_revenue" &&
                              r["params"] ==
                                  Json::array({Json::array({"ad_type", big ? "MedRectPaid" : "BannerPaid"})});
                     }),
        revenue.end());
  } else {
    const long impression = IndexOf("analytics", "event", "ad_impression", from);
    const long done = IndexOf(
        "log", "msg",
        big ? "Zentavo: OnAdRevenuePaidEventBigBanner done" : "Zentavo: OnAdRevenuePaidEventBanner done",
        from);
    // This line is common to both formats and closes the sequence, while the line before it is the
    // format's own and comes ahead of AdPaid.
    const long last = IndexOf("log", "msg", "Zentavo: OnAdRevenuePaidEvent done", from);
    ASSERT_GE(impression, 0);
    ASSERT_GE(done, 0);
    EXPECT_TRUE(impression < done && done < paid);
    // Here the formats differ only in the middle: a medium rectangle sends attribution before the
    // first-launch event, a banner the other way round.
    if (big) {
      EXPECT_TRUE(paid < attribution && attribution < firstLaunch && firstLaunch < last);
    } else {
      EXPECT_TRUE(paid < firstLaunch && firstLaunch < attribution && attribution < last);
    }
  }
}

TEST_F(BannersTest, LaterLaunchesSendNoFirstLaunchImpression) {
  // Stored before Boot, so the launch already finds an earlier session counted.
  // RevenueIsRecordedInOrder runs without it and does expect the event.
  PlayerPrefs::SetInt("SDKsessionNumber", 1);
  Boot();
  StartProviders();
  for (const Provider p : {Provider::Network, Provider::Mediation}) {
    UseProvider(p);
    Show(Kind::Banner);
    Show(Kind::MedRect);
    engine().RunSeconds(2);
  }
  // This keeps the next check from passing for nothing: revenue was recorded, so a first-launch
  // event had its chance to be sent.
  EXPECT_FALSE(Records("attribution").empty());
  EXPECT_TRUE(Events("D0_Banner_Imp").empty());
}

TEST_F(BannersTest, MediationBannerRecordsGoThroughTheMediationVariantOnly) {
  Boot();
  StartProviders();
  UseProvider(Provider::Mediation);
  analytics().logBannerAdData = true;
  Show(Kind::Banner);
  Show(Kind::MedRect);
  engine().RunSeconds(2);
  for (const char* event : {"AdRequest", "AdPaid"}) {
    const std::vector<Json> records = Events(event);
    // One record for each of the two formats. A record sent a second time through the network's
    // variant would raise the count.
    ASSERT_EQ(records.size(), 2u) << event;
    for (const Json& r : records) {
      const Json& params = r["params"];
      // The pair is looked up by name, so the test does not depend on its place in the list.
      const auto platform =
          std::find_if(params.begin(), params.end(), [](const Json& p) { return p[0] == "AdPlatform"; });
      ASSERT_NE(platform, params.end());
      EXPECT_EQ((*platform)[1], "Max") << r.dump();
    }
  }
}

// Two providers times two formats give four runs of each BannerKindTest test, so its four tests
// make 16, with names such as mediation_mrec.
INSTANTIATE_TEST_SUITE_P(Each, BannerKindTest,
                         testing::Combine(testing::Values(Provider::Network, Provider::Mediation),
                                          testing::Values(Kind::Banner, Kind::MedRect)),
                         [](const testing::TestParamInfo<std::tuple<Provider, Kind>>& each) {
                           return std::string(ProviderName(std::get<0>(each.param))) + "_" +
                                  FormatName(std::get<1>(each.param));
                         });

}  // namespace
}  // namespace hunt::test
