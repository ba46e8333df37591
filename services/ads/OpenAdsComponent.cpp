/*
 * Holds the side of app-open ads that does not depend on the provider: the decision at launch, the
 * release of the main menu, showing, and the check on return to the app. Provider events, timers
 * and the focus check raise flags; Update clears them and does the work. Virtual methods of the
 * derived class supply loading, availability, the show itself and the SDK starts. At launch either
 * StopSceneWait or a timer leads to shouldSetMainMenu, so the menu does not hang on an ad. Showing
 * hides banners, and RestoreBanners brings them back.
 */
#include "services/ads/OpenAdsComponent.hpp"

// Sections: the per-frame step; the start-up decision and its timers;
// showing; loads the provider start-ups ask for; resume.

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/OnMainThread.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "services/ads/AdmobBanners.hpp"
#include "services/ads/AdmobRVInter.hpp"
#include "services/ads/InterestitialsManager.hpp"
#include "services/ads/MaxBanners.hpp"
#include "services/ads/RVManager.hpp"
#include "services/analytics/FirebaseManager.hpp"
#include "services/facade/FacadeLog.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {

// Closer to the last full-screen ad than this, a return shows no app-open ad.
constexpr double kResumeGapSeconds = 30;

}  // namespace

// Counting from now gives a small age before the first load, instead of one measured from a
// default date.
OpenAdsComponent::OpenAdsComponent() : loadTime(DateTime::UtcNow()) {}

// ------------------------------------------------------------ frame

void OpenAdsComponent::Update() {
  // Each flag is cleared before its step runs, so a step may raise it again without losing the
  // request. The order decides the frame: flg_LoadOpenAd from StartupDecision and
  // shouldSetMainMenu from StopSceneWait are handled in the same pass, while a reload asked for by
  // showOpenAds waits for the next.
  if (OpenAdDismissed) {
    OpenAdDismissed = false;
    Zentavo* z = Zentavo::Instance();
    if (z && z->OpenAdBG) z->OpenAdBG->SetActive(false);
  }
  if (CallFromFirebase_StartOpenAdFuntionality) {
    CallFromFirebase_StartOpenAdFuntionality = false;
    StartupDecision();
  }
  if (flg_LoadOpenAd) {
    flg_LoadOpenAd = false;
    LoadOpenAds();
  }
  if (flg_showOpenAd) {
    flg_showOpenAd = false;
    showOpenAds();
  }
  if (flg_stopSceneWait) {
    flg_stopSceneWait = false;
    StopSceneWait();
  }
  if (shouldSetMainMenu) {
    shouldSetMainMenu = false;
    if (Zentavo* z = Zentavo::Instance()) z->setMainmenuScene();
  }
}

// Without a facade the answer is no, so nothing is released or shown on its account.
bool OpenAdsComponent::OnStartupScene() const {
  const Zentavo* z = Zentavo::Instance();
  return z && z->currentActiveSceneName == z->SplashSceneName;
}

void OpenAdsComponent::log(const std::string& msg) { FacadeLog(msg); }

// An SDK start 4.7 seconds ago gives -4.7 and is sent as -4.
void OpenAdsComponent::SendStartTime() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // Start minus now: zero or negative, cut toward zero to whole seconds.
  const int seconds = static_cast<int>((z->SDKStartTime - DateTime::UtcNow()).TotalSeconds());
  z->logEventWithIntValueParameter("SDKStartTime", "Seconds", seconds);
}

// ------------------------------------------------------------ start-up decision

void OpenAdsComponent::StartupDecision() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return;
  if (FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo() && z->EnableOpenAds) {
    // The timer starts before the SDKs do, so the menu comes even if no answer arrives. The handle
    // lets StopSceneWait cancel it.
    AdWaitTimer = StartCoroutine(MaxWaitTimer());
    InternalOpeanAdOnStartup();
    return;
  }
  // No start-up ad: start the providers, keep an ad for later, let the menu come.
  StartProvidersDirect();
  // Marks the start-up ad as done, so the load requested on the next line is kept, not shown, if
  // it arrives on the splash scene.
  openAdIsShownOnceOnStart = true;
  flg_LoadOpenAd = true;
  StartCoroutine(DelayedMenuRelease());
  log("Not waiting for OpenAds, Directly Loading Menu.");
}

