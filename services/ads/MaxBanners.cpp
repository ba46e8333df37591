/*
 * Drives two ad views, a banner and a medium rectangle, through one mediation SDK, while the
 * facade Zentavo holds the flags that other components read too. A show call creates the view and
 * asks for it; whether it counts as on screen is settled later, when a load event reaches OnLoaded
 * or OnLoadFailed. SubscribeToEvents wires one set of handlers for both views, and the big flag
 * picks the facade fields, ad format and placement. Start has to run before a show for its events
 * to be heard here. Showing, hiding and event handling do nothing without a facade.
 */
#include "services/ads/MaxBanners.hpp"

#include <iterator>

#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/ads/PlacementRules.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "services/analytics/Zentavo_AppsFlyer.hpp"
#include "services/facade/OutsideServices.hpp"

namespace hunt {
namespace {

using AdFormats = FirebaseManager::AdFormats;
using AdStatus = FirebaseManager::AdStatus;

// By the facade's position code.
constexpr MediationAdPosition kAdPositions[] = {
    MediationAdPosition::TopLeft,    MediationAdPosition::TopCenter,    MediationAdPosition::TopRight,
    MediationAdPosition::Centered,   MediationAdPosition::CenterLeft,   MediationAdPosition::CenterRight,
    MediationAdPosition::BottomLeft, MediationAdPosition::BottomCenter, MediationAdPosition::BottomRight};
// BottomRight has code 8, so 8 + 1 matches the nine entries. The check covers the count, not the
// order: a new position goes before BottomRight, with its entry at the same index of the table.
static_assert(static_cast<int>(MediationBannerPosition::BottomRight) + 1 == std::size(kAdPositions));

// The code is itself the index: code 7 gives BottomCenter. It must lie between 0 and 8.
MediationAdPosition ToAdPosition(MediationBannerPosition position) {
  return kAdPositions[static_cast<int>(position)];
}

}  // namespace

// Looks the component up on first use and keeps it. The result is null when none is found, so
// callers test it, as RestoreBanners does.
MaxBanners* MaxBanners::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<MaxBanners>();
  return _Instance.get();
}

void MaxBanners::Awake() {
  if (!_Instance) _Instance = this;
}

void MaxBanners::Start() { SubscribeToEvents(); }

// ---------------------------------------------------------------- banner

void MaxBanners::ShowBanner(MediationBannerPosition bannerPosition, bool canBannerBeAdaptive) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // These fields are set ahead of the start-up check, so they hold for an early request too.
  // OpenAdsComponent::RestoreBanners reads the stored position to put the banner back after an
  // app-open ad.
  z->bannerHideCallSent = false;
  isBannerOverridden = canBannerBeAdaptive;
  CurrentSimpleBannerPosition = bannerPosition;
  z->log("Banner Size is Adaptive:" + ToString(z->isBannerAdaptive) +
         " Unless it is Overridden: Override Value is " + ToString(isBannerOverridden));
  if (!z->AdsSDKInitialized) {
    // The provider start shows it.
    z->bannerCalledBeforeInit = true;
    z->log(" Calling Show Banner SDK is not Initialized. Make sure you have called init funtion.");
    return;
  }
  Mediation& sdk = outside::MediationSdk();
  const std::string& unit = z->ApplovinBannerUnitID;
  // An adaptive banner needs both the facade's setting and this call's argument. With
  // isBannerAdaptive true and canBannerBeAdaptive false, the plain banner is created, on a black
  // background.
  if (z->isBannerAdaptive && isBannerOverridden) {
    sdk.CreateBanner(unit, ToAdPosition(bannerPosition));
    sdk.SetBannerExtraParameter(unit, "adaptive_banner", "true");
    z->log("Showing Adaptive Banner");
  } else {
    z->log("Showing Banner: Size Banner");
    sdk.CreateBanner(unit, ToAdPosition(bannerPosition));
    sdk.SetBannerBackgroundColor(unit, Color::black());
  }
  // bannerBeingShown stays untouched here, since the ad may still fail to load; the load events
  // settle it.
  sdk.ShowBanner(unit);
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdRequest, AdFormats::Banner, "", nullptr);
}

void MaxBanners::hideBanner() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // Stays set until the next show, so a load that ends in between is recognised as unwanted. The
  // view is destroyed, not just hidden, which is why ShowBanner creates it anew.
  z->bannerHideCallSent = true;
  z->bannerBeingShown = false;
  z->log("Hiding BannerAds");
  outside::MediationSdk().DestroyBanner(z->ApplovinBannerUnitID);
}

// ------------------------------------------------------ medium rectangle

void MaxBanners::showBigBanner(MediationBannerPosition bigBannerPosition) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // Even a refused request clears the hide flag and moves CurrentBigBannerPosition. Unlike
  // ShowBanner it leaves no note for a later start, so the caller has to ask again.
  z->bigBannerHideCallSent = false;
  CurrentBigBannerPosition = bigBannerPosition;
  if (!z->AdsSDKInitialized) {
    z->log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdRequest, AdFormats::MedRect, "", nullptr);
  Mediation& sdk = outside::MediationSdk();
  sdk.CreateMRec(z->ApplovinBigBannerUnitID, ToAdPosition(bigBannerPosition));
  sdk.ShowMRec(z->ApplovinBigBannerUnitID);
}

