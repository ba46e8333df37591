#pragma once
// A small build for the runner's tests: scenes whose components do what a
// game does at start-up (count a launch in the settings, log after a wait,
// draw from the random source, survive scene loads, react to a game-state
// field, quit, crash), and the game-state fields they read.
//
//   0 "Boot"   Canvas/Panel(inactive)/Button, Canvas/Score, Menu/Button,
//              levels[3], Services (survives loads) with Shared under it;
//              BootCounter, DelayedLog, Dice, ChoiceWatcher
//   1 "Menu"   Shared, Title
//   2 "Crash"  aborts the process at its first frame
//   3 "Quit"   asks to quit at 1 s of game time

#include <cstdlib>
#include <memory>

#include "app/GameState.hpp"
#include "app/RunCommand.hpp"
#include "platform/engine/Runtime.hpp"

namespace hunt::app::test {

// The game-state fields of the test build (the game's `constant` fields
// would be these).
struct TestConstants {
  int menuChoice = 0;
  bool isGameStart = false;
};

// Each launch counts itself in the settings; losing focus counts a pause.
class BootCounter : public Behaviour {
 public:
  void Start() override { PlayerPrefs::SetInt("Boots", PlayerPrefs::GetInt("Boots") + 1); }
  void OnApplicationFocus(bool hasFocus) override {
    if (!hasFocus) PlayerPrefs::SetInt("Pauses", PlayerPrefs::GetInt("Pauses") + 1);
  }
};

class DelayedLog : public Behaviour {
 public:
  void Start() override { StartCoroutine(Later()); }

 private:
  Sequence Later() {
    co_await WaitForSeconds(2);
    Debug::Log("ready after 2 s");
  }
};

class Dice : public Behaviour {
 public:
  void Start() override {
    Debug::Log("dice " + ToString(Random::Range(1, 7)) + " " + ToString(Random::Range(1, 7)) + " " +
               ToString(Random::Range(0.0f, 1.0f)));
  }
};

class Persist : public Behaviour {
 public:
  void Awake() override { Object::DontDestroyOnLoad(&gameObject()); }
};

// Acts on a game-state field the way a menu acts on its one-shot flags.
class ChoiceWatcher : public Behaviour {
 public:
  TestConstants* constants = nullptr;
  void Update() override {
    if (!constants || constants->menuChoice == 0) return;
    PlayerPrefs::SetInt("Choice", constants->menuChoice);
    Debug::Log("chose " + ToString(constants->menuChoice));
    constants->menuChoice = 0;
    constants->isGameStart = true;
  }
};

class QuitAtOneSecond : public Behaviour {
 public:
  void Update() override {
    if (Time::time() >= 1) Application::Quit();
  }
};

class Crash : public Behaviour {
 public:
  void Start() override { std::abort(); }
};

inline std::shared_ptr<SceneRegistry> TestScenes(TestConstants* constants) {
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add("Boot", [constants](Scene) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    GameObject::Create("Button", &panel->transform());
    panel->SetActive(false);
    GameObject::Create("Score", &canvas->transform());
    GameObject* menu = GameObject::Create("Menu");
    GameObject::Create("Button", &menu->transform());
    GameObject::Create("levels[3]");
    GameObject* services = GameObject::Create("Services");
    services->AddComponent<Persist>();
    GameObject::Create("Shared", &services->transform());
    GameObject* game = GameObject::Create("Game");
    game->AddComponent<BootCounter>();
    game->AddComponent<DelayedLog>();
    game->AddComponent<Dice>();
    game->AddComponent<ChoiceWatcher>()->constants = constants;
  });
  scenes->Add("Menu", [](Scene) {
    GameObject::Create("Shared");
    GameObject::Create("Title");
  });
  scenes->Add("Crash", [](Scene) { GameObject::Create("Bomb")->AddComponent<Crash>(); });
  scenes->Add("Quit", [](Scene) { GameObject::Create("Quitter")->AddComponent<QuitAtOneSecond>(); });
  return scenes;
}

inline GameState TestGameState(TestConstants& constants) {
  GameState state;
  state.Bind("constant.menuChoice", constants.menuChoice);
  state.Bind("constant.isGameStart", constants.isGameStart);
  return state;
}

// The test build as `hunt run` sees it; `constants` must outlive the runs.
inline RunWorld TestWorld(TestConstants& constants) {
  return RunWorld{[&constants] { return std::shared_ptr<const SceneRegistry>(TestScenes(&constants)); },
                  [&constants] { return TestGameState(constants); }};
}

}  // namespace hunt::app::test
