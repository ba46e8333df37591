#include "support/HuntSession.hpp"

#include "content/Build.hpp"
#include "game/hunt/AiController.hpp"
#include "game/hunt/GamePlay.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/kits/ViewController.hpp"
#include "platform/sim/OutsideWorld.hpp"

namespace hunt::bench {
namespace {
constexpr int kGameplayScene = 2;

}  // namespace

std::unique_ptr<Engine> LoadGameplay(int level, int ground) {
  constant::ResetToLaunchValues();
  constant::currentEnvirnment = ground;
  EngineOptions options;
  options.scenes = content::BuildScenes();
  options.seed = 7;
  auto engine = std::make_unique<Engine>(options, SettingsStore::InMemory());
  engine->System<OutsideWorld>().Configure(Profile{});
  engine->store().SetInt("CurrentLevelNo", level);
  engine->LoadFirstScene(kGameplayScene);
  engine->RunFrames(3);
  return engine;
}

GamePlay& Screen() { return *GameManager::instance->gameplay; }

ViewController* View() {
  Camera* camera = Camera::main();
  return camera ? camera->GetComponentInParent<ViewController>() : nullptr;
}

GameObject* Animal() {
  AiController* animal = GameManager::instance->currentAiControls.get();
  return animal ? &animal->gameObject() : nullptr;
}

// Starts the hunt once the animal has taken its place, looks at it and
// raises the scope: the animal is alarmed and walks, and the aim assist
// keeps the view on it.
void StartHunt(Engine& engine) {
  engine.RunFrames(30);
  Screen().startbtnPressed();
  if (GameObject* animal = Animal()) View()->LookAt(animal->transform().position());
  engine.RunFrames(2);
  Screen().Zoom_Button->GetComponent<Button>()->Click();
  engine.System<InputSystem>().scripted().Hold("PressedForShoot");
  engine.RunFrames(2);
}

// Aims at the animal's body and releases the shoot button; true once the
// level is won.
bool ShootUntilWon(Engine& engine, int maxShots) {
  ScriptedInput& input = engine.System<InputSystem>().scripted();
  for (int shot = 0; shot < maxShots && !Screen().won(); ++shot) {
    if (GameObject* animal = Animal()) {
      if (Transform* body = animal->transform().Find("body")) View()->LookAt(body->position());
    }
    input.Release("PressedForShoot");
    engine.RunFrames(2);
    input.Hold("PressedForShoot");
    Screen().Zoom_Button->GetComponent<Button>()->Click();
    engine.RunSeconds(1.5);
  }
  engine.RunSeconds(6);
  return Screen().won();
}

}  // namespace hunt::bench