void OpenAdsComponent::StopSceneWait() {
  // Keeps MaxWaitTimer from releasing the menu and sending the start time a second time. The
  // handle is empty when the timer has ended or was never started.
  if (AdWaitTimer) StopCoroutine(AdWaitTimer);
  AdWaitTimer = {};
  shouldSetMainMenu = true;
  SendStartTime();
}

Sequence OpenAdsComponent::MaxWaitTimer() {
  const Zentavo* z = Zentavo::Instance();
  const float wait = z ? z->maxWaitToShowOpenAd : 0;
  co_await WaitForSeconds(wait);
  // The timer is ending by itself, so its handle is dropped and a later StopSceneWait has nothing
  // to stop.
  AdWaitTimer = {};
  // Once the splash scene has gone there is no wait left to end, and no start time is sent from
  // here.
  if (!OnStartupScene()) co_return;
  log("Scene Switched after Waiting for Ad. " + ToString(wait) + "S");
  shouldSetMainMenu = true;
  SendStartTime();
}

// Unlike MaxWaitTimer it neither checks the scene nor sends the start time.
Sequence OpenAdsComponent::DelayedMenuRelease() {
  co_await WaitForSeconds(5);
  shouldSetMainMenu = true;
}

// ------------------------------------------------------------ showing

void OpenAdsComponent::showOpenAds() {
  // With no usable ad this chance to show passes: a load is requested for a later call, and the
  // banners stay where they are.
  if (!IsOpenAdAvailable()) {
    flg_LoadOpenAd = true;
    log("Open Ad is not Available at the moment.");
    return;
  }
  log("Open Ad Show call Started.");
  if (isShowingOpenAd) {
    log("Open Ad Not Available, Already Showing. Returning.");
    return;
  }
  if (Zentavo* z = Zentavo::Instance()) {
    // The note is taken here because hiding clears the shown flag, as MaxBanners::hideBanner does.
    // A view that was not on screen gets no note and so is not brought back.
    if (z->bannerBeingShown) {
      z->OpenAdCheck_BannerBeingShown = true;
      z->hideBanner();
    }
    if (z->BigbannerBeingShown) {
      z->OpenAdCheck_BigBannerBeingShown = true;
      z->hideBigBanner();
    }
  }
  StartCoroutine(showOpenAdInternal());
}

Sequence OpenAdsComponent::delayLoadCall() {
  co_await WaitForSeconds(1);
  flg_LoadOpenAd = true;
}

void OpenAdsComponent::RestoreBanners() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  const AdmobBanners* network = AdmobBanners::Instance();
  const MaxBanners* mediation = MaxBanners::Instance();
  // The note is cleared before the show, so a second closing event does not show the banner twice.
  // The facade takes a position for each provider, so both components' last positions are passed,
  // with fixed defaults for a component that is absent.
  if (z->OpenAdCheck_BannerBeingShown) {
    z->OpenAdCheck_BannerBeingShown = false;
    z->ShowBanner(z->Placeholder_Banner, network ? network->CurrentSimpleBannerSize : AdSize::Banner(),
                  network ? network->CurrentSimpleBannerPosition : NetworkBannerPosition::Top,
                  mediation ? mediation->CurrentSimpleBannerPosition : MediationBannerPosition::TopCenter,
                  z->_collapseableBanner, z->_adaptiveBanner);
  }
  if (z->OpenAdCheck_BigBannerBeingShown) {
    z->OpenAdCheck_BigBannerBeingShown = false;
    z->showBigBanner(z->Placeholder_BigBanner,
                     network ? network->CurrentBigBannerPosition : NetworkBannerPosition::BottomLeft,
                     mediation ? mediation->CurrentBigBannerPosition : MediationBannerPosition::BottomLeft);
  }
}

// ------------------------------------------------------------ loads the start-ups ask for

void OpenAdsComponent::StartNetworkDirect() {
  AdNetwork& network = outside::AdNetworkSdk();
  // Set before Initialize, so it already applies to the first ad events.
  network.SetRaiseAdEventsOnMainThread(true);
  network.Initialize(OnMainThread<const InitializationStatus&>(
      [self = Ref<OpenAdsComponent>(this)](const InitializationStatus&) {
        if (self) self->OnDirectNetworkReady();
      }));
}

