/*
 * Shows and hides two AdMob views, a banner of variable size and a medium rectangle, each with its
 * own view, request and hide flag. A show call clears the hide flag, destroys the previous view,
 * creates a new one, attaches the handlers and only then loads. The view's events come back
 * through OnMainThread to the On... methods, where the argument big tells which of the two
 * reported. Ad unit ids, switches and the shown and hidden flags live in Zentavo, so without it
 * the show calls do nothing.
 */
#include "services/ads/AdmobBanners.hpp"

#include "platform/device/Device.hpp"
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

// There is no default case, so a compiler that checks enum switches can point out a new position.
// Center, and a value outside the enum, end at the return below.
AdPosition ToAdPosition(NetworkBannerPosition position) {
  switch (position) {
    case NetworkBannerPosition::Top:
      return AdPosition::Top;
    case NetworkBannerPosition::Bottom:
      return AdPosition::Bottom;
    case NetworkBannerPosition::TopLeft:
      return AdPosition::TopLeft;
    case NetworkBannerPosition::TopRight:
      return AdPosition::TopRight;
    case NetworkBannerPosition::BottomLeft:
      return AdPosition::BottomLeft;
    case NetworkBannerPosition::BottomRight:
      return AdPosition::BottomRight;
    case NetworkBannerPosition::Center:
      break;
  }
  return AdPosition::Center;
}

// The "collapsible" extra anchors the expanded banner to the edge it sits on;
// a centred banner has no edge and asks for none.
const char* CollapsibleEdge(NetworkBannerPosition position) {
  // Corners go by their vertical edge: BottomLeft gives "bottom", just as Bottom does.
  switch (position) {
    case NetworkBannerPosition::Top:
    case NetworkBannerPosition::TopLeft:
    case NetworkBannerPosition::TopRight:
      return "top";
    case NetworkBannerPosition::Bottom:
    case NetworkBannerPosition::BottomLeft:
    case NetworkBannerPosition::BottomRight:
      return "bottom";
    case NetworkBannerPosition::Center:
      break;
  }
  return nullptr;
}

// Detached first, so nothing the old view still reports reaches us.
void DetachAndDestroy(std::shared_ptr<BannerView>& view) {
  if (!view) return;
  view->OnBannerAdLoaded = {};
  view->OnBannerAdLoadFailed = {};
  view->OnAdFullScreenContentOpened = {};
  view->OnAdFullScreenContentClosed = {};
  view->OnAdPaid = {};
  view->Destroy();
  // The parameter refers to the caller's member, so this empties the member itself. The object
  // lives on while another shared_ptr, such as the one in OnLoaded, still holds it.
  view.reset();
}

// Converts micros to currency units: 2500000 micros become 2.5. A float keeps about seven
// significant digits, which suits log text; the revenue calls are given the AdValue itself.
std::string Amount(const AdValue& value) {
  return ToString(static_cast<float>(value.valueMicros) / 1000000.0f) + " " + value.currencyCode;
}

}  // namespace

// Searches when nothing is cached, so it can answer before Awake has run. A search that finds
// nothing is not remembered, and the next call searches again.
AdmobBanners* AdmobBanners::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<AdmobBanners>();
  return _Instance.get();
}

// The first instance stays: a second one neither replaces it nor is destroyed here.
void AdmobBanners::Awake() {
  if (!_Instance) _Instance = this;
}

// ---------------------------------------------------------------- banner

void AdmobBanners::ShowBanner(NetworkBannerSize adSize, NetworkBannerPosition bannerPosition,
                              bool CanBannerBeCollapseAble, bool CanBannerBeAdaptive) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // Cleared before the load starts, so that a hide sent for an earlier banner no longer stands
  // when this one reports.
  z->bannerHideCallSent = false;
  CurrentSimpleBannerSize = adSize;
  isCurrentoverRideFirebaseSize = CanBannerBeAdaptive;
  CurrentSimpleBannerPosition = bannerPosition;
  z->log("Banner Size is Adaptive:" + ToString(z->isBannerAdaptive) +
         " Unless it is Overridden: Override Value is " + ToString(CanBannerBeAdaptive));

  // Both switches must be on. If either is off, the caller's adSize is used; if both are on,
  // adSize is replaced by a size worked out from the orientation and screen width at this moment.
  if (z->isBannerAdaptive && CanBannerBeAdaptive) {
    const AdOrientation orientation =
        IsPortrait(Screen::orientation()) ? AdOrientation::Portrait : AdOrientation::Landscape;
    CurrentSimpleBannerSize =
        outside::AdNetworkSdk().AnchoredAdaptiveBannerSize(orientation, Screen::width());
    z->log("Showing Adaptive Banner");
  } else {
    z->log("Showing Custom Size Banner");
  }

  // Overwriting the pointer alone would drop our share of the old view without detaching its
  // handlers or calling Destroy.
  DetachAndDestroy(SimplebannerView);
  SimplebannerView = outside::AdNetworkSdk().CreateBannerView(z->AdmobBannerID, CurrentSimpleBannerSize,
                                                              ToAdPosition(CurrentSimpleBannerPosition));
  // Starts from an empty request, so a "collapsible" extra from an earlier show does not carry
  // over to a banner that must not collapse.
  SimpleBannerRequest = AdRequest{};
  if (z->isBannerCollapseable && CanBannerBeCollapseAble) {
    z->log("Banners are Collapseable");
    if (const char* edge = CollapsibleEdge(CurrentSimpleBannerPosition))
      SimpleBannerRequest.extras["collapsible"] = edge;
  }
  // Attached before LoadAd, so that even an immediate answer finds its handler.
  AttachBannerHandlers(*SimplebannerView, false);
  SimplebannerView->LoadAd(SimpleBannerRequest);
  // A request is logged without placeholder or value; a click adds the placeholder, and a paid
  // event adds both.
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::Banner, std::nullopt, nullptr);
}

