/*
 * Moves an animal by a simple two-state loop: a timed random decision sets goal and state, and
 * each frame turns that into a heading, a pose and a controller move. Fall speed is kept apart
 * from the horizontal direction, so an idle animal in the air still falls.
 */
#include "game/hunt/Enemy.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/random/Random.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {
namespace {

constexpr float kTurnRate = 5;  // per second
constexpr float kFallAcceleration = 90;
constexpr float kPoseFade = 0.3f;

}  // namespace

void Enemy::Start() {
  if (!animation) animation = GetComponent<Animation>();
  characterController = GetComponent<CharacterController>();
  if (animation) animation->PlayQueued(IdlePose);
}

float Enemy::Draw(float min, float max) const {
  return randomStream ? randomStream->Range(min, max) : Random::Range(min, max);
}
int Enemy::Draw(int min, int max) const {
  return randomStream ? randomStream->Range(min, max) : Random::Range(min, max);
}

void Enemy::Update() {
  const float dt = Time::deltaTime();
  // The timer begins at 0, so the first frame already decides. The integer draw excludes its upper
  // bound and gives 0 (run) or 1 (idle).
  if (timethink <= 0) {
    const float x = Draw(-PatolDistance, PatolDistance);
    const float z = Draw(-PatolDistance, PatolDistance);
    targetPosition = {x, 0, z};
    timethink = Draw(AiDelayMin, AiDelayMax);
    state = Draw(0, 2);
  } else {
    timethink -= dt;
  }
  isGrounded = GroundTest();

  Transform& body = transform();
  const Vector3 at = body.position();
  // Putting the goal at the body's own height keeps the turn level and the whole direction
  // horizontal.
  targetPosition.y = at.y;
  const Vector3 toGoal = targetPosition - at;
  // Standing on its goal, it keeps its heading.
  if (toGoal.sqrMagnitude() > 0)
    body.setRotation(Quaternion::Lerp(body.rotation(), Quaternion::LookRotation(toGoal), dt * kTurnRate));

  if (state == 0) {
    if (animation) animation->CrossFade(RunPose, kPoseFade);
    // Blending makes the run curve toward a new goal. At Slip 10 and a frame of 0.02 s the
    // direction moves a fifth of the way; the clamp prevents overshoot on frames longer than 0.1
    // s.
    moveDirection = Vector3::Lerp(moveDirection, toGoal.normalized(), Mathf::Clamp01(dt * Slip));
  } else {
    if (animation) animation->CrossFade(IdlePose, kPoseFade);
    moveDirection = Vector3::zero();
  }
  if (characterController)
    characterController->Move(
        Vector3(moveDirection.x * Speed, fallvelocity * Speed, moveDirection.z * Speed) * dt);
  // Added after the move, so this frame's gain first acts in the next frame.
  if (!isGrounded) fallvelocity -= kFallAcceleration * GravityMult * dt;
}

bool Enemy::GroundTest() const {
  const Collider* collider = GetComponent<Collider>();
  if (!collider) return false;
  if (characterController && characterController->isGrounded()) return true;
  return Physics::Raycast(collider->bounds().center, Vector3::down(), DistanceToGround + 0.1f);
}

}  // namespace hunt
