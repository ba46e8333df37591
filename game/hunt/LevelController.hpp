#pragma once
// LevelController: one career level (or the challenge level). On activation
// it sets the animals to kill and the bullets (the remote level data's entry
// for the current career level when it has a usable one, else the scene's);
// at first start it registers, sets the objective and the kill counter,
// puts its wolf in place of the screen's active animal on a wolf level, and
// places the player at its start.
//
//   Respwon()                   the player back to Startposition
//   enableNextEnemies(index)    activates the level's further animal `index`, if it has one

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace hunt {

class LevelController : public Behaviour {
 public:
  Ref<Transform> Startposition;
  std::string ObjectiveText;
  int TotalBullets = 5;
  int TotalEnemy = 1;
  Ref<GameObject> player;
  float LevelTime = 0;
  bool TimeBasedLevel = false;
  std::vector<Ref<GameObject>> enemies;
  bool IsWolfLevel = false;
  Ref<GameObject> Wolf;

  void OnEnable() override;
  void Start() override;

  void Respwon();
  void enableNextEnemies(int index);

 private:
  Sequence PlaceAfterDelay();
};

}  // namespace hunt
