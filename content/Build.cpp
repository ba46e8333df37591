#include "content/Build.hpp"

#include "platform/engine/core/Scene.hpp"

namespace hunt::content {

std::shared_ptr<SceneRegistry> BuildScenes() {
  auto registry = std::make_shared<SceneRegistry>();
  // The start-up scene; its service objects arrive with the services.
  registry->Add("Startup", [](Scene) {});
  return registry;
}

}  // namespace hunt::content
