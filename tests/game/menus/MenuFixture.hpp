/*
 * Builds a working main menu scene in code and hands its controller, weapon panel and level panel
 * to the tests through three raw pointers. LoadMenu registers a new scene and loads it; the
 * scene's builder wires the objects and refills the pointers, so a test uses them only after
 * LoadMenu and drops copies taken from an earlier load. Stored values and flags that start-up
 * should see are set before LoadMenu, the others after it. Tests then press menu methods and read
 * the outcome from panel visibility, the logged warnings and the shared game constants.
 */
#pragma once
// A small main menu for the menu components' tests: the controller with its
// panels (distinct names, the home panel shown), the weapon panel with
// `rifles` rifles and their cards, the level panel, and a loading panel,
// built as a scene so that the hooks run once it is complete. No facade:
// the menu's service calls are skipped.

#include <string>

#include "game/menus/LevelSelection.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/charcterSelection.hpp"
#include "game/menus/unlockchar.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/ui/Text.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {

class MenuTest : public EngineTest {
 protected:
  // The constants are global and outlive a test, so they are reset on both sides: this test starts
  // from launch values whatever ran before, and the next suite inherits nothing.
  MenuTest() { constant::ResetToLaunchValues(); }
  ~MenuTest() override { constant::ResetToLaunchValues(); }

  static GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->SetActive(active);
    return o;
  }

  // Loads the menu scene; `rifles` rifles priced 0, 750, 1500, ...
  void LoadMenu(int rifles = 3) {
    // The build count makes the name unique, so LoadMenu can be called repeatedly in one test. The
    // rifle count is captured by value because the registry keeps the builder beyond this
    // statement.
    registry().Add("Menu" + ToString(registry().buildCount()), [this, rifles](Scene) {
      // The controller stays inactive until the last line of the builder; otherwise its hooks
      // would run while its panel fields are still empty.
      GameObject* controller = Make("MainMenu", nullptr, false);
      menu = controller->AddComponent<MainMenu>();
      menu->MainMenuPanel = Make("MainMenuPanel");
      menu->LevelNoText = Make("LevelNoText", menu->MainMenuPanel.get())->AddComponent<Text>();
      // Pairs of member pointer and object name let one loop create the plain hidden panels. The
      // level and weapon panels are built separately below because they carry components of their
      // own.
      for (auto [field, name] :
           {std::pair{&MainMenu::BulletPanel, "BulletPanel"},
            std::pair{&MainMenu::LoadingPanel, "LoadingPanel"}, std::pair{&MainMenu::ModePanel, "ModePanel"},
            std::pair{&MainMenu::MedalsPanel, "MedalsPanel"},
            std::pair{&MainMenu::SettingsPanel, "SettingsPanel"}, std::pair{&MainMenu::VsScreen, "VsScreen"},
            std::pair{&MainMenu::MultiplayerSelectionScreen, "MultiplayerSelectionScreen"},
            std::pair{&MainMenu::EnvironmentSelectionScreen, "EnvironmentSelectionScreen"}})
        menu->*field = Make(name, nullptr, false);
      GameObject* levelPanel = Make("LevelPanel", nullptr, false);
      menu->LevelPanel = levelPanel;
      levels = levelPanel->AddComponent<LevelSelection>();
      // An empty entry 0 makes the list index equal the level number, from 1 to totallevel.
      levels->unlocklevels.emplace_back();
      levels->lockedlevels.emplace_back();
      for (int i = 1; i <= constant::totallevel; ++i) {
        levels->unlocklevels.emplace_back(Make("unlocklevels[" + ToString(i) + "]", levelPanel, false));
        levels->lockedlevels.emplace_back(Make("lockedlevels[" + ToString(i) + "]", levelPanel, false));
      }
      GameObject* weaponPanel = Make("CharcterPanel", nullptr, false);
      menu->CharcterPanel = weaponPanel;
      weapons = weaponPanel->AddComponent<charcterSelection>();
      weapons->NotEnoughCoinsScreen = Make("NotEnoughCoinsScreen", weaponPanel, false);
      // The loop includes the upper bound: 3 rifles give entries 0 to 3. Entry 0 stands for no
      // rifle, so its card gets no lock, and the index equals the rifle number.
      for (int n = 0; n <= rifles; ++n) {
        const std::string k = "[" + ToString(n) + "]";
        weapons->players.emplace_back(Make("players" + k, weaponPanel, false));
        GameObject* card = Make("propertiesPanel" + k, weaponPanel, false);
        if (n > 0) {
          auto* lock = card->AddComponent<unlockchar>();
          lock->charID = n;
          lock->unlockpanel = Make("unlockpanel", card, false);
          lock->lockedpanel = Make("lockedpanel", card, false);
        }
        weapons->propertiesPanel.emplace_back(card);
        weapons->highlighter.emplace_back(Make("highlighter" + k, weaponPanel, false));
        // Rifle 1 costs 750 * 0 = 0, rifle 2 costs 750 and rifle 3 costs 1500; entry 0 is mere
        // padding.
        weapons->prices.push_back(n == 0 ? 0 : 750 * (n - 1));
      }
      controller->SetActive(true);
    });
    // The scene just added is the last one, hence the count minus one.
    engine().LoadFirstScene(registry().buildCount() - 1);
  }

  // Looks at the object's own switch, not its parents'. An unset reference also gives false, so
  // expecting a panel to be hidden does not prove that it exists.
  bool Shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
  // Counts every warning in the transcript so far, so a test takes the count before and after a
  // step and compares the difference.
  int Warnings() {
    int n = 0;
    for (const Json& r : engine().transcript().records()) n += r["k"] == "log" && r["level"] == "warning";
    return n;
  }

  MainMenu* menu = nullptr;
  charcterSelection* weapons = nullptr;
  LevelSelection* levels = nullptr;
};

}  // namespace hunt::test
