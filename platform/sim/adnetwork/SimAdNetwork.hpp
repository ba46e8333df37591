#pragma once
// SimAdNetwork: the simulated advertising network, driven by the profile's
// `ad_network` section.
//
//   SimAdNetwork(ctx, profile)         built on the main thread
//   AdNetwork operations               see AdNetwork.hpp
//   control()                          the full-screen ad on screen: watch, close, click, fail
//   ClickBanner(format)                the player taps the "banner" or "mrec" on screen
//
// The simulated world:
//  - Initialize completes after `init_latency`. With `initializes` false it
//    never completes (as an SDK stuck starting up), and every load fails with
//    an internal error; the program must go on without it. A load (or banner
//    view load) asked before Initialize was ever called fails the same way,
//    after its latency (reason not_initialised), so that a missing start-up
//    shows; loads asked once Initialize was called go ahead while it
//    completes.
//  - A load is answered after its format's `load_latency`: the first
//    `fail_first` requests of a format fail with no fill, later ones fill with
//    chance `fill` (own seeded stream); a request made, or answered, while the
//    network is none fails with a network error. A banner view whose size is
//    the medium rectangle's is of the "mrec" format, any other "banner".
//  - A full-screen ad can be shown once. Shown, it opens at once and reports,
//    in this order: opened, impression recorded, paid (`revenue_micros`,
//    `currency`); after `ad_seconds` the reward (rewarded kinds, by the
//    `reward` rule: at_end just before the close, after_close 0.3 s after it,
//    never) and closed. With `show_fails`, or when shown a second time or
//    after Destroy, it reports failed to show instead. Focus is lost on
//    opening and regained after the close when full-screen ads take focus.
//  - A banner view reports loaded and, in the next pass, paid once per
//    successful load (unless destroyed meanwhile). ClickBanner reports opened
//    (recorded as clicked) and, 1 s later, closed.
//  - The reward is {"reward", 1}. Queries (CanShowAd, the adaptive size) are
//    answered at once from any thread and not recorded: the program may ask
//    every frame.
//  - SetRaiseAdEventsOnMainThread(true) makes every later completion and event
//    that would come from the SDK's thread be posted to ctx.mainThread
//    instead, to run in the next frame's hand-over.
//
// Records (`ad`, provider "network"): calls init, main_thread_events, load
// (with the request's extras), show, destroy, create (banner views: size,
// position), control (script commands); events initialized, loaded (with the
// response description), load_failed (code, message, reason), opened,
// impression, paid (value_micros, currency), clicked, reward (reward_type,
// amount), closed, show_failed (code, message).

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/outside/adnetwork/AdNetwork.hpp"
#include "platform/sim/SimAdProvider.hpp"

namespace hunt {

class SimNetworkBannerView;

class SimAdNetwork final : public AdNetwork {
 public:
  SimAdNetwork(const SimContext& ctx, const Profile::Provider& profile);
  ~SimAdNetwork() override;

  // -- AdNetwork
  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
  void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                        LoadCallback<InterstitialAd> onLoaded) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request,
                    LoadCallback<RewardedAd> onLoaded) override;
  void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                LoadCallback<RewardedInterstitialAd> onLoaded) override;
  void LoadAppOpen(const std::string& unitId, const AdRequest& request,
                   LoadCallback<AppOpenAd> onLoaded) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;
  AdSize AnchoredAdaptiveBannerSize(AdOrientation orientation, int width) const override;

  // -- Simulation
  FullScreenAdControl& control() { return provider_.control(); }
  // Taps the latest loaded, live view of the format ("banner" or "mrec");
  // false when there is none. Any thread.
  bool ClickBanner(const std::string& format);
  // The views showing an ad now, oldest first. Any thread.
  std::vector<BannerOnScreen> BannersOnScreen();

  // Who an ad object is, for records and playback.
  struct AdIdentity {
    uint64_t id = 0;
    std::string format;
    std::string unit;
  };

 private:
  template <class Base>
  friend class SimNetworkAd;
  friend class SimNetworkBannerView;

  template <class Ad, class Impl>
  void Load(const char* format, const std::string& unitId, const AdRequest& request,
            LoadCallback<Ad> onLoaded);
  // From the ad objects: a non-empty `failure` fails the show.
  void ShowAd(std::shared_ptr<FullScreenNetworkAd> ad, const AdIdentity& who, std::string failure,
              std::function<void(const Reward&)> onReward);
  void DestroyAd(const AdIdentity& who);
  void LoadView(const std::shared_ptr<SimNetworkBannerView>& view, const AdRequest& request);
  void DestroyView(const std::shared_ptr<SimNetworkBannerView>& view);
  void Deliver(std::function<void()> callback) { provider_.Deliver(std::move(callback), eventsOnMain_); }

  // Whether a load asked now can fill: Initialize was called, and the SDK is
  // one that starts (main thread).
  bool StartedForLoads() const { return initializeCalled_ && provider_.profile().initializes; }

  SimAdProvider provider_;
  bool initializeCalled_ = false;                          // main thread
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the ad objects test it before calling in
  std::atomic<bool> eventsOnMain_ = false;
  uint64_t nextAd_ = 1;
  std::mutex viewsMutex_;
  std::vector<std::weak_ptr<SimNetworkBannerView>> views_;  // guarded: ClickBanner may come from any thread
};

}  // namespace hunt
