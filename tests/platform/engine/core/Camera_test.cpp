// The camera: screen, viewport and world points, screen rays, and which
// camera is the main one.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/Camera.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Places cameras through one helper, then checks their conversions against points worked out by
// hand and the choice of main camera against changes of tag, enabled flag and active state. Screen
// points carry the depth along the camera's forward axis in z, and the conversions are checked in
// both directions. The helper tags the object before adding the camera, so a camera has its final
// tag from the start.
class CameraTest : public EngineTest {
 protected:
  Camera* MakeCamera(const std::string& name, Vector3 position, Quaternion rotation,
                     const char* tag = "MainCamera") {
    engine();
    GameObject* o = GameObject::Create(name);
    o->setTag(tag);
    o->transform().SetPositionAndRotation(position, rotation);
    return o->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, TheScreenCentreLooksAlongTheCamerasForward) {
  Camera* cam = MakeCamera("Eye", {1, 2, 3}, Quaternion::Euler(10, 30, 0));
  const Vector3 forward = cam->transform().forward();
  // The last size is portrait and odd, so its centre falls on half pixels: 540.5, 960.5.
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{1081, 1921}}) {
    SCOPED_TRACE(w);
    Camera::SetScreenSize(w, h);
    EXPECT_EQ(cam->pixelWidth(), w);
    const Ray ray = cam->ScreenPointToRay(Vector2(static_cast<float>(w) / 2, static_cast<float>(h) / 2));
    EXPECT_NEAR((ray.direction - forward).magnitude(), 0, 1e-5f);
    // Rays begin on the near plane, not at the eye, unlike a screen point at depth 0.
    EXPECT_EQ(ray.origin, Vector3(1, 2, 3) + forward * cam->nearClipPlane);
    // What the rifle does: the screen centre at depth 0 is the eye; at depth 2, two metres ahead.
    EXPECT_EQ(cam->ScreenToWorldPoint({static_cast<float>(w) / 2, static_cast<float>(h) / 2, 0}),
              Vector3(1, 2, 3));
    EXPECT_EQ(cam->ScreenToWorldPoint({static_cast<float>(w) / 2, static_cast<float>(h) / 2, 2}),
              Vector3(1, 2, 3) + forward * 2);
  }
}

TEST_F(CameraTest, PointsMapThroughTheVerticalFieldOfView) {
  Camera* cam = MakeCamera("Eye", Vector3::zero(), Quaternion::identity());
  cam->fieldOfView = 90;  // half height = depth
  const float aspect = 1280.0f / 720.0f;
  struct Case {
    Vector3 screen;
    Vector3 world;
  };
  // For the last case, x is 960 / 640 - 1 = 0.5 of the half width 4 * aspect, and y is 180 / 360 -
  // 1 = -0.5 of the half height 4. The numbers hold for a 1280 by 720 screen, which this test does
  // not set itself.
  const Case cases[] = {
      {{640, 360, 5}, {0, 0, 5}},
      {{1280, 720, 5}, {5 * aspect, 5, 5}},
      {{0, 0, 2}, {-2 * aspect, -2, 2}},
      {{960, 180, 4}, {2 * aspect, -2, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cam->ScreenToWorldPoint(c.screen), c.world);
    const Vector3 back = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR((back - c.screen).magnitude(), 0, 1e-3f);
    EXPECT_EQ(cam->ViewportToWorldPoint(cam->ScreenToViewportPoint(c.screen)), c.world);
  }
  EXPECT_EQ(cam->WorldToViewportPoint({0, 0, 3}), Vector3(0.5f, 0.5f, 3));
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}).z, 0);  // behind the eye
  // The same through a turned, moved camera.
  cam->transform().SetPositionAndRotation({5, 1, -2}, Quaternion::Euler(0, 90, 0));
  // The top centre at depth 3 is (0, 3, 3) to the camera; the quarter turn makes it (3, 3, 0), and
  // adding the position gives (8, 4, -2).
  EXPECT_EQ(cam->ViewportToWorldPoint({0.5f, 1, 3}), Vector3(8, 4, -2));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
  engine();
  EXPECT_EQ(Camera::main(), nullptr);
  // Made first, so it would win on creation order if the tag were ignored.
  Camera* untagged = MakeCamera("Weapon", Vector3::zero(), Quaternion::identity(), "Untagged");
  Camera* first = MakeCamera("First", Vector3::zero(), Quaternion::identity());
  Camera* second = MakeCamera("Second", Vector3::zero(), Quaternion::identity());
  EXPECT_EQ(Camera::main(), first);
  first->setEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->setEnabled(true);  // creation order, not the order they were enabled
  EXPECT_EQ(Camera::main(), first);
  first->gameObject().SetActive(false);
  second->gameObject().setTag("Player");
  EXPECT_EQ(Camera::main(), nullptr);
  untagged->gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), untagged);
}

}  // namespace
}  // namespace hunt::test
