/*
 * Converts points between world, viewport and screen space, and finds the main camera. The screen
 * conversions go through viewport space, so the perspective maths sits in one pair of methods.
 * Enabled cameras list themselves in CameraSystem, while the screen size comes from DeviceSystem.
 */
#include "platform/engine/core/Camera.hpp"

#include <algorithm>

#include "platform/device/DeviceSystem.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace hunt {
namespace {

CameraSystem& Cameras() { return Engine::current().System<CameraSystem>(); }
DeviceSystem& Devices() { return Engine::current().System<DeviceSystem>(); }

}  // namespace

// At least 1, so that aspect() and the screen conversions never divide by zero.
int Camera::pixelWidth() const { return std::max(Devices().width(), 1); }
int Camera::pixelHeight() const { return std::max(Devices().height(), 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // View space: x right, y up, z forward; the frustum's half height at depth
  // z is z x tan(fov / 2).
  const float tanHalf = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // With a 90 degree field of view (tanHalf 1) and aspect 2, viewport (0.75, 0.5, 10) becomes view
  // (10, 0, 10).
  const Vector3 view{(v.x * 2 - 1) * tanHalf * aspect() * v.z, (v.y * 2 - 1) * tanHalf * v.z, v.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  const Vector3 view = Quaternion::Inverse(t.rotation()) * (world - t.position());
  const float tanHalf = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // A point in the eye's own plane has no screen position; keep it finite.
  const float depth = Mathf::Abs(view.z) > 1e-6f ? view.z : (view.z < 0 ? -1e-6f : 1e-6f);
  // The same example back: 10 / (10 x 1 x 2) + 1 is 1.5, halved 0.75. The z returned is the true
  // depth, not the one kept away from zero.
  return {(view.x / (depth * tanHalf * aspect()) + 1) * 0.5f, (view.y / (depth * tanHalf) + 1) * 0.5f,
          view.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  // Two points at the same viewport position, one unit of depth apart, lie on one line through the
  // eye; their difference is the ray's direction.
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  const Vector3 far = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
  return Ray(onNear, far - onNear);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Cameras().enabled) {
    if (!c->gameObject().activeInHierarchy() || !c->CompareTag("MainCamera")) continue;
    // Instance ids grow with creation, so the lowest id is the oldest camera, whatever order they
    // were enabled in.
    if (!best || c->GetInstanceID() < best->GetInstanceID()) best = c;
  }
  return best;
}

void Camera::SetScreenSize(int width, int height) {
  Devices().SetResolution(std::max(width, 1), std::max(height, 1));
}

void Camera::OnEnable() { Cameras().enabled.push_back(this); }

void Camera::OnDisable() {
  // Looks the system up without insisting on it; when there is none, there is no list to leave.
  if (CameraSystem* s = Engine::current().FindSystem<CameraSystem>()) std::erase(s->enabled, this);
}

}  // namespace hunt
