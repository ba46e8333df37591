/*
 * Runs a countdown coroutine that ends in a request for a rewarded video, with declining as the
 * other way out. Both ways set the count back to 5 and hide the panel, so the reward callback may
 * run while the panel is hidden and must not depend on it being active.
 */
#include "game/hunt/RewardedInterPanel.hpp"

#include <climits>

#include "game/menus/soundManager.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt {
namespace {

// The count of coins after adding `amount`, kept within 0 and the largest count.
int CoinsAfter(int coins, int amount) {
  // The sum is made in 64 bits so that it cannot overflow before it is clamped; 30 coins and -50
  // give 0.
  const long long sum = static_cast<long long>(coins < 0 ? 0 : coins) + amount;
  return sum < 0 ? 0 : (sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
}

Sequence HideAfterRealtime(Ref<GameObject> object, float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  if (object) object->SetActive(false);
}

}  // namespace

void RewardedInterPanel::OnEnable() { countdown_ = StartCoroutine(Countdown()); }

Sequence RewardedInterPanel::Countdown() {
  do {
    if (msg) msg->setText(ToString(i));
    co_await WaitForSecondsRealtime(1);
    --i;
  } while (i > 0);
  game::SetAdContext(game::AdContext::Gameplay);
  if (Zentavo* z = Zentavo::Instance()) {
    z->showRewardedVideoAds("Gameplay_Reward",
                            [self = Ref<RewardedInterPanel>(this)] {
                              if (self) self->RewardGiven();
                            },
                            {});
  }
  i = 5;
  gameObject().SetActive(false);
}

void RewardedInterPanel::Nothanks() {
  if (soundManager* s = soundManager::instance.get()) s->Click();
  // Without this the count could still run out and ask for the video after the player declined.
  StopCoroutine(countdown_);
  i = 5;
  if (NothankAd) {
    game::SetAdContext(game::AdContext::Gameplay);
    if (Zentavo* z = Zentavo::Instance()) z->ShowInterestitial("Gameplay", {});
  }
  gameObject().SetActive(false);
}

void RewardedInterPanel::RewardGiven() {
  if (RewardCoins != 0)
    constant::setPrefs(constant::coins, CoinsAfter(constant::getPrefs(constant::coins), RewardCoins));
  if (RewardMsg) {
    GameObject& shown = RewardMsg->gameObject();
    // An earlier hide still waiting would cut the new message short. The coroutine runs on the
    // message's own object because the panel may be inactive by now.
    if (message_) RewardMsg->StopCoroutine(message_);
    shown.SetActive(true);
    if (shown.activeInHierarchy())
      message_ = RewardMsg->StartCoroutine(HideAfterRealtime(&shown, RewardMsgSeconds));
  }
  if (Reward) Reward();
}

}  // namespace hunt
