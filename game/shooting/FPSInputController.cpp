/*
 * Polls input each frame and forwards it to the view controller and rifle holder, while sequences
 * time the scope. On a human rig Zoom_In_Btn_Pressed sets onceZoomPressed, which lets
 * ReleaseToFire arm ishoot and fire on release. On the computer's rig Update starts AiShooting,
 * and IsAiPressedBtn blocks another start until zoomOut clears it. Both routes share
 * onceZoomPressed and ishoot, so zoomOut resets them together.
 */
#include "game/shooting/FPSInputController.hpp"

#include "game/hunt/GamePlay.hpp"
#include "game/hunt/PlayerController.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/tween/Tweens.hpp"

namespace hunt {

void FPSInputController::Awake() {
  if (!FPSmotor) FPSmotor = GetComponent<ViewController>();
  if (!gunHanddle) gunHanddle = GetComponent<RifleHolder>();
}

void FPSInputController::Start() {
  Application::setTargetFrameRate(60);
  if (FPSmotor) FPSmotor->lockCursor = false;
  Cursor::setLockState(CursorLockMode::None);
}

void FPSInputController::OnEnable() { StartCoroutine(CopyAiFlag()); }

Sequence FPSInputController::CopyAiFlag() {
  // Waits in real time, so a slowed or stopped time scale does not delay the copy, which AimAssist
  // reads to choose how it follows.
  co_await WaitForSecondsRealtime(0.3f);
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->playerController) gm->playerController->IsAiPlayer = isAiPlayer;
}

void FPSInputController::ShowScopeButton(bool show) {
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->gameplay && gm->gameplay->Zoom_Button) gm->gameplay->Zoom_Button->SetActive(show);
}

void FPSInputController::Update() {
  // After an escape no control reaches the rig, and the scope is brought down.
  if (constant::EnemyEscape) {
    if (gunHanddle) gunHanddle->LowerScope();
    ScopeFollowsRifle();
    return;
  }
  if (FPSmotor) {
    // Called with zero movement too: AimAssist counts its idle time from these calls.
    FPSmotor->Aim({TouchInput::GetAxis("Mouse X"), TouchInput::GetAxis("Mouse Y")});
    FPSmotor->Move({TouchInput::GetAxis("Horizontal"), 0, TouchInput::GetAxis("Vertical")});
    if (FPSmotor->motor) FPSmotor->motor->jumpInput = TouchInput::GetButton("Jump");
  }
  if (isAiPlayer) {
    // Until the hunt runs, the computer's rig also skips the rifle keys and the scope check below.
    if (!constant::isGameStart) return;
    if (!IsAiPressedBtn) {
      IsAiPressedBtn = true;
      StartCoroutine(AiShooting());
    }
  } else {
    ReleaseToFire();
  }
  const bool shift = Input::GetKey(KeyCode::LeftShift);
  if (FPSmotor) {
    if (shift && FPSmotor->motor) FPSmotor->motor->runSpeedMultiplier = 1.7f;
    FPSmotor->breathHoldTarget = shift ? 0.0f : 1.0f;
  }
  if (gunHanddle) {
    if (TouchInput::GetButton("Fire1")) gunHanddle->Fire();
    if (TouchInput::GetButtonDown("Zoom")) gunHanddle->ToggleScope();
    const float scroll = TouchInput::GetAxis("Mouse ScrollWheel");
    if (scroll < 0) gunHanddle->ZoomStep(-1);
    if (scroll > 0) gunHanddle->ZoomStep(1);
    if (Input::GetKeyDown(KeyCode::R)) gunHanddle->Reload();
    if (Input::GetKeyDown(KeyCode::Q)) gunHanddle->NextRifle();
    if (Input::GetKeyDown(KeyCode::Z)) gunHanddle->NudgeAim({0, -1});
    if (Input::GetKeyDown(KeyCode::X)) gunHanddle->NudgeAim({0, 1});
    if (Input::GetKeyDown(KeyCode::C)) gunHanddle->NudgeAim({-1, 0});
    if (Input::GetKeyDown(KeyCode::V)) gunHanddle->NudgeAim({1, 0});
  }
  ScopeFollowsRifle();
}

