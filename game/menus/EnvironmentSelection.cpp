#include "game/menus/EnvironmentSelection.hpp"

#include "game/menus/ClaimLook.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/soundManager.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"

namespace hunt {

void EnvironmentSelection::ClaimButtonClicked() {
  if (soundManager* s = soundManager::instance.get()) s->Click();
  game::SetAdContext(game::AdContext::MainMenu);
  if (Zentavo* z = Zentavo::Instance()) {
    // The claim is stored even if the screen is gone when the reward comes.
    z->showRewardedVideoAds("New_Environment_Claim_Reward",
                            [self = Ref<EnvironmentSelection>(this)] {
                              if (self) {
                                self->RewardClaimButton();
                              } else {
                                constant::setPrefs("EnvClaim", 1);
                              }
                            },
                            {});
  }
  game::LogEvent("Environment_Claim_Button");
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
