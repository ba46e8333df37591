#pragma once
// Camera: a perspective view from its object's position along its forward
// axis, and the conversions between screen, viewport and world points.
//
//   fieldOfView (vertical, degrees), nearClipPlane, farClipPlane, enabled
//   pixelWidth(), pixelHeight(), aspect()        the screen's size
//   ScreenToWorldPoint(x, y, z)     pixels from the bottom-left; z = distance
//                                   in front of the camera
//   WorldToScreenPoint(p)           the inverse: z = distance in front
//   ViewportToWorldPoint(v), WorldToViewportPoint(p)   the same in [0, 1]
//   ScreenToViewportPoint, ViewportToScreenPoint
//   ScreenPointToRay(p), ViewportPointToRay(v)   from the near plane, away from the eye
//   Camera::main()                  the first enabled camera, by creation order,
//                                   on an active object tagged "MainCamera"
//   Camera::SetScreenSize(w, h)     the engine's screen size (1280 x 720 by default;
//                                   the device sets it from its own set-up)
//
// The camera ignores its object's scale. Points at the camera's own depth
// (z = 0) map to the eye for ScreenToWorldPoint; WorldToScreenPoint of a
// point beside or behind the eye keeps its sign of z so callers can tell.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/math/Ray.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class Camera;

// The cameras that are enabled (the screen's size is the engine's).
class CameraSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kDevice;

  std::vector<Camera*> enabled;  // in the order they were enabled
};

class Camera final : public Behaviour {
 public:
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;  // a Vector2 converts, with z = 0
  Ray ViewportPointToRay(Vector3 viewport) const;

  static Camera* main();
  // Sets the screen's size; sizes below 1 pixel are raised to 1.
  static void SetScreenSize(int width, int height);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hunt
