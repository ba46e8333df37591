/*
 * Loads and shows interstitials from a main unit, which areIntertitialsAdmob places on the network
 * or on mediation, and from a second unit that stays on mediation. A show stores the close
 * callback, suspends app-open ads and presents the ad; the provider's close event requests the
 * next ad, lifts the suspension and has the callback delivered. Network closes reach it through
 * interAdClosed and Update, while mediation closes call it directly. Both units share the one
 * InterAdClosedCallBack.
 */
#include "services/ads/InterestitialsManager.hpp"

// Interstitials on both providers: loads, the show policy's last steps, the
// handlers of each provider, and the delivery of the close callback.

#include <utility>

#include "platform/engine/core/OnMainThread.hpp"
#include "services/ads/MediationAdType.hpp"
#include "services/ads/PlacementRules.hpp"
#include "services/analytics/ByteBrewHelper.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "services/analytics/Zentavo_AppsFlyer.hpp"
#include "services/facade/FacadeLog.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

using AdStatus = FirebaseManager::AdStatus;
using AdFormats = FirebaseManager::AdFormats;

}  // namespace

InterestitialsManager* InterestitialsManager::Instance() {
  // Looks the component up if Awake has not registered it yet. Null comes back when there is none.
  if (!_Instance) _Instance = FindObjectOfType<InterestitialsManager>();
  return _Instance.get();
}

void InterestitialsManager::Awake() {
  if (!_Instance) _Instance = this;
}

void InterestitialsManager::Start() {
  // Always, whatever provider the main unit starts on: the second unit is
  // always the mediation provider's, and the remote configuration may move
  // the main unit there later. Without the handlers, a close would never
  // lift the app-open suspension nor deliver the close callback.
  SubscribeMediation();
}

void InterestitialsManager::Update() {
  // Raised by the network's close handler. A mediation close does not pass through here, as its
  // handler calls the callback itself.
  if (!interAdClosed) return;
  interAdClosed = false;
  // Taken out before the call: the callback may hand in a new one.
  Callback closed = std::exchange(InterAdClosedCallBack, nullptr);
  if (closed) closed();
}

// ------------------------------------------------------------------ loads

void InterestitialsManager::loadInterestitials() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  FirebaseManager& analytics = FirebaseManager::Instance();
  // The provider is chosen anew on each call, so once the remote configuration moves the main
  // unit, the next load follows without further steps.
  if (z->areIntertitialsAdmob) {
    analytics.logAdmobData(AdStatus::AdRequest, AdFormats::Interestitial, std::nullopt, nullptr);
    // A network ad is an object held by this class, so the old one is destroyed before another is
    // requested, even if it could still be shown. AdmobInterestitialAd then stays empty until a
    // load succeeds.
    if (AdmobInterestitialAd) {
      AdmobInterestitialAd->Destroy();
      AdmobInterestitialAd.reset();
    }
    const Ref<InterestitialsManager> self = this;
    outside::AdNetworkSdk().LoadInterstitial(
        z->AdmobInterID, AdRequest{},
        OnMainThread<std::shared_ptr<InterstitialAd>, std::optional<AdError>>(
            [self](const std::shared_ptr<InterstitialAd>& ad, const std::optional<AdError>& error) {
              if (self) self->OnNetworkLoaded(ad, error);
            }));
    return;
  }
  // The mediation SDK keeps its ads under the unit ID, so no object is stored here. Whether the
  // load succeeded is learned later from IsInterstitialReady.
  outside::MediationSdk().LoadInterstitial(z->ApplovoinInterestitialUnitID);
  analytics.logMaxAdData(AdStatus::AdRequest, AdFormats::Interestitial, "", nullptr);
}

void InterestitialsManager::loadInterestitials_WO_GB() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // Goes to mediation whatever areIntertitialsAdmob says, and leaves the main unit's ad alone.
  outside::MediationSdk().LoadInterstitial(z->ApplovoinInterestitialUnitID_WO_GB);
  FirebaseManager::Instance().logMaxAdData(AdStatus::AdRequest, AdFormats::Interestitial, "", nullptr);
}

Sequence InterestitialsManager::RetryLoad(double seconds) {
  // The provider is looked up after the wait: if the main unit has moved to the network by then,
  // the retry loads there.
  co_await WaitForSeconds(static_cast<float>(seconds));
  loadInterestitials();
}

// ------------------------------------------------------------ readiness, show

bool InterestitialsManager::isInterestitialReadyToShow() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return false;
  const bool ready = z->areIntertitialsAdmob
                         ? AdmobInterestitialAd && AdmobInterestitialAd->CanShowAd()
                         : outside::MediationSdk().IsInterstitialReady(z->ApplovoinInterestitialUnitID);
  // Asking has a side effect: a negative answer also starts a load, so a caller that polls this
  // every frame would send a request each time. The answer itself stays false even if that load
  // succeeds soon after.
  if (!ready) loadInterestitials();
  return ready;
}

