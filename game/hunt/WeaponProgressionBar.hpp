#pragma once
// WeaponProgressionBar: the weapon-progression screen shown after a career
// win. Each showing adds one step (1 / MaxLevel) to the stored progress and
// animates the bar and the next rifle's filler to the step of the level now
// to be played, on real time; a full bar turns the unlock button into a
// claim. The unlock button trades a rewarded video for rifle 2 (levels up to
// 4) or rifle 3 (after); the rifle and its unlock keys are stored only when
// the video was watched to its end.
//
//   OnEnable                    the showing's steps (the stored level is already the next one)
//   UnlockWeapon(index)         button: 2 or 3, anything else is refused with a warning
//   RewardUnlockWeapon()        the video's completion: the rifle is the player's
//   CheckProgression(), UpdateProgressBar(previous)   one step and its animation
//
// Stored: "WeaponProgress" (float; can pass 1.0, the claim shows only at
// exactly 1.0), "FirstTimeCheck", "SetWeaponUnlock" + n, "unlockCharcter" + n.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Slider.hpp"
#include "platform/engine/ui/Sprite.hpp"

namespace hunt {

class WeaponProgressionBar : public Behaviour {
 public:
  Ref<Slider> ProgressionBar;
  int MaxLevel = 4;                // levels per weapon step
  float BarAnimationDuration = 1;  // seconds of real time
  Ref<Button> UnlockButton;        // its image becomes ClaimImage on a full bar
  Sprite ClaimImage;
  std::vector<Ref<GameObject>> PercentageTexts;  // one per step, by step
  Ref<GameObject> Weapon2, Weapon3;              // the next rifle's pictures
  Ref<Image> Weapon2Filler, Weapon3Filler;

  int CurrentLevel = 0;
  float CurrentProgress = 0;
  float ProgressionIncrement = 0;
  int TempCurrentLevel = 0;
  int GunIndex = 0;

  void OnEnable() override;

  void UnlockWeapon(int index);
  void RewardUnlockWeapon();
  void CheckProgression();
  void UpdateProgressBar(float PreviousProgress);
};

}  // namespace hunt
