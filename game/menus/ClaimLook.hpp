#pragma once
// The unlocked look that both claim screens switch to once their offer is
// claimed: the button takes input and its material, the lock, claim and
// lose-it objects go, and the button's animation plays. Empty references are
// skipped.

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Material.hpp"

namespace hunt::menus {

struct ClaimLook {
  Ref<GameObject> button, locked, claim, loseIt;
  const Material* material = nullptr;
  Ref<Animator> animation;
};

inline void ShowClaimed(const ClaimLook& look) {
  if (look.button) {
    if (Button* b = look.button->GetComponent<Button>()) b->setInteractable(true);
    if (Image* image = look.button->GetComponent<Image>(); image && look.material)
      image->setMaterial(*look.material);
  }
  for (const Ref<GameObject>* o : {&look.locked, &look.claim, &look.loseIt})
    if (*o) (*o)->SetActive(false);
  if (look.animation) look.animation->setEnabled(true);
}

}  // namespace hunt::menus