void MaxBanners::hideBigBanner() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  z->bigBannerHideCallSent = true;
  z->BigbannerBeingShown = false;
  z->log("Hiding BigBannerAds: ");
  outside::MediationSdk().DestroyMRec(z->ApplovinBigBannerUnitID);
}

// ---------------------------------------------------------------- events

void MaxBanners::SubscribeToEvents() {
  // Tested in each handler before use, because the SDK holds the handlers and may call them after
  // this component is gone.
  const Ref<MaxBanners> self = this;
  Mediation& sdk = outside::MediationSdk();
  // The first pass wires the banner, the second the medium rectangle. big is captured by value, so
  // each handler keeps its own view and can ignore the unit id that comes with the event.
  for (const bool big : {false, true}) {
    Mediation::BannerAdEvents& events = big ? sdk.MRec : sdk.Banner;
    events.OnAdLoadedEvent = OnMainThread<const std::string&, const MediationAdInfo&>(
        [self, big](const std::string&, const MediationAdInfo&) {
          if (self) self->OnLoaded(big);
        });
    events.OnAdLoadFailedEvent = OnMainThread<const std::string&, const MediationErrorInfo&>(
        [self, big](const std::string&, const MediationErrorInfo& error) {
          if (self) self->OnLoadFailed(big, error);
        });
    events.OnAdClickedEvent = OnMainThread<const std::string&, const MediationAdInfo&>(
        [self, big](const std::string&, const MediationAdInfo& info) {
          if (self) self->OnClicked(big, info);
        });
    events.OnAdRevenuePaidEvent = OnMainThread<const std::string&, const MediationAdInfo&>(
        [self, big](const std::string&, const MediationAdInfo& info) {
          if (self) self->OnRevenuePaid(big, info);
        });
  }
}

void MaxBanners::OnLoaded(bool big) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  z->log(big ? "BigBannerHandleAdLoaded event received" : "BannerHandleAdLoaded event received");
  // The shared rule gets the hide as a callback. Take a show, a hide, then a late load:
  // bannerHideCallSent is true, so the fresh view is destroyed through hideBanner.
  OnBannerLoaded(*z, big, [this, big] { big ? hideBigBanner() : hideBanner(); });
}

// Clearing the shown flag also matters to app-open ads: showOpenAds hides and later restores only
// views marked as shown.
void MaxBanners::OnLoadFailed(bool big, const MediationErrorInfo& error) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  z->log(std::string(big ? "BigBannerHandleFailedToReceiveAd" : "BannerHandleFailedToReceiveAd") +
         " event received with message: " + error.message);
  (big ? z->BigbannerBeingShown : z->bannerBeingShown) = false;
}

// A tap on either view sets the same isBannerClicked and the same app-open pause; big only changes
// the format and placement reported.
void MaxBanners::OnClicked(bool big, const MediationAdInfo& info) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  z->log("BannerAd Clicked");
  // The tap leaves the game: the focus handler restarts this countdown at the
  // next focus change, and no game time passes while the app is away, so the
  // suspension lasts 15 s past the return.
  z->pauseOpenAdsTemporarily();
  z->enableOpenAdsWhichWereTemporarilyPaused();
  z->isBannerClicked = true;
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdClick, big ? AdFormats::MedRect : AdFormats::Banner,
                                           big ? z->Placeholder_BigBanner : z->Placeholder_Banner, &info);
}

void MaxBanners::OnRevenuePaid(bool big, const MediationAdInfo& info) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  FirebaseManager& analytics = FirebaseManager::Instance();
  // Only the Firebase records depend on this check. The first-launch event and the AppsFlyer
  // revenue below do not.
  if (analytics.isFirebaseOkToUse()) {
    analytics.logAdImpression(info);
    z->log(big ? "OnAdRevenuePaidEventBigBanner done" : "OnAdRevenuePaidEventBanner done");
    analytics.logMaxAdData(AdStatus::AdPaid, big ? AdFormats::MedRect : AdFormats::Banner,
                           big ? z->Placeholder_BigBanner : z->Placeholder_Banner, &info);
  }
  const bool firstLaunch = IsFirstLaunch(*z);
  // Both views count under the same first-launch event; the branches differ only in which of the
  // two records goes first.
  if (big) {
    Zentavo_AppsFlyer::Instance().trackMaxRevenue(info);
    if (firstLaunch) z->logEvent("D0_Banner_Imp");
  } else {
    if (firstLaunch) z->logEvent("D0_Banner_Imp");
    Zentavo_AppsFlyer::Instance().trackMaxRevenue(info);
  }
  z->log("OnAdRevenuePaidEvent done");
}

}  // namespace hunt
