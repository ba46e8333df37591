/*
 * Carries a hunting ground from locked to played. The video's reward and each showing of the
 * screen meet in CheckEnv, which stops unless the claim is stored and otherwise sets the look, the
 * ground and a delayed loading panel.
 */
#include "game/menus/EnvironmentSelection.hpp"

#include "game/menus/ClaimScreen.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/state/constant.hpp"

namespace hunt {

void EnvironmentSelection::ClaimButtonClicked() {
  menus::AskForClaim(this, &EnvironmentSelection::RewardClaimButton, "New_Environment_Claim_Reward",
                     "EnvClaim", "Environment_Claim_Button");
}

void EnvironmentSelection::RewardClaimButton() {
  constant::setPrefs("EnvClaim", 1);
  CheckEnv();
}

void EnvironmentSelection::CheckEnv() {
  if (constant::getPrefs("EnvClaim") != 1) return;
  menus::ShowClaimed(
      {EnvironmentButton, EnvironmentLocked, ClaimButton, LoseIt, &ButtonMaterial, ButtonAnimation});
  constant::currentEnvirnment = Enviroment_Index;
  // The pass to the loading panel starts only while the screen is showing; a reward that arrives
  // with it hidden still stores the claim and sets the ground.
  if (isActiveAndEnabled()) StartCoroutine(LoadAfterDelay());
}

Sequence EnvironmentSelection::LoadAfterDelay() {
  co_await WaitForSeconds(kPassThroughSeconds);
  // The screen leads into a career hunt on its ground, whatever was played
  // before.
  constant::ModeNo = 1;
  if (MainMenu* menu = MainMenu::instance.get(); menu && menu->LoadingPanel)
    menu->LoadingPanel->SetActive(true);
}

}  // namespace hunt
