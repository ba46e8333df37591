#pragma once
// ZV_SampleScript: the facade's sample screen. Each operation is one button
// of the sample scenes and calls one facade operation with fixed arguments;
// the callbacks write what happened through the facade's log. It shows a
// developer how the facade is meant to be called; the game does not use it.
//
//   Facade calls (skipped when there is no facade, e.g. a sample scene
//   started on its own)
//     initAds()                    initZentavo(Top, TopCenter, not adaptive)
//     showInter()                  interstitial "Mainmenu", then interAdClosed
//     showBanner()                 banner "MainMenu": standard size, Top / TopCenter, collapsible
//     showBigBanner()              medium rectangle "LevelFailScreen", BottomLeft; only with DoubleBannerAds
//     hideBanner(), hideBigBanner()
//     showRewardedAd()             rewarded "LevelRevive_Reward" with the two callbacks below
//     showRateUS()                 the rating prompt for level 3, then the mediation debugger
//   Scenes (by name; they work with or without a facade)
//     changeScene()                reloads "SampleSceneForAds"
//     backtoMainScene()            loads "SampleSceneForAds" asynchronously
//     showIconAdScene()            loads "IconAdsSampleScene"
//   Placeholders: showAdaptive(), showRewardedInterestitial() do nothing
//
//   Callbacks (static: an ad may close after the sample scene is gone)
//     interAdClosed, RewardedVideoSuccessCallback, RewardedVideoFailedCallback,
//     rewardedInterCompleted, rewardedInterNotCompleted, rewardedInterFailed

#include <string>

#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class ZV_SampleScript : public Behaviour {
 public:
  static constexpr const char* kSampleScene = "SampleSceneForAds";
  static constexpr const char* kIconAdScene = "IconAdsSampleScene";

  void initAds();
  void showInter();
  void showBanner();
  void showBigBanner();
  void hideBanner();
  void hideBigBanner();
  void showRewardedAd();
  void showRateUS();
  void changeScene();
  void backtoMainScene();
  void showIconAdScene();
  void showAdaptive() {}
  void showRewardedInterestitial() {}

  static void interAdClosed();
  static void RewardedVideoSuccessCallback();
  static void RewardedVideoFailedCallback();
  static void rewardedInterCompleted();
  static void rewardedInterNotCompleted();
  static void rewardedInterFailed();

 private:
  static void Log(const std::string& msg);
};

}  // namespace hunt
