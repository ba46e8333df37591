// RotateSkybox: the ground's fog colour and sky on activation, and a sky
// that turns with game time (so it rests on a paused screen).

#include <gtest/gtest.h>

#include "game/effects/RotateSkybox.hpp"
#include "platform/engine/render/RenderSettings.hpp"
#include "platform/engine/time/Time.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

class RotateSkyboxTest : public EngineTest {};

TEST_F(RotateSkyboxTest, SetsTheFogAndTurnsTheSkyWithGameTime) {
  engine();
  const Material sky("Sky_snow", Color::white());
  auto* r = GameObject::Create("Sky")->AddComponent<RotateSkybox>();
  EXPECT_FALSE(RenderSettings::skybox()) << "without a sky of its own, the world keeps its";
  r->FogColor = {0.8f, 0.85f, 0.9f, 1};
  r->Skybox = sky;
  r->Speed = 2;
  r->gameObject().SetActive(false);
  r->gameObject().SetActive(true);
  EXPECT_EQ(RenderSettings::fogColor(), Color(0.8f, 0.85f, 0.9f, 1));
  EXPECT_EQ(RenderSettings::skybox(), sky);
  Frames(60);
  EXPECT_NEAR(sky.GetFloat("_Rotation"), Time::time() * 2, 1e-4f);
  Time::setTimeScale(0);
  Frames(1);
  const float resting = sky.GetFloat("_Rotation");
  Frames(60);
  EXPECT_EQ(sky.GetFloat("_Rotation"), resting);
}

}  // namespace
}  // namespace hunt::test
