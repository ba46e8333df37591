#pragma once
// RifleBase: what the rifle holder commands. A game's rifle derives from it
// and gives each command its meaning; the holder hands every rifle its view
// camera and that camera's field of view at start. Part of the
// first-person controller kit.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Camera.hpp"
#include "platform/math/Vector2.hpp"

namespace hunt {

class RifleBase : public Behaviour {
 public:
  Ref<Camera> NormalCamera;  // the view camera: zooming changes its field of view
  float fovTemp = 60;        // the view camera's unzoomed field of view

  virtual void Shoot() = 0;
  virtual void Zoom() = 0;                // toggle the scope
  virtual void Zoom(bool iszoomout) = 0;  // true raises it, false lowers it
  virtual void ZoomToggle() = 0;          // cycle the zoom levels, then lower
  virtual void Reload() = 0;
  virtual void ZoomDelta(int plus) = 0;  // one zoom level up (> 0) or down
  virtual void OffsetAdjust(Vector2 adj) = 0;
  // Makes this the active rifle or puts it away.
  virtual void SetActive(bool active) = 0;
  // The scope is up.
  virtual bool scopeRaised() const = 0;

 protected:
  RifleBase() = default;
  RifleBase(const RifleBase&) = default;
};

}  // namespace hunt
