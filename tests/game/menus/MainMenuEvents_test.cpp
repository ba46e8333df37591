// The menu's ground buttons report their ground to the analytics service:
// forest, snow and desert by name; any other index is no ground and logs
// nothing.

#include <gtest/gtest.h>

#include "game/menus/MainMenu.hpp"
#include "game/state/constant.hpp"
#include "services/FacadeFixture.hpp"

namespace hunt::test {
namespace {

class MainMenuEventsTest : public FacadeTest {
 protected:
  MainMenuEventsTest() { constant::ResetToLaunchValues(); }
  ~MainMenuEventsTest() override { constant::ResetToLaunchValues(); }
};

TEST_F(MainMenuEventsTest, EachGroundLogsItsOwnEventAndNoGroundLogsNone) {
  Launch();
  UntilFetched(3);
  auto* menu = GameObject::Create("MainMenu")->AddComponent<MainMenu>();
  menu->ModePanel = GameObject::Create("ModePanel");
  struct Case {
    int index;
    const char* event;
  };
  for (const Case c : {Case{2, nullptr}, Case{3, "Forest_Environment_Selected"},
                       Case{4, "Snow_Environment_Selected"}, Case{5, "Desert_Environment_Selected"}}) {
    SCOPED_TRACE(c.index);
    const size_t before = Records("analytics").size();
    menu->EnvirnmentSelectedBtnPressed(c.index);
    const std::vector<Json> after = Records("analytics");
    ASSERT_EQ(after.size() - before, c.event ? 1u : 0u);
    if (c.event) {
      EXPECT_EQ(after.back()["event"], c.event);
    }
  }
}

}  // namespace
}  // namespace hunt::test
