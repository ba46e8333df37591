// Bodies: forces and torques by mode, gravity and drag, kinematic bodies,
// and resting on a terrain.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.hpp"

namespace hunt::test {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  Rigidbody* Body(Vector3 position, float mass = 2) {
    auto* body = Object("Body", position)->AddComponent<Rigidbody>();
    body->mass = mass;
    body->useGravity = false;
    body->angularDrag = 0;
    return body;
  }
  // Runs frames until exactly one more physics step has run.
  void OneStep() {
    const uint64_t before = world().counters().steps;
    while (world().counters().steps == before) Frames(1);
    ASSERT_EQ(world().counters().steps, before + 1);
  }
};

TEST_F(RigidbodyTest, ForcesAreIntegratedByMode) {
  struct Case {
    ForceMode mode;
    float atOnce;     // velocity right after the call
    float afterStep;  // after one 0.02 s step
  };
  // 10 N on 2 kg.
  const Case cases[] = {
      {ForceMode::Force, 0, 10.0f / 2 * 0.02f},
      {ForceMode::Acceleration, 0, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2, 10.0f / 2},
      {ForceMode::VelocityChange, 10, 10},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row);
    Rigidbody* body = Body({0, 0, 10.0f * static_cast<float>(row++)});
    Frames(1);
    const Vector3 start = body->position();
    body->AddForce({10, 0, 0}, c.mode);
    EXPECT_FLOAT_EQ(body->velocity.x, c.atOnce);
    OneStep();
    EXPECT_FLOAT_EQ(body->velocity.x, c.afterStep);
    EXPECT_NEAR(body->position().x - start.x, c.afterStep * 0.02f, 1e-6f);
    OneStep();  // a continuous force lasts one step
    EXPECT_FLOAT_EQ(body->velocity.x, c.afterStep);
    body->gameObject().SetActive(false);
  }
}

TEST_F(RigidbodyTest, TorquesAreIntegratedByModeThroughTheInertia) {
  struct Case {
    ForceMode mode;
    float spin;  // about y, radians per second, after one step
  };
  // 2 N m about y on a body whose inertia about y is 4 kg m^2 (mass 2).
  const Case cases[] = {
      {ForceMode::Force, 2.0f / 4 * 0.02f},
      {ForceMode::Acceleration, 2.0f * 0.02f},
      {ForceMode::Impulse, 2.0f / 4},
      {ForceMode::VelocityChange, 2.0f},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row);
    Rigidbody* body = Body({0, 0, 10.0f * static_cast<float>(row++)});
    body->inertiaTensor = {1, 4, 9};
    Frames(1);
    body->AddTorque({0, 2, 0}, c.mode);
    OneStep();
    EXPECT_NEAR(body->angularVelocity.y, c.spin, 1e-6f);
    // The turn is about y, the right way round (a positive one turns +z towards +x).
    const Vector3 forward = body->rotation() * Vector3::forward();
    EXPECT_NEAR(forward.x, std::sin(c.spin * 0.02f), 1e-6f);
    EXPECT_NEAR(forward.y, 0, 1e-6f);
    body->gameObject().SetActive(false);
  }
  // A spin is capped at maxAngularVelocity.
  Rigidbody* fast = Body({0, 0, 100});
  fast->AddTorque({0, 50, 0}, ForceMode::VelocityChange);
  OneStep();
  EXPECT_FLOAT_EQ(fast->angularVelocity.magnitude(), fast->maxAngularVelocity);
}

TEST_F(RigidbodyTest, GravityAndDragActOnDynamicBodiesOnly) {
  Rigidbody* falling = Body({0, 100, 0});
  falling->useGravity = true;
  Rigidbody* dragged = Body({10, 100, 0});
  dragged->useGravity = true;
  dragged->drag = 1;
  Rigidbody* still = Body({20, 100, 0});
  still->useGravity = true;
  still->isKinematic = true;
  still->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  for (int i = 0; i < 50; ++i) OneStep();  // one second
  EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
  // Semi-implicit steps: the position sums the velocities after each step.
  EXPECT_NEAR(falling->position().y, 100 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
  EXPECT_GT(dragged->velocity.y, -9.81f * 0.7f);
  EXPECT_LT(dragged->velocity.y, -9.81f * 0.5f);
  EXPECT_EQ(still->velocity, Vector3::zero());
  EXPECT_EQ(still->position(), Vector3(20, 100, 0));
}

TEST_F(RigidbodyTest, DroppedBodiesComeToRestOnTheTerrain) {
  TerrainCollider* t = Terrain({-20, 0, -20}, {40, 10, 40}, [](float x, float) { return 2 + 0.1f * x; });
  Rigidbody* shell = Body({3, 8, 0}, 0.05f);
  shell->useGravity = true;
  shell->gameObject().AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.3f};
  shell->AddForce(Vector3(2, 0, 0), ForceMode::Force);
  shell->AddTorque({0, 10, 5}, ForceMode::Force);
  Rigidbody* bare = Body({-5, 8, 0}, 1);  // no collider: its position rests on the ground
  bare->useGravity = true;
  Frames(240);
  const Bounds b = shell->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(b.min().y, t->SampleHeight(b.center), 0.05f);
  EXPECT_LT(shell->velocity.magnitude(), 0.05f);
  EXPECT_LT(shell->angularVelocity.magnitude(), 0.05f);
  EXPECT_NEAR(bare->position().y, t->SampleHeight(bare->position()), 0.05f);
}

}  // namespace
}  // namespace hunt::test
