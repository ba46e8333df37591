#pragma once
// What the two claim screens share: asking for the claim's rewarded video
// (the claim is stored in its reward even if the screen is gone by then),
// and the unlocked look they switch to once claimed: the button takes input
// and its material, the lock, claim and lose-it objects go, and the
// button's animation plays. Empty references are skipped.

#include <string>

#include "game/menus/soundManager.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"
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

// The claim button: click, main-menu context, the video at `placement`
// whose reward runs `screen`'s `reward` (or, without the screen, stores 1
// under `key`), then the button's event.
template <class Screen>
void AskForClaim(Screen* screen, void (Screen::*reward)(), const char* placement, const char* key,
                 const char* event) {
  if (soundManager* s = soundManager::instance.get()) s->Click();
  game::SetAdContext(game::AdContext::MainMenu);
  if (Zentavo* z = Zentavo::Instance()) {
    z->showRewardedVideoAds(placement,
                            [self = Ref<Screen>(screen), reward, key] {
                              if (self) {
                                (self.get()->*reward)();
                              } else {
                                constant::setPrefs(key, 1);
                              }
                            },
                            {});
  }
  game::LogEvent(event);
}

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