bool InterestitialsManager::isInterestitialReadyToShow_WO_GB() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return false;
  const bool ready = outside::MediationSdk().IsInterstitialReady(z->ApplovoinInterestitialUnitID_WO_GB);
  // Starts a load for the second unit alone; the main unit has its own check above.
  if (!ready) loadInterestitials_WO_GB();
  return ready;
}

bool InterestitialsManager::ShowInterestitial(Callback InterestitialAdClosedEvent) {
  // Stored before any refusal, and an empty argument keeps the callback already held. If a show
  // with callback A is refused because of time and a later show without a callback succeeds, A
  // runs when that ad closes.
  if (InterestitialAdClosedEvent) InterAdClosedCallBack = std::move(InterestitialAdClosedEvent);
  Zentavo* z = Zentavo::Instance();
  if (!z) return false;
  // Comes before the readiness test, so an attempt made too early is refused without starting a
  // load.
  if (!z->canShowInterBecauseOfTimeCheck()) {
    z->log("Cannot Show Ads because of time.");
    return false;
  }
  if (z->areIntertitialsAdmob) {
    if (AdmobInterestitialAd && AdmobInterestitialAd->CanShowAd()) {
      // Suspended before Show, so that coming back from the interstitial is not taken for a return
      // to the application that calls for an app-open ad. The close and failure handlers lift the
      // suspension, so a new way out of a showing has to lift it too.
      z->pauseOpenAdsTemporarily();
      AdmobInterestitialAd->Show();
      return true;
    }
  } else if (outside::MediationSdk().IsInterstitialReady(z->ApplovoinInterestitialUnitID)) {
    z->pauseOpenAdsTemporarily();
    outside::MediationSdk().ShowInterstitial(z->ApplovoinInterestitialUnitID);
    return true;
  }
  // Both providers' branches end here when nothing was ready. The load serves a later attempt;
  // this one is not resumed when the ad arrives.
  z->log("Inter Ad Failed to Show.");
  loadInterestitials();
  return false;
}

bool InterestitialsManager::ShowInterestitial_WO_GB(Callback InterestitialAdClosedEvent) {
  if (InterestitialAdClosedEvent) InterAdClosedCallBack = std::move(InterestitialAdClosedEvent);
  Zentavo* z = Zentavo::Instance();
  if (!z) return false;
  // canShowInterBecauseOfTimeCheck is not asked for the second unit, so its ad can be shown while
  // the main unit would be refused because of time.
  if (outside::MediationSdk().IsInterstitialReady(z->ApplovoinInterestitialUnitID_WO_GB)) {
    z->pauseOpenAdsTemporarily();
    outside::MediationSdk().ShowInterstitial(z->ApplovoinInterestitialUnitID_WO_GB);
    return true;
  }
  z->log("Inter Ad Failed to Show.");
  loadInterestitials_WO_GB();
  return false;
}

TrackingAdType InterestitialsManager::GetAdType(const std::string& AdFormat) {
  return TrackingAdTypeOf(AdFormat);
}

// ---------------------------------------------------------- network provider

void InterestitialsManager::OnNetworkLoaded(const std::shared_ptr<InterstitialAd>& ad,
                                            const std::optional<AdError>& error) {
  // No retry is scheduled on this provider. The next readiness check or show that finds no ad asks
  // again.
  if (!ad || error) {
    FacadeLog("AdmobInterHandleFailedToReceiveAd event received with message: " +
              (error ? error->message : ""));
    return;
  }
  AdmobInterestitialAd = ad;
  FacadeLog("AdmobInterHandleAdLoaded event received");

  const Ref<InterestitialsManager> self = this;
  ad->OnAdFullScreenContentOpened = OnMainThread<>([self] {
    if (self) FacadeLog("AdmobInterHandleAdOpening event received");
  });
  ad->OnAdFullScreenContentClosed = OnMainThread<>([self] {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    z->log("AdmobInterHandleAdClosed event received");
    NoteFullScreenAd(*z, false);
    self->loadInterestitials();
    // Leaves the callback to Update. By the time it runs, this handler has requested the next ad
    // and enabled app-open ads again.
    self->interAdClosed = true;
    z->enableOpenAdsWhichWereTemporarilyPaused();
  });
  ad->OnAdImpressionRecorded = OnMainThread<>([self] {
    if (self) FacadeLog("AdmobInterHandleAdRecorded event received");
  });
  ad->OnAdClicked = OnMainThread<>([self] {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    z->log("AdmobInterHandleAdClicked event received");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdClick, AdFormats::Interestitial,
                                             z->Placeholder_Inter, nullptr);
  });
  ad->OnAdFullScreenContentFailed = OnMainThread<const AdError&>([self](const AdError& failure) {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    z->log("AdmobInterHandleAdFailedToShowAd event received with error: " + failure.message);
    // ShowInterestitial suspended app-open ads before calling Show, and an ad that failed to
    // appear brings no close event, so the suspension is lifted here.
    z->enableOpenAdsWhichWereTemporarilyPaused();
  });
  ad->OnAdPaid = OnMainThread<const AdValue&>([self](const AdValue& value) {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    NoteFullScreenAd(*z, true);
    // The first-launch impression is tied to the paid event on both providers;
    // OnAdImpressionRecorded above does no more than log.
    if (IsFirstLaunch(*z)) z->logEvent("D0_Inter_Imp");
    FirebaseManager::Instance().logAdmobData(AdStatus::AdPaid, AdFormats::Interestitial, z->Placeholder_Inter,
                                             &value);
    Zentavo_AppsFlyer::Instance().trackAdmobRevenue(value, "InterestitialAdPaid");
  });
}

