// The menu's content: the rifle and ground facts as data, refused with the
// file, the key and the reason when wrong; and the built menu scene, whose
// buttons are found by the names scripts use and each does something.

#include <gtest/gtest.h>

#include <string>

#include "content/Build.hpp"
#include "content/MenuContent.hpp"
#include "game/menus/EnvironmentSelection.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/charcterSelection.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/engine/text/JsonStrict.hpp"
#include "platform/engine/ui/Button.hpp"

namespace hunt::content {
namespace {

TEST(MenuContentTest, TheBuildSellsThreeRiflesAndOpensTwoGroundsOfThree) {
  const MenuContent& c = MenuContent::Load();
  ASSERT_EQ(c.rifles.size(), 3u);
  EXPECT_EQ(c.rifles[0].price, 0);
  EXPECT_EQ(c.rifles[1].price, 750);
  EXPECT_EQ(c.rifles[2].price, 1500);
  EXPECT_FALSE(c.rifles[0].rewarded_video);
  EXPECT_TRUE(c.rifles[1].rewarded_video && c.rifles[2].rewarded_video);
  ASSERT_EQ(c.grounds.size(), 3u);
  // The expectation works both ways: ground 5 has to be claimable, and a claimable flag on either
  // other ground fails with that ground's name.
  for (const GroundOffer& g : c.grounds) EXPECT_EQ(g.claimable, g.build_index == 5) << g.name;
  EXPECT_EQ(c.claimableGround(), 5);
}

// Each case spoils one fact in an otherwise acceptable file and compares the whole message, built
// as file, key, then reason. A change to the wording, the key path or the order in which faults
// are found therefore shows up here.
TEST(MenuContentTest, FaultyFactsAreRefusedWithTheirPlaceAndReason) {
  const std::string rifles = R"("rifles": [{"price": 0}, {"price": 750, "rewarded_video": true}])";
  const std::string grounds =
      R"("grounds": [{"build_index": 3, "name": "Forest"}, {"build_index": 5, "name": "Desert", "claimable": true}])";
  // Joins the two members into one JSON object, so a case can swap one list and keep the good
  // version of the other. The last case is put together by hand because it needs a third key.
  auto file = [](const std::string& r, const std::string& g) { return "{" + r + ", " + g + "}"; };
  struct Case {
    std::string text, message;
  };
  // Key paths count from 0 while the wording counts rifles from 1: a price of 100 on the first
  // entry is reported at rifles[0] as a fault of rifle 1.
  const Case cases[] = {
      {file(R"("rifles": [])", grounds), "m.json: rifles: must hold 1 to 9 rifles"},
      {file(R"("rifles": [{"price": 100}])", grounds),
       "m.json: rifles[0]: rifle 1 is every player's from the first launch: price 0 and no rewarded video"},
      {file(R"("rifles": [{"price": 0}, {"price": -1}])", grounds),
       "m.json: rifles[1].price: must be 0 or more coins"},
      {file(R"("rifles": [{"price": 0}, {"price": "cheap"}])", grounds),
       "m.json: rifles[1].price: must be a whole number"},
      {file(rifles, R"("grounds": [{"build_index": 2, "name": "Beach", "claimable": true}])"),
       "m.json: grounds[0].build_index: must be a hunting ground's scene: 3 forest, 4 snow or 5 desert"},
      {file(
           rifles,
           R"("grounds": [{"build_index": 5, "name": "A", "claimable": true}, {"build_index": 5, "name": "B"}])"),
       "m.json: grounds[1].build_index: ground 5 is listed twice"},
      {file(rifles, R"("grounds": [{"build_index": 3, "name": "Forest"}])"),
       "m.json: grounds: exactly one ground must be claimable: the claim screen unlocks one"},
      {file(rifles, R"("grounds": [{"build_index": 3, "name": "", "claimable": true}])"),
       "m.json: grounds[0].name: must be set"},
      {"{" + rifles + ", " + grounds + ", \"levels\": 10}", "m.json: levels: is not a known setting"},
  };
  // The unspoiled pair has to parse first; otherwise the refusals below could come from the shared
  // text and not from the fact each case changes.
  EXPECT_NO_THROW(MenuContent::Parse(file(rifles, grounds), "m.json"));
  for (const Case& c : cases) {
    try {
      MenuContent::Parse(c.text, "m.json");
      // Reached only when Parse did not throw. It is a non-fatal failure, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Loads the built menu scene on a fresh engine for each test and finds objects by walking the
// hierarchy, which reaches inactive panels too.
class MainMenuSceneTest : public ::testing::Test {
 protected:
  // The constants are shared by the whole process, so values left by an earlier test are cleared
  // before the scene loads. Scene 1 is the menu.
  MainMenuSceneTest() {
    constant::ResetToLaunchValues();
    EngineOptions options;
    options.scenes = BuildScenes();
    engine_ = std::make_unique<Engine>(options, SettingsStore::InMemory());
    engine_->LoadFirstScene(1);
  }
  ~MainMenuSceneTest() override {
    // The engine is destroyed by hand because a member would otherwise outlive this body. With
    // this order, anything the scene's teardown writes to the constants is reset as well.
    engine_.reset();
    constant::ResetToLaunchValues();
  }
  // The first object of that name under `from` (itself included), active or not.
  static GameObject* Named(GameObject& from, std::string_view name) {
    // Depth first, parent before children: of two objects sharing a name, the one met first in
    // child order wins, which is why repeated names need the "Parent/Child" form.
    if (from.name() == name) return &from;
    for (size_t i = 0; i < from.childCount(); ++i)
      if (GameObject* found = Named(*from.child(i), name)) return found;
    return nullptr;
  }
  // By name, or "Parent/Child" where a name repeats.
  static GameObject* Find(const std::string& path) {
    // Without a slash, find gives npos and substr(0, npos) is the whole path. For
    // "MultiplayerSelectionScreen/ClaimButton" the slash is at 26, so the parent is the first 26
    // characters and the child starts at 27.
    const size_t slash = path.find('/');
    for (GameObject* root : GameObject::AllRootObjects()) {
      GameObject* first = Named(*root, path.substr(0, slash));
      if (!first) continue;
      // The first root that contains the parent decides the result: if the child is not below it,
      // null comes back without trying later roots. The child may sit at any depth under the
      // parent.
      return slash == std::string::npos ? first : Named(*first, path.substr(slash + 1));
    }
    return nullptr;
  }
  // Null means either that no such object exists or that it carries no Button; the caller's check
  // treats both as a missing button.
  static Button* ButtonNamed(const std::string& path) {
    GameObject* o = Find(path);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  std::unique_ptr<Engine> engine_;
};

// Names are gathered first, 20 fixed ones and 23 numbered ones, then checked in a single loop. A
// numbered name carries its argument in parentheses, such as "levelBtnPressed(10)".
TEST_F(MainMenuSceneTest, EveryButtonScriptsNameIsThereAndBound) {
  std::vector<std::string> names = {"TapToPlay",
                                    "PlaybtnPressed",
                                    "settingsbuttonPressed",
                                    "GunsButtonPressed",
                                    "BulletbtnPressed",
                                    "MedalsButtonPressed",
                                    "backofmodepanel",
                                    "nextArrowPressed",
                                    "PreArrowPressed",
                                    "CharcterPlaybtnPressed",
                                    "directplaybtn",
                                    "backLevelSelection",
                                    "BackSettings",
                                    "MuteButton",
                                    "LoudButton",
                                    "MultiplayerSelectionScreen/ClaimButton",
                                    "MultiplayerSelectionScreen/LoseIt",
                                    "EnvironmentSelectionScreen/ClaimButton",
                                    "EnvironmentSelectionScreen/LoseIt",
                                    "EnvironmentButton"};
  for (int ground : {3, 4, 5})
    names.push_back("EnvirnmentSelectedBtnPressed(" + std::to_string(ground) + ")");
  for (int mode : {1, 2}) names.push_back("modeBtnPressed(" + std::to_string(mode) + ")");
  for (int level = 1; level <= 10; ++level) names.push_back("levelBtnPressed(" + std::to_string(level) + ")");
  for (int rifle = 1; rifle <= 3; ++rifle) {
    names.push_back("BuybtnPressed(" + std::to_string(rifle) + ")");
    names.push_back("selectedUnlockpanel(" + std::to_string(rifle) + ")");
  }
  // Starts at 2 because rifle 1 has no rewarded video; the last check of the test makes sure no
  // such button was built for it.
  for (int rifle = 2; rifle <= 3; ++rifle)
    names.push_back("UnlockBulletsWatchAd(" + std::to_string(rifle) + ")");
  for (const std::string& name : names) {
    Button* b = ButtonNamed(name);
    // Fatal, because the button is dereferenced on the next line. The listener count then shows
    // that something is bound, not what it does.
    ASSERT_NE(b, nullptr) << name;
    EXPECT_GT(b->onClick.listenerCount(), 0u) << name;
  }
  EXPECT_EQ(ButtonNamed("UnlockBulletsWatchAd(1)"), nullptr);  // rifle 1 is free
}

TEST_F(MainMenuSceneTest, TheSceneIsLaidOutFromItsData) {
  const MainMenu* menu = MainMenu::instance.get();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->LoadingPanel);
  const auto* weapons = menu->CharcterPanel->GetComponent<charcterSelection>();
  ASSERT_NE(weapons, nullptr);
  // The menu's lists are indexed by rifle number, so entry 0 is an extra one: the data's prices 0,
  // 750 and 1500 land at 1, 2 and 3, and three rifles make four players.
  EXPECT_EQ(weapons->prices, (std::vector<int>{0, 0, 750, 1500}));
  EXPECT_EQ(weapons->players.size(), 4u);
  const auto* claim = menu->EnvironmentSelectionScreen->GetComponent<EnvironmentSelection>();
  ASSERT_NE(claim, nullptr);
  // The claim screen and the menu each keep their own copy of the claimable ground, and both have
  // to match the data's 5.
  EXPECT_EQ(claim->Enviroment_Index, 5);
  EXPECT_EQ(menu->ClaimableEnvironment, 5);
  // Only the main panel may start switched on. activeSelf reads the object's own flag, so a panel
  // can't pass merely because its parent is off. The std::string makes the comparison one of text
  // and not of pointers.
  for (const char* panel :
       {"MainMenuPanel", "CharcterPanel", "BulletPanel", "LevelPanel", "LoadingPanel", "ModePanel",
        "MedalsPanel", "MultiplayerSelectionScreen", "EnvironmentSelectionScreen"})
    EXPECT_EQ(Find(panel)->activeSelf(), std::string(panel) == "MainMenuPanel") << panel;
}

}  // namespace
}  // namespace hunt::content
