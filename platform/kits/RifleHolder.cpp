/*
 * Passes each command to the rifle at index current, which active() looks up anew on every call,
 * so a null slot or an index out of range turns the command into a no-op.
 */
#include "platform/kits/RifleHolder.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace hunt {

void RifleHolder::Awake() {
  if (!view) view = GetComponent<ViewController>();
}

void RifleHolder::Start() {
  Camera* camera = view ? view->viewCamera.get() : nullptr;
  for (size_t i = 0; i < rifles.size(); ++i) {
    RifleBase* rifle = rifles[i].get();
    if (!rifle) continue;
    if (camera) {
      rifle->NormalCamera = camera;
      rifle->fovTemp = camera->fieldOfView;
    }
    // Runs for non-null rifles even without a camera; an index out of range puts them all away.
    rifle->SetActive(static_cast<int>(i) == current);
  }
}

RifleBase* RifleHolder::active() const {
  if (current < 0 || current >= static_cast<int>(rifles.size())) return nullptr;
  return rifles[static_cast<size_t>(current)].get();
}

void RifleHolder::Fire() {
  if (RifleBase* r = active()) r->Shoot();
}
void RifleHolder::ToggleScope() {
  if (RifleBase* r = active()) r->Zoom();
}
void RifleHolder::LowerScope() {
  if (RifleBase* r = active()) r->Zoom(false);
}
void RifleHolder::CycleScope() {
  if (RifleBase* r = active()) r->ZoomToggle();
}
void RifleHolder::Reload() {
  if (RifleBase* r = active()) r->Reload();
}
void RifleHolder::ZoomStep(int delta) {
  if (RifleBase* r = active()) r->ZoomDelta(delta);
}
void RifleHolder::NudgeAim(Vector2 delta) {
  if (RifleBase* r = active()) r->OffsetAdjust(delta);
}

void RifleHolder::NextRifle() {
  if (rifles.empty()) return;
  if (RifleBase* r = active()) r->SetActive(false);
  // The old rifle is put away first because active() reads current. With three rifles, index 2
  // becomes (2 + 1) % 3 = 0; a null slot is not skipped.
  current = (current + 1) % static_cast<int>(rifles.size());
  if (RifleBase* r = active()) r->SetActive(true);
}

}  // namespace hunt
