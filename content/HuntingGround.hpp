#pragma once
// The hunting grounds (build index 3 forest, 4 snow, 5 desert), loaded on
// top of the gameplay scene: the terrain from the ground's seeded height
// function, trees and rocks as colliders around the hunting area, fog and
// sky.

namespace hunt::content {

void BuildHuntingGround(int buildIndex);

}  // namespace hunt::content