void OpenAdsComponent::OnDirectNetworkReady() {
  if (!Zentavo::Instance()) return;
  NetworkReadyLoads();
  LoadSecondInterstitial();
}

void OpenAdsComponent::NetworkReadyLoads() {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  log(z->areIntertitialsAdmob || z->areRewardedAdmob ? "Admob Inited for Inters or Rewarded."
                                                     : "Admob Inited for Banners.");
  // Set before the loads, so code they reach already finds the network marked as started.
  z->AdmobSDKInitialized = true;
  // Interstitials and rewarded ads that stay on mediation are requested by the mediation
  // completion handlers instead, so neither format is loaded from both places.
  if (z->areIntertitialsAdmob) LoadInterstitial();
  if (z->areRewardedAdmob) LoadRewarded();
  if (z->isRVInterAdmob) LoadRewardedInterstitial();
}

// This helper and the three below look their component up at each call and skip the load when it
// is absent.
void OpenAdsComponent::LoadInterstitial() {
  if (InterestitialsManager* inter = InterestitialsManager::Instance()) inter->loadInterestitials();
}

void OpenAdsComponent::LoadSecondInterstitial() {
  if (InterestitialsManager* inter = InterestitialsManager::Instance()) inter->loadInterestitials_WO_GB();
}

void OpenAdsComponent::LoadRewarded() {
  if (RVManager* rewarded = RVManager::Instance()) rewarded->loadRewardedVideoAds();
}

void OpenAdsComponent::LoadRewardedInterstitial() {
  // Its component sits on an object that stays inactive until selected, and is found only then.
  if (AdmobRVInter* rvInter = AdmobRVInter::Instance()) rvInter->loadAdmobRVInter();
}

// Called from the mediation completion handlers, when the SDK is ready to take either call.
void OpenAdsComponent::MediationDebuggerChoice(const Zentavo& z) {
  if (z.isTestModeEnabled) {
    outside::MediationSdk().ShowMediationDebugger();
  } else {
    outside::MediationSdk().SetCreativeDebuggerEnabled(false);
  }
}

// One format is enough: with only areRewardedAdmob true the network is started. With all four
// false the start is skipped, and NetworkReadyLoads never sets AdmobSDKInitialized.
bool OpenAdsComponent::AnyFormatOnNetwork(const Zentavo& z) {
  return z.isBannerAdmob || z.areRewardedAdmob || z.areIntertitialsAdmob || z.isRVInterAdmob;
}

// ------------------------------------------------------------ resume

bool OpenAdsComponent::shouldShowOpenAdOnAppStateChanged() {
  const Zentavo* z = Zentavo::Instance();
  if (!z) return false;
  const double sinceLastAd = (DateTime::UtcNow() - z->lastAdShownTime).TotalSeconds();
  log("Pause OpenAds Value is:" + ToString(z->pauseOpenAds) + " & LastAdShow Time: " + ToString(sinceLastAd));
  // The gap must be exceeded: exactly 30 seconds refuses, 45 passes. A pause or the session rule
  // can still refuse after that.
  return sinceLastAd > kResumeGapSeconds && !z->pauseOpenAds &&
         FirebaseManager::Instance().shouldShowOpenAdsBasedOnSessionNo();
}

void OpenAdsComponent::checkForOpenAdsOnStateChanged(bool focus) {
  Zentavo* z = Zentavo::Instance();
  if (!z) return;
  // Asked once: the rule writes its own lines, and its answer goes into the refusal too.
  const bool rule = shouldShowOpenAdOnAppStateChanged();
  // Losing focus only writes the refusal line. On return the flag goes to Update, where
  // showOpenAds still checks that an ad is available. AdShowingAtTheMoment keeps an app-open ad
  // from being requested over another ad that is still up.
  if (focus && z->ShowMultipleOpenAds && rule && !z->AdShowingAtTheMoment) {
    flg_showOpenAd = true;
    z->Placeholder_OpenAd = "OnResume";
    log("Showing OpenAd on State Changed.");
    return;
  }
  log("Cannot Show Open Ads on State Changed." + ToString(z->ShowMultipleOpenAds) + " : " + ToString(rule) +
      " : " + ToString(!z->AdShowingAtTheMoment));
}

}  // namespace hunt
