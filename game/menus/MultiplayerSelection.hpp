#pragma once
// MultiplayerSelection: the claim screen of the challenge mode. While
// "MultiplayerClaim" is not 1 it keeps the locked look the scene gave it;
// the claim button asks for a rewarded video whose reward stores the claim.
// A claimed screen shows the unlocked button, chooses the challenge
// (`constant.ModeNo` 2) and 1 s later starts the menu's versus screen.
//
//   ClaimButtonClicked()   the claim video
//   RewardClaimButton()    its reward: "MultiplayerClaim" 1, then the check
//   CheckMultiplayer()     on every showing and after the reward

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Material.hpp"

namespace hunt {

class MultiplayerSelection : public Behaviour {
 public:
  Ref<GameObject> MultiplayerButton, MultiplayerLocked, ClaimButton, LoseIt;
  Material ButtonMaterial;
  Ref<Animator> ButtonAnimation;

  static constexpr float kPassThroughSeconds = 1;

  void OnEnable() override { CheckMultiplayer(); }

  void ClaimButtonClicked();
  void RewardClaimButton();
  void CheckMultiplayer();

 private:
  Sequence VersusAfterDelay();
};

}  // namespace hunt
