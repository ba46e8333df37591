#pragma once
// EnvironmentSelection: the claim screen of the claimable hunting ground.
// While "EnvClaim" is not 1 it keeps the locked look the scene gave it
// (claim and lose-it buttons); the claim button asks for a rewarded video
// whose reward stores the claim. A claimed screen shows the unlocked button,
// makes its ground the chosen one, and 1 s later shows the menu's loading
// panel for a career hunt there, without input.
//
//   ClaimButtonClicked()   the claim video
//   RewardClaimButton()    its reward: "EnvClaim" 1, then the check
//   CheckEnv()             on every showing and after the reward

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Material.hpp"

namespace hunt {

class EnvironmentSelection : public Behaviour {
 public:
  Ref<GameObject> EnvironmentButton, EnvironmentLocked, ClaimButton, LoseIt;
  Material ButtonMaterial;
  Ref<Animator> ButtonAnimation;
  int Enviroment_Index = 5;

  static constexpr float kPassThroughSeconds = 1;

  void OnEnable() override { CheckEnv(); }

  void ClaimButtonClicked();
  void RewardClaimButton();
  void CheckEnv();

 private:
  Sequence LoadAfterDelay();
};

}  // namespace hunt
