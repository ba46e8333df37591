// World and local transforms through a parent chain, re-parenting, and
// looking at things.

#include <gtest/gtest.h>

#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

class TransformTest : public EngineTest {};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
  engine();
  Transform& parent = GameObject::Create("P")->transform();
  parent.setPosition({10, 0, 0});
  parent.setRotation(Quaternion::Euler(0, 90, 0));
  parent.setLocalScale({2, 2, 2});
  Transform& child = GameObject::Create("C", &parent)->transform();
  child.setLocalPosition({0, 0, 1});  // one unit forward of the parent, scaled by 2

  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
  ExpectNear(child.lossyScale(), {2, 2, 2});

  child.setPosition({10, 4, 0});
  ExpectNear(child.localPosition(), {0, 2, 0});
  ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesUnlessAskedNot) {
  engine();
  Transform& a = GameObject::Create("A")->transform();
  a.setPosition({5, 0, 0});
  a.setRotation(Quaternion::Euler(0, 45, 0));
  Transform& b = GameObject::Create("B")->transform();
  b.setPosition({1, 2, 3});

  b.SetParent(&a);
  ExpectNear(b.position(), {1, 2, 3});
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(a.childCount(), 1);
  EXPECT_EQ(a.Find("B"), &b);

  b.SetParent(nullptr, false);
  ExpectNear(b.position(), b.localPosition());
  EXPECT_EQ(a.childCount(), 0);

  // No cycles.
  b.SetParent(&a);
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
  Probe* p = MakeProbe("P");
  GameObject* hidden = GameObject::Create("H");
  hidden->SetActive(false);
  journal_.Take();
  p->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(p->gameObject().activeInHierarchy());
  EXPECT_EQ(journal_.Take(), (std::vector<std::string>{"P.OnDisable"}));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  engine();
  Transform& eye = GameObject::Create("Eye")->transform();
  eye.setPosition({0, 1, 0});
  eye.LookAt(Vector3{3, 1, 4});
  ExpectNear(eye.forward(), {0.6f, 0, 0.8f});
  ExpectNear(eye.up(), {0, 1, 0});
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  engine();
  Transform& root = GameObject::Create("R")->transform();
  for (const char* n : {"a", "b", "c"}) GameObject::Create(n, &root);
  root.GetChild(2)->SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0)->name(), "c");
  EXPECT_EQ(root.GetChild(1)->name(), "a");
  root.GetChild(0)->SetSiblingIndex(2);
  EXPECT_EQ(root.GetChild(2)->name(), "c");
  EXPECT_EQ(root.GetChild(2)->GetSiblingIndex(), 2);
}

}  // namespace
}  // namespace hunt::test