void AdmobBanners::hideBanner() {
  Zentavo* z = Zentavo::Instance();
  if (z) {
    // Set even when there is no view to destroy. Without Zentavo the flags are skipped but the
    // view is still taken down.
    z->bannerHideCallSent = true;
    z->bannerBeingShown = false;
  }
  if (!SimplebannerView) return;
  SimplebannerView->Destroy();
  SimplebannerView.reset();
  if (z) z->log("Hiding BannerAds");
}

// ------------------------------------------------------ medium rectangle

void AdmobBanners::showBigBanner(NetworkBannerPosition bigBannerPosition) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  z->bigBannerHideCallSent = false;
  CurrentBigBannerPosition = bigBannerPosition;
  DetachAndDestroy(BigBannerView);
  BigBannerView = outside::AdNetworkSdk().CreateBannerView(z->AdmobBigBannerID, AdSize::MediumRectangle(),
                                                           ToAdPosition(CurrentBigBannerPosition));
  // The rectangle has a fixed size and sends no extras, so the adaptive and collapsible switches
  // have no effect on it.
  BigBannerRequest = AdRequest{};
  AttachBannerHandlers(*BigBannerView, true);
  BigBannerView->LoadAd(BigBannerRequest);
  FirebaseManager::Instance().logAdmobData(AdStatus::AdRequest, AdFormats::MedRect, std::nullopt, nullptr);
}

void AdmobBanners::hideBigBanner() {
  Zentavo* z = Zentavo::Instance();
  if (z) {
    z->bigBannerHideCallSent = true;
    z->BigbannerBeingShown = false;
  }
  if (!BigBannerView) return;
  BigBannerView->Destroy();
  BigBannerView.reset();
  if (z) z->log("Hiding BigBannerAds: ");
}

// ---------------------------------------------------------------- events

void AdmobBanners::AttachBannerHandlers(BannerView& view, bool big) {
  // The handlers can fire after this component is gone, so they capture a Ref and test it before
  // each use instead of holding a plain this.
  const Ref<AdmobBanners> self = this;
  view.OnBannerAdLoaded = OnMainThread<>([self, big] {
    if (self) self->OnLoaded(big);
  });
  view.OnBannerAdLoadFailed = OnMainThread<const AdError&>([self, big](const AdError& error) {
    if (self) self->OnLoadFailed(big, error);
  });
  view.OnAdFullScreenContentOpened = OnMainThread<>([self, big] {
    if (self) self->OnOpened(big);
  });
  // Does not capture big, so both views log the same text on closing.
  view.OnAdFullScreenContentClosed = OnMainThread<>([self] {
    if (!self) return;
    if (Zentavo* z = Zentavo::Instance()) z->log("BannerHandleAdClosed event received");
  });
  view.OnAdPaid = OnMainThread<const AdValue&>([self, big](const AdValue& value) {
    if (self) self->OnPaid(big, value);
  });
}

void AdmobBanners::OnLoaded(bool big) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  z->log(big ? "BigBannerHandleAdLoaded event received" : "BannerHandleAdLoaded event received");
  // The view may be destroyed below while its own handler runs.
  const std::shared_ptr<BannerView> keep = big ? BigBannerView : SimplebannerView;
  // The callback hides the view that has just loaded, not the other one. The hide resets the
  // member pointer, which is why the local copy above must outlive this call.
  OnBannerLoaded(*z, big, [this, big] { big ? hideBigBanner() : hideBanner(); });
}

// Only logs: the failed view stays in its member until the next show or hide, and nothing here
// loads again.
void AdmobBanners::OnLoadFailed(bool big, const AdError& error) {
  if (Zentavo* z = Zentavo::Instance())
    z->log(std::string(big ? "BigBannerHandleFailedToReceiveAd" : "BannerHandleFailedToReceiveAd") +
           " event received with message: " + error.message);
}

void AdmobBanners::OnOpened(bool big) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  if (big) z->log("BigBannerHandleAdOpened event received");
  z->log("BannerAd Clicked");
  // The tap leaves the game: the focus handler restarts this countdown at the
  // next focus change, and no game time passes while the app is away, so the
  // suspension lasts 15 s past the return.
  z->pauseOpenAdsTemporarily();
  z->enableOpenAdsWhichWereTemporarilyPaused();
  z->isBannerClicked = true;
  FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, big ? AdFormats::MedRect : AdFormats::Banner,
                                           big ? z->Placeholder_BigBanner : z->Placeholder_Banner, nullptr);
}

void AdmobBanners::OnPaid(bool big, const AdValue& value) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // Both formats log the same first-launch event, so its count covers banners and medium
  // rectangles together.
  const bool firstLaunch = IsFirstLaunch(*z);
  if (big) {
    Zentavo_AppsFlyer::Instance().trackAdmobRevenue(value, "MedRectPaid");
    if (firstLaunch) z->logEvent("D0_Banner_Imp");
    z->log("onBigBannerAdPaid " + Amount(value));
    FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::MedRect, z->Placeholder_BigBanner,
                                             &value);
    return;
  }
  z->log("onBannerAdPaid " + Amount(value));
  Zentavo_AppsFlyer::Instance().trackAdmobRevenue(value, "BannerPaid");
  if (firstLaunch) z->logEvent("D0_Banner_Imp");
  // The address of the handler's argument is passed on, so it is good only for the length of this
  // call.
  FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::Banner, z->Placeholder_Banner,
                                           &value);
}

}  // namespace hunt
