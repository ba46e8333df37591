#pragma once
// RVManager: rewarded videos on the provider the facade's `areRewardedAdmob`
// selects. Keeps one video ready, reports requests, clicks and revenue,
// keeps the interstitial clock and `AdShowingAtTheMoment`, suspends app-open
// ads while a video plays, and runs the caller's completion callback exactly
// once when the player earned the reward and the video closed.
//
// A reward some providers report a moment after the close still counts: when
// it arrives within 2 s of real time after the close, and before another
// rewarded video is shown, the completion runs then, once. A reward counts
// only for the show it belongs to: the network binds it to its show; the
// mediation provider names the ad it is about, and a reward of an ad other
// than the one the current show displayed (a late reward of an earlier video)
// counts for no show.
//
//   loadRewardedVideoAds(), isRewardedVideoAdAvailable()
//   showRewardedVideoAds(completed, failed) -> bool

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/outside/adnetwork/AdNetwork.hpp"
#include "platform/outside/mediation/Mediation.hpp"
#include "platform/outside/tracking/EventTracking.hpp"

namespace hunt {

class RVManager : public Behaviour {
 public:
  using Callback = std::function<void()>;
  // How long after its close a video's reward still counts, in real time.
  static constexpr double kLateRewardWindow = 2.0;

  static inline Ref<RVManager> _Instance;
  static RVManager* Instance();

  Callback rewardedVideoAdCallbackAction;
  bool rewardedVideoAdisCompleted = false;
  bool rewardedVideoAdClosed = false;
  int retryAttempt = 0;
  double retryDelay = 0;
  std::shared_ptr<RewardedAd> rewardedVideoAd;

  void Awake() override;
  void Start() override;
  void Update() override;

  void loadRewardedVideoAds();
  bool isRewardedVideoAdAvailable();
  bool showRewardedVideoAds(Callback rewardedAdCompleted, const Callback& rewardedFailedCallback);
  static TrackingAdType GetAdType(const std::string& AdFormat);

 private:
  void OnNetworkLoaded(const std::shared_ptr<RewardedAd>& ad, const std::optional<AdError>& error);
  void SubscribeMediation();
  // A new show begins: rewards and closes from now on are its own.
  void BeginShow();
  // The reward of `show` was reported (0: of no show that can still be
  // rewarded).
  void OnReward(uint64_t show);
  // The show a mediation reward about `ad` belongs to: the current one when it
  // is the ad the current show displayed (or the provider names no ad), else
  // none.
  uint64_t MediationRewardShow(const std::string& ad) const;
  // The current show closed: the completion if earned, else wait a moment
  // for a late reward.
  void OnClosedDecide();
  // The current show's reward was reported.
  bool Earned() const { return rewardedVideoAdisCompleted && rewardedShow_ == show_; }
  // Runs the completion callback once and forgets it.
  void Complete();
  Sequence RetryLoad(double seconds);

  uint64_t show_ = 0;          // which show is current
  uint64_t rewardedShow_ = 0;  // the show whose reward was reported (0: none)
  uint64_t closedShow_ = 0;    // the show that closed without its reward yet
  double closedAt_ = 0;        // real time of the current show's latest close
  std::string displayedAd_;    // the mediation ad the current show displayed ("" until then)
};

}  // namespace hunt
