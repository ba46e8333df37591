/*
 * Leads a claimed challenge into play. The video's reward and each showing meet in
 * CheckMultiplayer, which stops unless the claim is stored, then sets the mode and look and, after
 * a pause, hands over to the menu.
 */
#include "game/menus/MultiplayerSelection.hpp"

#include "game/menus/ClaimScreen.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/state/constant.hpp"

namespace hunt {

void MultiplayerSelection::ClaimButtonClicked() {
  menus::AskForClaim(this, &MultiplayerSelection::RewardClaimButton, "Multiplayer_Claim_Reward",
                     "MultiplayerClaim", "Multiplayer_Claim_Button");
}

void MultiplayerSelection::RewardClaimButton() {
  constant::setPrefs("MultiplayerClaim", 1);
  CheckMultiplayer();
}

void MultiplayerSelection::CheckMultiplayer() {
  if (constant::getPrefs("MultiplayerClaim") != 1) return;
  // Set here because Enable_Multiplayer starts the versus screen without choosing a mode.
  constant::ModeNo = 2;
  menus::ShowClaimed(
      {MultiplayerButton, MultiplayerLocked, ClaimButton, LoseIt, &ButtonMaterial, ButtonAnimation});
  if (isActiveAndEnabled()) StartCoroutine(VersusAfterDelay());
}

Sequence MultiplayerSelection::VersusAfterDelay() {
  co_await WaitForSeconds(kPassThroughSeconds);
  // The menu is looked up after the wait, and without one nothing starts.
  if (MainMenu* menu = MainMenu::instance.get()) menu->Enable_Multiplayer();
}

}  // namespace hunt