// -------------------------------------------------------- mediation provider

void InterestitialsManager::SubscribeMediation() {
  // One set of handlers for both units: they do not look at which reported.
  Mediation::FullScreenAdEvents& events = outside::MediationSdk().Interstitial;
  // Each event below is assigned rather than added to, so running this method again would replace
  // the handlers instead of doubling them.
  const Ref<InterestitialsManager> self = this;
  using Unit = const std::string&;
  using Info = const MediationAdInfo&;

  events.OnAdLoadedEvent = OnMainThread<Unit, Info>([self](Unit, Info) {
    if (self) FacadeLog("Inter Ad Loaded.");
  });
  events.OnAdLoadFailedEvent =
      OnMainThread<Unit, const MediationErrorInfo&>([self](Unit, const MediationErrorInfo& error) {
        if (!self) return;
        FacadeLog("InterHandleFailedToReceiveAd event received with message: " + error.message);
        // The second unit gets its next request elsewhere: from its readiness check, from a show
        // that finds nothing ready, or after a mediation close.
        self->retryDelay = NextRetryDelay(self->retryAttempt);
        // Whichever unit failed, the main unit is the one asked again.
        self->StartCoroutine(self->RetryLoad(self->retryDelay));
      });
  events.OnAdDisplayedEvent = OnMainThread<Unit, Info>([self](Unit, Info) {
    if (self) FacadeLog("InterHandleAdOpening event received");
  });
  events.OnAdClickedEvent = OnMainThread<Unit, Info>([self](Unit, Info info) {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    FirebaseManager::Instance().logMaxAdData(AdStatus::AdClick, AdFormats::Interestitial,
                                             z->Placeholder_Inter, &info);
  });
  events.OnAdHiddenEvent = OnMainThread<Unit, Info>([self](Unit, Info) {
    Zentavo* z = Zentavo::Instance();
    if (!self || !z) return;
    z->log("InterHandleAdClosed event received");
    NoteFullScreenAd(*z, false);
    // Both units are requested again because the handler does not know which one closed. The
    // requests go out before the callback, so a callback that checks readiness finds them already
    // under way.
    self->loadInterestitials();
    self->loadInterestitials_WO_GB();
    // Emptied before the call, so that a callback handed in by a new show from inside this one
    // survives; clearing afterwards would erase it. Unlike on the network path, it runs before the
    // app-open suspension is lifted.
    Callback closed = std::exchange(self->InterAdClosedCallBack, nullptr);
    if (closed) closed();
    z->enableOpenAdsWhichWereTemporarilyPaused();
  });
  events.OnAdDisplayFailedEvent =
      OnMainThread<Unit, const MediationErrorInfo&, Info>([self](Unit, const MediationErrorInfo&, Info) {
        Zentavo* z = Zentavo::Instance();
        // Ends the suspension begun by either show method, for the same reason as in the network's
        // failure handler.
        if (self && z) z->enableOpenAdsWhichWereTemporarilyPaused();
      });
  events.OnAdRevenuePaidEvent = OnMainThread<Unit, Info>([self](Unit, Info info) {
    if (self) self->OnMediationRevenuePaid(info);
  });
}

void InterestitialsManager::OnMediationRevenuePaid(const MediationAdInfo& info) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  FirebaseManager& analytics = FirebaseManager::Instance();
  // This test covers the impression record alone. The reports further down are made whatever it
  // answers.
  if (analytics.isFirebaseOkToUse()) {
    analytics.logAdImpression(info);
    z->log("OnAdRevenuePaidEvent done");
  }
  NoteFullScreenAd(*z, true);
  analytics.logMaxAdData(AdStatus::AdPaid, AdFormats::Interestitial, z->Placeholder_Inter, &info);
  if (IsFirstLaunch(*z)) z->logEvent("D0_Inter_Imp");
  Zentavo_AppsFlyer::Instance().trackMaxRevenue(info);
  z->log("OnAdRevenuePaidEvent done");
  // This tracker is optional: without an instance the other reports have already gone out and
  // nothing is lost from them. The ad type comes from the format named in the ad's info, so both
  // units are classified the same way.
  if (ByteBrewHelper* tracking = ByteBrewHelper::Instance()) {
    tracking->LogAdsAnaytics(GetAdType(info.adFormat), info);
    tracking->LogAdsType(GetAdType(info.adFormat), info);
  }
}

}  // namespace hunt
