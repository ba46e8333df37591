#pragma once
// The build: its scene list, by build index and name. Scenes get their
// builders here as the game and its services are built.

#include <memory>

#include "platform/engine/core/SceneRegistry.hpp"

namespace hunt::content {

// Build index 0 is the start-up scene.
std::shared_ptr<SceneRegistry> BuildScenes();

}  // namespace hunt::content
