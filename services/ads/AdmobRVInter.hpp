#pragma once
// AdmobRVInter: rewarded interstitials from the ad network provider. Lives on
// the facade's RVInterObj, inactive until the remote configuration selects
// them. Keeps one ad loaded, delivers the completion or failure callback on
// the next frame, and schedules every reload after 2^min(6, n) seconds.
//
//   loadAdmobRVInter(), invokeLoadAd()
//   showAdmobRVInter(placement, completed, failed) -> bool
//   isRewardedIntertitialAvailable() -> bool

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/outside/adnetwork/AdNetwork.hpp"

namespace hunt {

class AdmobRVInter : public Behaviour {
 public:
  using Callback = std::function<void()>;

  static inline Ref<AdmobRVInter> _Instance;
  static AdmobRVInter* Instance();

  std::shared_ptr<RewardedInterstitialAd> _rewardedInterstitialAd;
  int retryAttempt = 0;
  double retryDelay = 0;
  bool adRewarded = false;
  bool adCompleted = false;
  bool adFailed = false;
  bool invokeLoadCall = false;
  Callback rvCompletedCallBack;
  Callback rvFailedCallBack;

  void Awake() override;
  void Update() override;

  void loadAdmobRVInter();
  void invokeLoadAd();
  bool showAdmobRVInter(const std::string& placeHolderName, Callback rewardedAdCompleted,
                        Callback rewardedFailedCallback);
  bool isRewardedIntertitialAvailable();

 private:
  void OnLoaded(const std::shared_ptr<RewardedInterstitialAd>& ad, const std::optional<AdError>& error);
  Sequence DelayedLoad(double seconds);
};

}  // namespace hunt
