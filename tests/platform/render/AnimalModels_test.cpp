// The animals' poses: standing, walking, dying, and a model without a head.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/AnimalModels.hpp"

namespace hunt {
namespace {

// The torso is the first part: its own up axis in the model's space.
Vector3 TorsoUp(const std::vector<PosedPart>& parts) {
  const Matrix4& m = parts.front().local;
  return Vector3{m.at(0, 1), m.at(1, 1), m.at(2, 1)}.normalized();
}

// The lowest point any part's centre reaches.
float Lowest(const std::vector<PosedPart>& parts) {
  float low = 1e9f;
  for (const PosedPart& p : parts) low = std::min(low, p.local.MultiplyPoint3x4(Vector3::zero()).y);
  return low;
}

TEST(AnimalModelsTest, DyingFallsOntoItsSideAndStaysDown) {
  const AnimalShape deer = AnimalModels::Deer();
  std::vector<PosedPart> parts;
  PoseInput input;
  input.state = PoseInput::State::Die;
  input.stateLength = 1.5f;
  AnimalModels::Pose(deer, input, parts);
  EXPECT_GT(TorsoUp(parts).y, 0.99f);  // still standing as it starts
  for (float seconds : {1.5f, 4.0f}) {
    input.stateSeconds = seconds;
    AnimalModels::Pose(deer, input, parts);
    EXPECT_LT(std::fabs(TorsoUp(parts).y), 0.1f) << seconds;  // on its side
  }
}

TEST(AnimalModelsTest, WalkingSwingsTheLegsStandingDoesNot) {
  const AnimalShape deer = AnimalModels::Deer();
  const auto legTip = [&](PoseInput input, float seconds) {
    input.stateSeconds = seconds;
    std::vector<PosedPart> parts;
    AnimalModels::Pose(deer, input, parts);
    return parts.back().local.MultiplyPoint3x4(Vector3::zero());  // the last hoof
  };
  PoseInput walking;
  walking.state = PoseInput::State::Walk;
  walking.speed = 1.5f;
  EXPECT_GT((legTip(walking, 0) - legTip(walking, 0.4f)).magnitude(), 0.05f);
  PoseInput standing;
  EXPECT_LT((legTip(standing, 0) - legTip(standing, 0.4f)).magnitude(), 1e-4f);
  // Moving too slowly to walk: it stands.
  walking.speed = 0.1f;
  EXPECT_LT((legTip(walking, 0) - legTip(walking, 0.4f)).magnitude(), 1e-4f);
}

TEST(AnimalModelsTest, StandingFeetReachTheGround) {
  for (const AnimalShape& shape : {AnimalModels::Deer(), AnimalModels::Wolf()}) {
    std::vector<PosedPart> parts;
    AnimalModels::Pose(shape, PoseInput{}, parts);
    EXPECT_NEAR(Lowest(parts), -shape.pivotHeight, 0.1f);
  }
}

TEST(AnimalModelsTest, AShapeWithoutAHeadLeavesOutEverythingOnIt) {
  AnimalShape headless = AnimalModels::Deer();
  headless.head = Vector3::zero();
  std::vector<PosedPart> whole, cut;
  AnimalModels::Pose(AnimalModels::Deer(), PoseInput{}, whole);
  AnimalModels::Pose(headless, PoseInput{}, cut);
  // Head, muzzle, nose, two ears, two antlers with a tine each.
  EXPECT_EQ(whole.size() - cut.size(), 9u);
  const AnimalModels models = AnimalModels::BuiltIn();
  EXPECT_NE(models.Find("Deer"), nullptr);
  EXPECT_NE(models.Find("Wolf"), nullptr);
  EXPECT_EQ(models.Find("deer"), nullptr);
}

}  // namespace
}  // namespace hunt
