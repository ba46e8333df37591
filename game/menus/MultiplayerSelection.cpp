#include "game/menus/MultiplayerSelection.hpp"

#include "game/menus/ClaimLook.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/soundManager.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"

namespace hunt {

void MultiplayerSelection::ClaimButtonClicked() {
  if (soundManager* s = soundManager::instance.get()) s->Click();
  game::SetAdContext(game::AdContext::MainMenu);
  if (Zentavo* z = Zentavo::Instance()) {
    z->showRewardedVideoAds("Multiplayer_Claim_Reward",
                            [self = Ref<MultiplayerSelection>(this)] {
                              if (self) {
                                self->RewardClaimButton();
                              } else {
                                constant::setPrefs("MultiplayerClaim", 1);
                              }
                            },
                            {});
  }
  game::LogEvent("Multiplayer_Claim_Button");
}

void MultiplayerSelection::RewardClaimButton() {
  constant::setPrefs("MultiplayerClaim", 1);
  CheckMultiplayer();
}

void MultiplayerSelection::CheckMultiplayer() {
  if (constant::getPrefs("MultiplayerClaim") != 1) return;
  constant::ModeNo = 2;
  menus::ShowClaimed(
      {MultiplayerButton, MultiplayerLocked, ClaimButton, LoseIt, &ButtonMaterial, ButtonAnimation});
  if (isActiveAndEnabled()) StartCoroutine(VersusAfterDelay());
}

Sequence MultiplayerSelection::VersusAfterDelay() {
  co_await WaitForSeconds(kPassThroughSeconds);
  if (MainMenu* menu = MainMenu::instance.get()) menu->Enable_Multiplayer();
}

}  // namespace hunt
