#pragma once
// AiController: the target animal. It takes one of its routes, stands until
// the herd is alarmed and the hunt has started on this screen, then walks
// from waypoint to waypoint, slows down while the scope is up, and either
// escapes at the end of its route (the career level fails, a challenge turn
// ends) or is killed and, after its death sequence, counted. It also offers
// the computer opponent a body zone to aim at.
//
//   setToPlayerTarget(), setNullPlayerTarget()   this animal as the rig's target, or none
//   setDeadState(dead)                           the kill (ignored once dead)
//   getRandomTarget()                            the opponent's aim point, per frame
//
// Routes are objects at the world origin whose children, depth first, are
// the waypoints.

#include <vector>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class Hit_Body;

class AiController : public Behaviour {
 public:
  bool isMoveStart = true;
  bool isStartOnStartIndex = true;
  int startIndex = 0;
  bool isLoop = false;
  std::vector<Ref<GameObject>> waypointParent;
  bool isRandom = true;
  int randIndex = 0;
  std::vector<Ref<Transform>> waypoints;
  int currentWayPoint = 0;
  float movementSpeed = 5;
  float rotationSpeed = 5;
  float slowDownSpeed = 1;
  float gravity = 9.81f;
  Ref<CharacterController> characterController;
  Vector3 velocity = Vector3::zero();
  float stopDistance = 2;
  float distanceToTarget = 0;
  bool isDead = false;
  Ref<Animator> animator;
  float animatorSpeedOnSlowDown = 0.5f;
  float speed = 0;
  bool ischangeCenterofcharControllerOnDeath = false;
  Ref<CharacterController> controller;
  Vector3 centervalue = Vector3::zero();
  std::vector<Ref<Hit_Body>> targetToHitsWhenAi;
  int AnimalNo = 0;
  Ref<GameObject> HUD_Object;
  Ref<Transform> aitarget;
  float DelayToChangeAi = 1.5f;
  float delaycountertochange = 0;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void setToPlayerTarget();
  void setNullPlayerTarget();
  void setDeadState(bool dead);
  Transform* getRandomTarget();

  // The animal reached the end of its route (and said so, once).
  bool escaped() const { return escaped_; }

 private:
  void ChooseRoute();
  void Escape();
  void SetValue(int value);
  Sequence Register();
  Sequence DeathSequence();

  bool huntStarted_ = false;
  bool escaped_ = false;
};

}  // namespace hunt
