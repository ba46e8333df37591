#pragma once
// OpenAdsComponent: what the two app-open components share, whatever
// provider serves their ads: the request flags and the per-frame step that
// carries them out in a fixed order (dismiss, start-up decision, load, show,
// stop waiting, release the menu), the start-up decision with its maximum
// wait and delayed menu release, showing with the banners hidden and
// restored, the 4-hour availability, and the resume rule. A subclass brings
// its provider: loading, availability, the show itself, and the providers'
// start-ups with their completions.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/time/DateTime.hpp"

namespace hunt {

class Zentavo;

class OpenAdsComponent : public Behaviour {
 public:
  bool isShowingOpenAd = false;
  bool OpenAdDismissed = false;
  DateTime loadTime;
  bool openAdIsShownOnceOnStart = false;
  CoroutineHandle AdWaitTimer;
  bool CallFromFirebase_StartOpenAdFuntionality = false;
  bool shouldSetMainMenu = false;
  bool flg_LoadOpenAd = false;
  bool flg_showOpenAd = false;
  bool flg_temp = false;
  bool flg_stopSceneWait = false;

  void Update() override;

  // Loaded and younger than 4 hours.
  virtual bool IsOpenAdAvailable() = 0;
  // The resume rule: more than 30 s since the last full-screen ad, app-open
  // ads not suspended, and the launch-count rule.
  bool shouldShowOpenAdOnAppStateChanged();
  void checkForOpenAdsOnStateChanged(bool focus);
  virtual void LoadOpenAds() = 0;
  void showOpenAds();
  // The show itself, a moment after the banners were hidden.
  virtual Sequence showOpenAdInternal() = 0;
  // The providers' start on the path that waits for a start-up ad.
  virtual void InternalOpeanAdOnStartup() = 0;
  Sequence delayLoadCall();
  void log(const std::string& msg);

 protected:
  // An ad older than this is no longer shown.
  static constexpr double kAdLifetimeHours = 4;

  OpenAdsComponent();

  // The providers' start on the path without a start-up ad.
  virtual void StartProvidersDirect() = 0;

  bool OnStartupScene() const;
  void StopSceneWait();
  void RestoreBanners();
  // Starts the network provider, events on the main thread, with the
  // completion of the path without a start-up ad.
  void StartNetworkDirect();
  // What both network start-up completions do: the line naming what the
  // network serves, the facade's flag, and loads of the formats on it.
  void NetworkReadyLoads();

  static void LoadInterstitial();
  static void LoadSecondInterstitial();
  static void LoadRewarded();
  static void LoadRewardedInterstitial();
  static void MediationDebuggerChoice(const Zentavo& z);
  static bool AnyFormatOnNetwork(const Zentavo& z);

  // Adds a handler to one of a provider's event slots, keeping what other
  // components subscribed before.
  template <class Slot>
  static void Subscribe(Slot& slot, Slot handler) {
    if (auto previous = slot) {
      slot = [previous, handler](const auto&... args) {
        previous(args...);
        handler(args...);
      };
    } else {
      slot = std::move(handler);
    }
  }

 private:
  void StartupDecision();
  Sequence MaxWaitTimer();
  Sequence DelayedMenuRelease();
  void OnDirectNetworkReady();
  static void SendStartTime();
};

}  // namespace hunt
