#pragma once
// RifleHolder: keeps a rig's rifles, holds one of them active and forwards
// the input controller's commands to it. Nothing happens while it has no
// active rifle. Part of the first-person controller kit.
//
//   rifles, current          the list and the index of the active one
//   active()                 the active rifle, or null
//   Fire, ToggleScope, LowerScope, CycleScope, Reload, ZoomStep(delta),
//   NudgeAim(delta)          commands for the active rifle
//   NextRifle()              the next rifle of the list becomes active, wrapping
//
// At start every rifle gets the view controller's camera as its
// NormalCamera and that camera's field of view as its fovTemp, and the
// current rifle is made active (the others put away).

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/kits/RifleBase.hpp"
#include "platform/kits/ViewController.hpp"

namespace hunt {

class RifleHolder : public Behaviour {
 public:
  std::vector<Ref<RifleBase>> rifles;
  int current = 0;
  Ref<ViewController> view;  // the rig's own unless set

  void Awake() override;
  void Start() override;

  RifleBase* active() const;
  void Fire();
  void ToggleScope();
  void LowerScope();
  void CycleScope();
  void Reload();
  void ZoomStep(int delta);
  void NudgeAim(Vector2 delta);
  void NextRifle();
};

}  // namespace hunt
