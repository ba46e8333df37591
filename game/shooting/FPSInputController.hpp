#pragma once
// FPSInputController: turns the touch controls into commands for the rig's
// view controller and rifle holder, and owns the scope rule: a press of the
// scope button raises the scope for 3 s at a time, holding the shoot button
// keeps it up, and releasing the shoot button fires. On the computer
// opponent's rig it plays the turn by itself: once the hunt runs it raises
// the scope, waits, and fires once.
//
//   Zoom_In_Btn_Pressed()   the scope button
//   zoomOut()               lowers the scope and resets the scope state
//
// The registry's isZoomPressed (the animals slow down under it) follows the
// scope: it is cleared on any frame in which the active rifle's scope is down.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/kits/RifleHolder.hpp"
#include "platform/kits/ViewController.hpp"

namespace hunt {

class FPSInputController : public Behaviour {
 public:
  Ref<RifleHolder> gunHanddle;
  Ref<ViewController> FPSmotor;
  float DelayTosetZoom = 0.2f;
  float totalTimeToZoom = 2;
  Ref<Image> Fillbarofzoom;
  float FillbarZoomSpeed = 2;
  float Delaycounter = 0;
  bool oncePressed = false;
  bool onceZoomPressed = false;
  bool ishoot = false;
  bool Auto_Aim = true;
  bool isAiPlayer = false;
  bool IsAiPressedBtn = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void Zoom_In_Btn_Pressed();
  void zoomOut();

 private:
  void ShowScopeButton(bool show);
  void ReleaseToFire();
  void ScopeFollowsRifle();
  Sequence CopyAiFlag();
  Sequence ScopeHold();
  Sequence AiShooting();

  CoroutineHandle scopeHold_;
};

}  // namespace hunt
