// Rect transforms: the anchored position against the parent's rectangle,
// anchor changes that keep it, and the Transform values passed through.

#include <gtest/gtest.h>

#include "platform/engine/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

class RectTransformTest : public EngineTest {};

TEST_F(RectTransformTest, AnchoredPositionIsMeasuredFromTheAnchorPointInTheParent) {
  GameObject* panel = GameObject::Create("Panel");
  RectTransform& parent = RectTransform::Of(*panel);
  parent.setSizeDelta({200, 100});  // rect (-100, -50) .. (100, 50)
  GameObject* badge = GameObject::Create("Badge", &panel->transform());
  RectTransform& child = RectTransform::Of(*badge);
  EXPECT_EQ(&RectTransform::Of(*badge), &child);  // one per object

  child.setAnchorMin({0, 0});
  child.setAnchorMax({0, 0});
  badge->transform().setLocalPosition({0, 0, 5});
  EXPECT_EQ(child.anchoredPosition(), Vector2(100, 50));
  child.setAnchoredPosition({10, 20});
  EXPECT_EQ(badge->transform().localPosition(), Vector3(-90, -30, 5));  // z kept

  child.setAnchorMin({1, 1});  // anchors move, the anchored position stays
  child.setAnchorMax({1, 1});
  EXPECT_EQ(child.anchoredPosition(), Vector2(10, 20));
  EXPECT_EQ(badge->transform().localPosition(), Vector3(110, 70, 5));

  child.setAnchorMin({0, 0});  // stretched over the parent, 10 px in on each side
  child.setSizeDelta({-20, -20});
  EXPECT_EQ(child.rect(), Rect(-90, -40, 180, 80));
  EXPECT_EQ(parent.rect(), Rect(-100, -50, 200, 100));
  EXPECT_EQ(parent.anchoredPosition(), Vector2(0, 0));  // no parent rectangle: the local position
}

TEST_F(RectTransformTest, ScaleAndRotationAreTheTransforms) {
  GameObject* o = GameObject::Create("Button");
  RectTransform& r = RectTransform::Of(*o);
  r.setLocalScale(Vector3::one() * 1.1f);
  r.setLocalEulerAngles({0, 0, -15});
  EXPECT_EQ(o->transform().localScale(), Vector3::one() * 1.1f);
  EXPECT_EQ(o->transform().localRotation(), Quaternion::Euler({0, 0, -15}));
  o->transform().setLocalScale(Vector3::one());
  EXPECT_EQ(r.localScale(), Vector3::one());
}

}  // namespace
}  // namespace hunt::test