void FPSInputController::ScopeFollowsRifle() {
  // The animals slow down while the scope is up: once it is down, by
  // whatever road, they must not stay slowed.
  GameManager* gm = GameManager::instance.get();
  if (!gm || !gm->isZoomPressed || !gunHanddle) return;
  const RifleBase* rifle = gunHanddle->active();
  // Having no active rifle counts as a lowered scope.
  if (!rifle || !rifle->scopeRaised()) gm->isZoomPressed = false;
}

void FPSInputController::ReleaseToFire() {
  if (TouchInput::GetButton("PressedForShoot")) {
    // A press arms the shot only while the scope period is open; the first frame without the
    // button then fires once and disarms it.
    if (onceZoomPressed) ishoot = true;
  } else if (ishoot) {
    if (gunHanddle) gunHanddle->Fire();
    ishoot = false;
  }
}

void FPSInputController::Zoom_In_Btn_Pressed() {
  if (onceZoomPressed) return;
  if (GameManager* gm = GameManager::instance.get()) gm->isZoomPressed = true;
  // ScopeHold has to start before the flag is set on the next line: it raises the scope only while
  // onceZoomPressed is still false, relying on StartCoroutine to run it up to its first wait.
  scopeHold_ = StartCoroutine(ScopeHold());
  onceZoomPressed = true;
  constant::isAlertEnemies = true;
  if (Fillbarofzoom) Fillbarofzoom->gameObject().SetActive(false);
}

Sequence FPSInputController::ScopeHold() {
  if (!onceZoomPressed) {
    if (gunHanddle) gunHanddle->ToggleScope();
    ShowScopeButton(false);
  }
  // A held shoot button keeps the scope up for another 3 s period, as many
  // times as it is held at a period's end (one sequence for all of them: a
  // frame of play allocates nothing).
  do {
    // If the shoot button is held at 3 s and released at 4 s, the shot goes at 4 s and the scope
    // comes down at 6 s.
    co_await WaitForSeconds(3);
  } while (ishoot);
  onceZoomPressed = false;
  if (gunHanddle) gunHanddle->LowerScope();
  ShowScopeButton(true);
  ScopeFollowsRifle();
}

void FPSInputController::zoomOut() {
  // A running hold period belongs to the scope being lowered now; left
  // running it would lower a scope raised after this.
  StopCoroutine(scopeHold_);
  scopeHold_ = {};
  onceZoomPressed = false;
  // Disarmed here, so letting go of a shoot button still held after this does not fire.
  ishoot = false;
  if (GameManager* gm = GameManager::instance.get()) gm->isZoomPressed = false;
  oncePressed = true;
  if (gunHanddle) gunHanddle->LowerScope();
  if (Fillbarofzoom) {
    // The tween is stopped first; left running, it would overwrite the full bar set below.
    Tweens::Kill(*Fillbarofzoom);
    Fillbarofzoom->gameObject().SetActive(false);
    Fillbarofzoom->setFillAmount(1);
  }
  Delaycounter = 0;
  // Lets Update start the computer's next shooting sequence.
  IsAiPressedBtn = false;
  ShowScopeButton(true);
}

Sequence FPSInputController::AiShooting() {
  // With the default times the scope rises after 0.2 s and the shot follows 2 s later.
  co_await WaitForSeconds(DelayTosetZoom);
  onceZoomPressed = true;
  ishoot = true;
  if (GameManager* gm = GameManager::instance.get()) gm->isZoomPressed = true;
  if (gunHanddle) gunHanddle->ToggleScope();
  constant::isAlertEnemies = true;
  ShowScopeButton(false);
  co_await WaitForSeconds(totalTimeToZoom);
  Delaycounter = 0;
  // zoomOut clears ishoot without stopping this sequence, so a scope lowered during the wait
  // cancels the shot.
  if (ishoot) {
    ishoot = false;
    if (gunHanddle) gunHanddle->Fire();
  }
  oncePressed = false;
  ShowScopeButton(true);
}

}  // namespace hunt
