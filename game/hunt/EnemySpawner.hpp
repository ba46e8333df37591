#pragma once
// EnemySpawner: fills a rectangle of a hunting ground with roaming animals,
// one copy of a template of `Objectman` every `TimeSpawn` seconds, while
// fewer than `MaxObject` of its animals live and (with `PlayerEnter`) an
// object tagged `PlayerTag` is closer to it than its X scale.
//
// The spawner's own scale gives the rectangle: X scale wide (also the
// wake-up radius), Z scale deep. A new animal stands at a whole-number
// offset from the spawner, dx in [trunc(-X/2), trunc(X/2)) and dz likewise,
// brought down to what a ray straight down within 1000 units hits, or at the
// spawner's height when the ray hits nothing.
//
// Draws come from `randomStream` when set, else from the game's random
// source (see Enemy). The tag search reuses one list, so a frame does not
// allocate once warmed up.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Prefab.hpp"
#include "platform/engine/random/RandomSource.hpp"

namespace hunt {

class EnemySpawner : public Behaviour {
 public:
  static constexpr float kGroundProbe = 1000;

  std::vector<Prefab> Objectman;  // templates of the animals
  float TimeSpawn = 3;            // seconds between two creations
  int MaxObject = 10;
  std::string PlayerTag = "Player";
  bool PlayerEnter = true;
  float timetemp = 0;  // game time of the last creation
  int indexSpawn = 0;
  std::vector<Ref<GameObject>> spawnList;  // destroyed entries count as gone
  bool OnActive = false;
  int ObjectsNumber = 0;
  std::shared_ptr<RandomSource> randomStream;

  void Start() override;
  void Update() override;

 private:
  int Draw(int min, int max) const;
  bool PlayerNear();
  void Spawn(const Prefab& prefab);

  std::vector<GameObject*> near_;  // the tag search's list, kept between frames
};

}  // namespace hunt
