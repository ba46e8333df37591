/*
 * Keeps one focused rifle number and redraws the whole panel from stored state whenever it
 * changes. The arrows, a paid purchase, a choice and the video reward each set currectchar and
 * then call Onoffallcharcters, which reapplies cards, locks, prices and highlight. Ownership lives
 * in the preferences, so an unlock is stored before the redraw reads it back through unlockchar.
 * The video route passes its rifle number through constant::BulletIndex, because the reward
 * arrives later and carries no number.
 */
#include "game/menus/charcterSelection.hpp"

#include "game/hunt/ScreenObjects.hpp"
#include "game/menus/soundManager.hpp"
#include "game/menus/unlockchar.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt {
namespace {

using screen::Show;

// Null stands for an index outside the vector, so the panel's arrays may differ in length: with 3
// prices, index 3 gives null instead of a read past the end.
template <class T>
const T* At(const std::vector<T>& items, int index) {
  return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void charcterSelection::click() {
  if (soundManager* s = soundManager::instance.get()) s->Click();
}

// With 4 entries in players, 1 to 3 pass and 0 or 4 are refused; with one entry or none, every
// number is refused.
bool charcterSelection::IsRifle(int index, const char* operation) const {
  const int n = static_cast<int>(players.size());
  if (index >= 1 && index < n) return true;
  Debug::LogWarning(std::string("charcterSelection.") + operation + ": rifle " + ToString(index) +
                    " is not one of the rifles 1 to " + ToString(n - 1) + "; nothing changes.");
  return false;
}

void charcterSelection::OnEnable() {
  // Each opening starts at rifle 1, whichever rifle was chosen before.
  currectchar = 1;
  Onoffallcharcters(1);
}

void charcterSelection::OnDisable() {
  for (const Ref<GameObject>& o : players) Show(o, false);
  for (const Ref<GameObject>& o : propertiesPanel) Show(o, false);
}

void charcterSelection::Onoffallcharcters(int charno) {
  for (const Ref<GameObject>& o : players) Show(o, true);
  for (const Ref<GameObject>& card : propertiesPanel) {
    if (!card) continue;
    if (unlockchar* lock = card->GetComponent<unlockchar>()) {
      card->SetActive(true);
      // An already active card gets no OnEnable from SetActive(true), so the lock faces are
      // refreshed explicitly; this is how a fresh purchase becomes visible.
      lock->CheckLock();
    }
  }
  for (const Ref<GameObject>& o : highlighter) Show(o, false);
  // A label without a matching price keeps its text.
  for (size_t k = 1; k < pricetxt.size(); ++k) {
    if (pricetxt[k] && k < prices.size()) pricetxt[k]->setText(ToString(prices[k]));
  }
  // All highlights were switched off above, so just this one stays lit; a number outside the list
  // lights none.
  if (const Ref<GameObject>* o = At(highlighter, charno)) Show(*o, true);
  if (const Ref<GameObject>* o = At(players, charno)) Show(*o, true);
  if (const Ref<GameObject>* o = At(propertiesPanel, charno)) Show(*o, true);
}

void charcterSelection::updateCoins() {
  const std::string coins = ToString(constant::getPrefs(constant::coins));
  for (const Ref<Text>& t : CoinText)
    if (t) t->setText(coins);
}

void charcterSelection::nextArrowPressed() {
  click();
  currectchar += 1;
  // With 4 entries, 3 steps to 4 and wraps to 1.
  if (currectchar >= static_cast<int>(players.size())) currectchar = 1;
  Onoffallcharcters(currectchar);
}

void charcterSelection::PreArrowPressed() {
  click();
  currectchar -= 1;
  // With 4 entries, 1 steps to 0 and wraps to 3.
  if (currectchar <= 0) currectchar = static_cast<int>(players.size()) - 1;
  Onoffallcharcters(currectchar);
}

void charcterSelection::BuybtnPressed(int index) {
  if (!IsRifle(index, "BuybtnPressed")) {
    click();
    return;
  }
  // The focus number moves even if the purchase is then refused, so the arrows continue from this
  // rifle.
  currectchar = index;
  click();
  const int coins = constant::getPrefs(constant::coins);
  const int* price = At(prices, index);
  // A rifle without a price is not for sale; a short balance is refused.
  if (!price || coins < *price) {
    Show(NotEnoughCoinsScreen, true);
    return;
  }
  // The test above keeps the balance from going negative: 500 coins at a price of 500 leave 0,
  // while 499 are refused.
  constant::setPrefs(constant::coins, coins - *price);
  updateCoins();
  // Stored before the redraw, since CheckLock reads this value to pick the card's face.
  constant::setPrefs(constant::unlockCharcter, 1, index);
  Onoffallcharcters(currectchar);
}

void charcterSelection::selectedUnlockpanel(int index) {
  if (!IsRifle(index, "selectedUnlockpanel")) return;
  currectchar = index;
  constant::currentPlayer = index;
  Onoffallcharcters(index);
  // Gun::ChangeScopeValue reads this number to pick the rifle's first zoom.
  constant::GunIndex = index;
  game::LogEvent("Gun_No_" + ToString(constant::GunIndex) + "_Selected");
}

void charcterSelection::UnlockBulletsWatchAd(int index) {
  click();
  if (!IsRifle(index, "UnlockBulletsWatchAd")) return;
  // Must be set before the video is requested: both branches of the reward read the rifle number
  // from here.
  constant::BulletIndex = index;
  game::SetAdContext(game::AdContext::MainMenu);
  if (Zentavo* z = Zentavo::Instance()) {
    // The unlock is stored even when the panel is gone by the time the
    // reward arrives; only the refresh needs the panel.
    z->showRewardedVideoAds("Unlocks_Bullets_Reward",
                            [self = Ref<charcterSelection>(this)] {
                              if (self) {
                                self->BuybtnPressedWatchAd();
                              } else {
                                constant::setPrefs(constant::unlockCharcter, 1, constant::BulletIndex);
                              }
                            },
                            {});
  }
  game::LogEvent("Unlock_By_Watch_AD_Pressed");
}

void charcterSelection::BuybtnPressedWatchAd() {
  const int number = constant::BulletIndex;
  // The number comes from a shared static, not from an argument, so its range is tested again when
  // the reward arrives.
  if (!IsRifle(number, "BuybtnPressedWatchAd")) return;
  currectchar = number;
  constant::setPrefs(constant::unlockCharcter, 1, number);
  Onoffallcharcters(number);
}

}  // namespace hunt
