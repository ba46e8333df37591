#pragma once
// The gameplay scene (build index 2): the registry, the gameplay screen and
// its interface, the level timer, the ten career levels and the challenge
// level, the hunters' rigs, the screen's animals and their routes. It is
// laid out for the stored career level and the chosen hunting ground, whose
// scene the screen loads on top of it.

namespace hunt::content {

// The hunting ground played for a chosen environment: 3, 4 or 5, else 4.
int GroundFor(int environment);

void BuildGameplayScene();

}  // namespace hunt::content
