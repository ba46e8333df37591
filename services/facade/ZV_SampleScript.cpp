/*
 * Button handlers for the sample scenes. The facade calls look the facade up at each press and
 * quietly do nothing when it is missing, while the scene loads and the mediation debugger work
 * without it. Ad results come back later through static callbacks that only write log lines.
 */
#include "services/facade/ZV_SampleScript.hpp"
#include "services/facade/FacadeLog.hpp"

#include "platform/engine/core/SceneManager.hpp"
#include "services/facade/OutsideServices.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt {

void ZV_SampleScript::Log(const std::string& msg) { FacadeLog(msg); }

// ---------------------------------------------------------------- facade calls

void ZV_SampleScript::initAds() {
  if (Zentavo* facade = Zentavo::Instance())
    facade->initZentavo(NetworkBannerPosition::Top, MediationBannerPosition::TopCenter, false);
}

void ZV_SampleScript::showInter() {
  if (Zentavo* facade = Zentavo::Instance())
    facade->ShowInterestitial("Mainmenu", &ZV_SampleScript::interAdClosed);
}

// The position is given twice, once in each ad provider's own enum, because the two do not share a
// type; change both together to keep the banner in the same place.
void ZV_SampleScript::showBanner() {
  if (Zentavo* facade = Zentavo::Instance())
    facade->ShowBanner("MainMenu", AdSize::Banner(), NetworkBannerPosition::Top,
                       MediationBannerPosition::TopCenter,
                       /*collapsableBanner=*/true, /*adaptiveBanner=*/false);
}

void ZV_SampleScript::showBigBanner() {
  Zentavo* facade = Zentavo::Instance();
  // The null test has to come first, since DoubleBannerAds is read from the facade. With the
  // setting off, the press does nothing and logs nothing.
  if (facade && facade->DoubleBannerAds)
    facade->showBigBanner("LevelFailScreen", NetworkBannerPosition::BottomLeft,
                          MediationBannerPosition::BottomLeft);
}

void ZV_SampleScript::hideBanner() {
  if (Zentavo* facade = Zentavo::Instance()) facade->hideBanner();
}

// Does not look at DoubleBannerAds as showBigBanner does, so the request to hide reaches the
// facade whatever the setting.
void ZV_SampleScript::hideBigBanner() {
  if (Zentavo* facade = Zentavo::Instance()) facade->hideBigBanner();
}

// Passes separate callbacks for success and failure, so a caller can tie the reward to the first
// one alone.
void ZV_SampleScript::showRewardedAd() {
  if (Zentavo* facade = Zentavo::Instance())
    facade->showRewardedVideoAds("LevelRevive_Reward", &ZV_SampleScript::RewardedVideoSuccessCallback,
                                 &ZV_SampleScript::RewardedVideoFailedCallback);
}

void ZV_SampleScript::showRateUS() {
  if (Zentavo* facade = Zentavo::Instance()) facade->ShowRateUsDialog(3);
  // The debugging screen belongs to the mediation service, not the facade:
  // it opens in a sample scene started on its own too.
  outside::MediationSdk().ShowMediationDebugger();
}

// ---------------------------------------------------------------------- scenes

void ZV_SampleScript::changeScene() {
  // Log is static, so the line after this load needs nothing from the scene being replaced.
  SceneManager::LoadScene(kSampleScene);
  Log("Changing Scene....");
}

// Nothing here waits for the load or is told when it ends, unlike a caller that must act in the
// new scene.
void ZV_SampleScript::backtoMainScene() { SceneManager::LoadSceneAsync(kSampleScene); }

void ZV_SampleScript::showIconAdScene() { SceneManager::LoadScene(kIconAdScene); }

// ------------------------------------------------------------------- callbacks

void ZV_SampleScript::interAdClosed() { Log("InterAd has been closed....."); }

// The place where a game would grant the reward; the sample only logs it.
void ZV_SampleScript::RewardedVideoSuccessCallback() {
  Log("Rewarded Video Complete..User Shal be rewarded.");
}

void ZV_SampleScript::RewardedVideoFailedCallback() { Log("Rewarded Video Failed to Show."); }

void ZV_SampleScript::rewardedInterCompleted() { Log("Rewarded Inter Complete..User Shal be rewarded."); }

// Kept apart from rewardedInterFailed: here the ad was shown but closed early, there it never
// appeared.
void ZV_SampleScript::rewardedInterNotCompleted() {
  Log("Rewarded Inter NOT Complete..User closed rewarded Ad before complete.");
}

void ZV_SampleScript::rewardedInterFailed() { Log("Rewarded Inter Failed to Show."); }

}  // namespace hunt
