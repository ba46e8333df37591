// The weapon panel: the arrows wrap over rifles 1 to n - 1, purchases take
// only a price the balance covers, and a rifle number outside the panel is
// refused with a warning, changing nothing.

#include <gtest/gtest.h>

#include <functional>

#include "game/menus/MenuFixture.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"

namespace hunt::test {
namespace {

using WeaponPanelTest = MenuTest;

// Gives the first highlighted entry, or -1 when none is lit. Entry 0 is searched too, so a focus
// that wrongly landed there would show.
int Focus(const charcterSelection& panel) {
  for (size_t i = 0; i < panel.highlighter.size(); ++i)
    if (panel.highlighter[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

TEST_F(WeaponPanelTest, TheArrowsWrapOverTheRiflesAndNeverReachEntryZero) {
  LoadMenu(4);  // five models: rifles 1 to 4
  menu->GunsButtonPressed();
  EXPECT_EQ(Focus(*weapons), 1);
  // Four steps forward from rifle 1 come back to it, skipping entry 0. The steps back below start
  // from there: 1 wraps to 4, then 3.
  for (int expected : {2, 3, 4, 1}) {
    weapons->nextArrowPressed();
    EXPECT_EQ(Focus(*weapons), expected);
  }
  for (int expected : {4, 3}) {
    weapons->PreArrowPressed();
    EXPECT_EQ(Focus(*weapons), expected);
  }
}

TEST_F(WeaponPanelTest, APurchaseTakesOnlyAPriceTheBalanceCovers) {
  struct Case {
    int coins, rifle;
    bool bought;
  };
  // Rifle 2 costs 750 and rifle 3 costs 1500, so each is tried with exactly its price and with one
  // coin less. A negative balance buys nothing and stays at -5.
  for (const Case c : {Case{750, 2, true}, Case{749, 2, false}, Case{1500, 3, true}, Case{1499, 3, false},
                       Case{-5, 2, false}}) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, rifle " << c.rifle);
    // Set before the load, so the menu does not take this for a first start and put its own first
    // values over the coins chosen here.
    PlayerPrefs::SetInt("FirstTime", 1);
    PlayerPrefs::SetInt("Coins", c.coins);
    // Without this, rifle 2 bought in the first case would still count as unlocked in the second,
    // where the purchase must fail.
    PlayerPrefs::DeleteKey("unlockCharcter" + ToString(c.rifle));
    LoadMenu();
    menu->GunsButtonPressed();
    weapons->BuybtnPressed(c.rifle);
    const int price = weapons->prices[static_cast<size_t>(c.rifle)];
    EXPECT_EQ(constant::getPrefs("Coins"), c.bought ? c.coins - price : c.coins);
    EXPECT_EQ(constant::getPrefs("unlockCharcter", c.rifle), c.bought ? 1 : 0);
    EXPECT_EQ(weapons->NotEnoughCoinsScreen->activeSelf(), !c.bought);
    // The card has to follow the purchase at once, without the panel being reopened.
    const auto* card = weapons->propertiesPanel[static_cast<size_t>(c.rifle)]->GetComponent<unlockchar>();
    EXPECT_EQ(card->unlockpanel->activeSelf(), c.bought);
  }
}

TEST_F(WeaponPanelTest, ARifleNumberOutsideThePanelIsRefusedAndChangesNothing) {
  // All four operations get the same signature so that one loop can drive them. The last takes no
  // number itself and reads it from BulletIndex, which is why the wrapper sets that first.
  const std::pair<const char*, std::function<void(charcterSelection&, int)>> operations[] = {
      {"BuybtnPressed", [](charcterSelection& p, int n) { p.BuybtnPressed(n); }},
      {"selectedUnlockpanel", [](charcterSelection& p, int n) { p.selectedUnlockpanel(n); }},
      {"UnlockBulletsWatchAd", [](charcterSelection& p, int n) { p.UnlockBulletsWatchAd(n); }},
      {"BuybtnPressedWatchAd",
       [](charcterSelection& p, int n) {
         constant::BulletIndex = n;
         p.BuybtnPressedWatchAd();
       }},
  };
  for (const auto& [name, operation] : operations) {
    // The panel has the default three rifles, entries 0 to 3: 0 is the padding entry, 4 is one
    // past the end and -1 lies below the list.
    for (int rifle : {0, 4, -1}) {
      SCOPED_TRACE(testing::Message() << name << "(" << rifle << ")");
      PlayerPrefs::SetInt("FirstTime", 1);
      // 5000 coins cover even the dearest rifle at 1500, so a refusal cannot be due to the
      // balance.
      PlayerPrefs::SetInt("Coins", 5000);
      LoadMenu();
      menu->GunsButtonPressed();
      // Set after the panel has opened, and different from the focused rifle 1, so a refused call
      // that changed the selection would be noticed.
      constant::GunIndex = 2;
      const int warnings = Warnings();
      operation(*weapons, rifle);
      EXPECT_EQ(Warnings() - warnings, 1);
      EXPECT_EQ(constant::GunIndex, 2);
      EXPECT_EQ(constant::getPrefs("Coins"), 5000);
      EXPECT_FALSE(PlayerPrefs::HasKey("unlockCharcter" + ToString(rifle)));
      EXPECT_EQ(Focus(*weapons), 1);
    }
  }
}

}  // namespace
}  // namespace hunt::test
