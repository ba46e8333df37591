#pragma once
// A hunt set up for the benchmarks as a script would play it: the gameplay
// scene of a career level on a hunting ground, in an engine of its own with
// the settings in memory, and the moves that start the hunt and shoot.
//
//   LoadGameplay(level, ground)   the engine, three frames into the scene
//   Screen(), View(), Animal()    the gameplay screen, the rig's view, the animal in play
//   StartHunt(engine)             starts the level, looks at the animal, raises the scope
//                                 and holds the shoot button
//   ShootUntilWon(engine, shots)  aims and fires until the level is won; true when it is

#include <memory>

#include "platform/engine/core/Engine.hpp"

namespace hunt {
class GameObject;
class GamePlay;
class ViewController;
}  // namespace hunt

namespace hunt::bench {

std::unique_ptr<Engine> LoadGameplay(int level, int ground);
GamePlay& Screen();
ViewController* View();
GameObject* Animal();
void StartHunt(Engine& engine);
bool ShootUntilWon(Engine& engine, int maxShots);

}  // namespace hunt::bench
