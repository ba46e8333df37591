#pragma once
// charcterSelection: the weapon panel of the main menu. The arrows step
// through the rifles (1 to n - 1, wrapping; entry 0 of every array is never
// in focus), a locked rifle is bought with coins or unlocked by a rewarded
// video, and choosing a rifle makes it the one the next hunt uses.
//
//   nextArrowPressed, PreArrowPressed      step the focus, wrapping
//   BuybtnPressed(index)                   buy: refused with the not-enough-coins screen when short
//   selectedUnlockpanel(index)             choose: constant.GunIndex and currentPlayer
//   UnlockBulletsWatchAd(index)            ask for the unlock video
//   BuybtnPressedWatchAd()                 the video's reward: the rifle in constant.BulletIndex unlocked
//
// A rifle number outside the panel's rifles is refused with a warning and
// changes nothing. Coins only ever go down by a price they cover.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"

namespace hunt {

class charcterSelection : public Behaviour {
 public:
  std::vector<Ref<GameObject>> players, propertiesPanel, highlighter;
  Ref<GameObject> NotEnoughCoinsScreen;
  std::vector<int> prices;
  std::vector<Ref<Text>> pricetxt;
  int currectchar = 1;
  std::vector<Ref<Text>> CoinText;

  void OnEnable() override;
  void OnDisable() override;

  void nextArrowPressed();
  void PreArrowPressed();
  void BuybtnPressed(int index);
  void selectedUnlockpanel(int index);
  void UnlockBulletsWatchAd(int index);
  void BuybtnPressedWatchAd();

 private:
  void Onoffallcharcters(int charno);
  void updateCoins();
  void click();
  // A rifle the panel shows (1 to n - 1); warns about any other.
  bool IsRifle(int index, const char* operation) const;
};

}  // namespace hunt
