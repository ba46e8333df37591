/*
 * Turns each showing into one stored step of progress and animates the bar from the old progress
 * to the current level's step. OnEnable drives it in a fixed order: read the level, reset the bar
 * if a new rifle's levels begin, fold the level into a step, store and animate, then hide if
 * nothing is on offer. The unlock button is a separate path, in which GunIndex carries the chosen
 * rifle from the click to the video's reward.
 */
#include "game/hunt/WeaponProgressionBar.hpp"

#include "game/hunt/GamePlay.hpp"
#include "game/hunt/ScreenObjects.hpp"
#include "game/menus/soundManager.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Debug.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/tween/Tweens.hpp"

namespace hunt {
namespace {

constexpr const char* kProgressKey = "WeaponProgress";
constexpr const char* kUnlockKey = "SetWeaponUnlock";

}  // namespace

void WeaponProgressionBar::OnEnable() {
  if (MaxLevel <= 0) {
    Debug::LogWarning("WeaponProgressionBar.MaxLevel " + ToString(MaxLevel) +
                      " is not a step count; 4 is used.");
    MaxLevel = 4;
  }
  // 1-2. The level now to be played; nothing left to offer hides the screen,
  // but the progress still grows.
  CurrentLevel = TempCurrentLevel = constant::GetCurrentLevelNo();
  // Decided while CurrentLevel is still the real level number, since it is folded into a step
  // below, and applied at the very end, so that the progress is stored first.
  const bool hide = CurrentLevel == 9 || (CurrentLevel <= 4 && constant::getPrefs(kUnlockKey, 2) == 1) ||
                    constant::getPrefs(kUnlockKey, 3) == 1;
  // 3. Past the second rifle's levels the bar starts again for the third.
  if (MaxLevel < CurrentLevel && constant::getPrefs("FirstTimeCheck") == 0) {
    if (ProgressionBar) ProgressionBar->setValue(0);
    PlayerPrefs::SetFloat(kProgressKey, 0.0f);
    // This flag limits the reset to one time. With MaxLevel 4, level 5 empties the bar here and
    // the step below brings it to 0.25.
    constant::setPrefs("FirstTimeCheck", 1);
  }
  // 4. The third rifle's levels.
  if (CurrentLevel >= 5) {
    // With MaxLevel 4, levels 5, 6 and 7 become steps 1, 2 and 3. Level 8 is set to 4 directly
    // because 8 % 4 is 0, which would animate to an empty bar.
    CurrentLevel = CurrentLevel == 8 ? 4 : CurrentLevel % MaxLevel;
    screen::Show(Weapon2, false);
    screen::Show(Weapon3, true);
  }
  // 5-6. One step.
  ProgressionIncrement = 1.0f / static_cast<float>(MaxLevel);
  CurrentProgress = PlayerPrefs::GetFloat(kProgressKey);
  CheckProgression();
  // 7. Exactly full: the claim.
  if (PlayerPrefs::GetFloat(kProgressKey) == 1.0f && UnlockButton) {
    if (Image* face = UnlockButton->GetComponent<Image>()) face->setSprite(ClaimImage);
  }
  if (hide) gameObject().SetActive(false);
}

void WeaponProgressionBar::CheckProgression() {
  const float previous = CurrentProgress;
  CurrentProgress = previous + ProgressionIncrement;
  // With MaxLevel 4 the steps of 0.25 add up to exactly 1.0 after four showings from zero, which
  // the equality test in OnEnable relies on.
  PlayerPrefs::SetFloat(kProgressKey, CurrentProgress);
  PlayerPrefs::Save();
  UpdateProgressBar(previous);
}

void WeaponProgressionBar::UpdateProgressBar(float PreviousProgress) {
  // The end point comes from the level, not from the stored progress: step 2 of 4 stops at 0.5
  // whatever was stored.
  const float target = static_cast<float>(CurrentLevel) / static_cast<float>(MaxLevel);
  if (ProgressionBar) {
    // A running animation would overwrite the start value set next.
    Tweens::Kill(*ProgressionBar);
    ProgressionBar->setValue(PreviousProgress);
    // Copied for the callback, because CurrentLevel may have changed by the time the animation
    // ends.
    const int step = CurrentLevel;
    Ref<WeaponProgressionBar> self = this;
    Tweens::Value(*ProgressionBar, target, BarAnimationDuration).SetUpdate(true).OnComplete([self, step] {
      if (!self) return;
      if (step >= 0 && step < static_cast<int>(self->PercentageTexts.size()))
        screen::Show(self->PercentageTexts[static_cast<size_t>(step)], true);
    });
  }
  for (const Ref<Image>& filler : {Weapon2Filler, Weapon3Filler}) {
    if (!filler) continue;
    Tweens::Kill(*filler);
    filler->setFillAmount(PreviousProgress);
  }
  // TempCurrentLevel still holds the real level, while CurrentLevel may already be folded to a
  // step that no longer tells the rifles apart.
  const Ref<Image>& filler = TempCurrentLevel >= 5 ? Weapon3Filler : Weapon2Filler;
  if (filler) Tweens::Fill(*filler, target, BarAnimationDuration).SetUpdate(true);
}

void WeaponProgressionBar::UnlockWeapon(int index) {
  if (soundManager* s = soundManager::instance.get()) s->Click();
  if (index != 2 && index != 3) {
    Debug::LogWarning("Rifle " + ToString(index) + " cannot be unlocked here (2 or 3); nothing is offered.");
    return;
  }
  GunIndex = index;
  game::SetAdContext(game::AdContext::Gameplay);
  if (Zentavo* z = Zentavo::Instance()) {
    z->showRewardedVideoAds("UnlockWeapon_Reward",
                            [self = Ref<WeaponProgressionBar>(this)] {
                              if (self) self->RewardUnlockWeapon();
                            },
                            {});
  }
  game::LogEvent("Unlock_Weapon_Button");
}

void WeaponProgressionBar::RewardUnlockWeapon() {
  // GunIndex is 0 until UnlockWeapon accepts a rifle, so a reward without a choice stores nothing.
  if (GunIndex != 2 && GunIndex != 3) return;
  constant::GunIndex = GunIndex;
  // Stored only now, once the video was watched: closing it early keeps the
  // offer, and the rifle stays the player's after a relaunch.
  constant::setPrefs(kUnlockKey, 1, GunIndex);
  constant::setPrefs(constant::unlockCharcter, 1, GunIndex);
  PlayerPrefs::Save();
  if (GameManager* gm = GameManager::instance.get(); gm && gm->gameplay)
    screen::Show(gm->gameplay->WeaponProgressionScreen, false);
}

}  // namespace hunt
