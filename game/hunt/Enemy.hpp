#pragma once
// Enemy: a roaming animal, scenery of a hunting ground. It alternates,
// at random moments `AiDelayMin` to `AiDelayMax` seconds apart, between
// running toward a random goal and standing idle, and keeps to the ground
// with its own gravity. Goals are drawn in a square of half-size
// `PatolDistance` around the world origin, wherever the animal is.
// It carries no hit zones and no damage receiver, so it takes no part in
// scoring, in the win and fail rules or in the opponent's aim.
//
// Every frame, in order: a new decision when the last one's time is up; the
// ground test; a turn toward the goal at its own height; the pose and the
// direction of the state (run: toward the goal, following it at `Slip` per
// second; idle: none); the move, `Speed` x direction plus `fallvelocity` x
// `Speed` downward; and, in the air, more fall speed (never reset on landing).
//
// Draws come from `randomStream` when set, else from the game's random
// source: a ground's herd uses a stream of its own, so roaming never shifts
// the draws of the hunt.

#include <memory>
#include <string>

#include "platform/engine/animation/Animation.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/random/RandomSource.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class Enemy : public Behaviour {
 public:
  float GravityMult = 1;
  float Slip = 10;  // per second: how quickly the direction follows the goal
  float fallvelocity = 0;
  Vector3 moveDirection = Vector3::zero();
  Ref<Animation> animation;  // its own when not set
  float Speed = 3;
  float PatolDistance = 200;
  float AiDelayMax = 10;  // seconds between decisions
  float AiDelayMin = 1;
  Vector3 targetPosition = Vector3::zero();
  std::string RunPose = "Run";
  std::string IdlePose = "Idle";
  int state = 0;  // 0 run, 1 idle
  float timethink = 0;
  Ref<CharacterController> characterController;
  float DistanceToGround = 0.1f;  // the ground probe below the body's centre, less 0.1
  bool isGrounded = false;
  std::shared_ptr<RandomSource> randomStream;

  void Start() override;
  void Update() override;

  bool GroundTest() const;

 private:
  float Draw(float min, float max) const;
  int Draw(int min, int max) const;
};

}  // namespace hunt
