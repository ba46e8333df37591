// AutoScaling: each range decides for its own child, so overlapping ranges
// enlarge both of theirs.

#include <gtest/gtest.h>

#include "game/effects/AutoScaling.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

class AutoScalingTest : public EngineTest {};

TEST_F(AutoScalingTest, TwoRangesHoldingTheDistanceBothEnlargeTheirChildren) {
  engine();
  GameObject* centre = GameObject::Create("center");
  GameObject* last = GameObject::Create("LastTransform");
  last->transform().setPosition({30, 40, 500});  // 50 away in the screen plane; z does not count
  auto* s = GameObject::Create("list")->AddComponent<AutoScaling>();
  s->center = &RectTransform::Of(*centre);
  s->LastTransform = &RectTransform::Of(*last);
  s->minimaxdistance = {{0, 60}, {50, 100}, {60, 100}};
  for (const char* name : {"item[0]", "item[1]", "item[2]"}) {
    GameObject* item = GameObject::Create(name);
    item->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    s->contentchild.emplace_back(&RectTransform::Of(*item));
  }
  Frames(2);
  EXPECT_FLOAT_EQ(s->distance, 50);
  EXPECT_GT(s->contentchild[0]->localScale().x, 0.5f);
  EXPECT_GT(s->contentchild[1]->localScale().x, 0.5f);
  EXPECT_LT(s->contentchild[2]->localScale().x, 0.5f);
  Frames(120);
  EXPECT_NEAR(s->contentchild[0]->localScale().x, 1, 1e-4f);
  EXPECT_NEAR(s->contentchild[1]->localScale().y, 1, 1e-4f);
  EXPECT_NEAR(s->contentchild[2]->localScale().z, 0, 1e-4f);
}

}  // namespace
}  // namespace hunt::test
