#include "content/Build.hpp"

#include "content/BuildSettings.hpp"
#include "content/StartupScene.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Scene.hpp"

namespace hunt::content {

std::shared_ptr<SceneRegistry> BuildScenes() {
  const BuildSettings settings = BuildSettings::Load();
  auto registry = std::make_shared<SceneRegistry>();
  registry->Add(settings.SplashSceneName, [settings](Scene) { BuildStartupScene(settings); });
  // The main menu's own objects come with the menus.
  registry->Add(settings.MainMenuSceneName, [](Scene) { GameObject::Create("MainMenu"); });
  return registry;
}

}  // namespace hunt::content
