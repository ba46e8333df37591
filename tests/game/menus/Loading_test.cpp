// The loading panel fills in real time, also while the game is paused, and
// loads its scene exactly once per showing; the start-up screen starts the
// facade only when nothing did.

#include <gtest/gtest.h>

#include "game/menus/Initializer.hpp"
#include "game/menus/Loading.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

class LoadingTest : public EngineTest {
 protected:
  explicit LoadingTest(EngineOptions options = {}) : EngineTest(std::move(options)) {
    registry().Add("Menu", [this](Scene) {
      GameObject* panel = GameObject::Create("loadingPanel");
      loading = panel->AddComponent<Loading>();
      loading->SceneIndex = 1;
      loading->fillbar = GameObject::Create("fillbar", &panel->transform())->AddComponent<Image>();
    });
    registry().Add("Gameplay", [](Scene) { GameObject::Create("Gameplay"); });
  }
  int Loads() {
    int n = 0;
    for (const Json& r : engine().transcript().records()) n += r["k"] == "scene" && r["call"] == "load";
    return n;
  }
  Loading* loading = nullptr;
};

TEST_F(LoadingTest, FillsAndLoadsWhileTheGameIsPaused) {
  engine().LoadFirstScene(0);
  Time::setTimeScale(0);
  Frames(40);
  EXPECT_FALSE(loading->is_fill);
  EXPECT_GT(loading->fillbar->fillAmount(), 0.6f);
  Frames(20);  // about 50 frames at 60 fps and speed 2
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
}

TEST_F(LoadingTest, ReshowingThePanelStartsAgainFromAnEmptyBar) {
  engine().LoadFirstScene(0);
  loading->SceneIndex = 0;  // reload this scene: a fresh panel each time
  Frames(20);
  loading->gameObject().SetActive(false);
  loading->gameObject().SetActive(true);
  EXPECT_FALSE(loading->is_fill);
  EXPECT_EQ(loading->fillbar->fillAmount(), 0);
}

class SlowFrameLoadingTest : public LoadingTest {
 protected:
  SlowFrameLoadingTest() : LoadingTest(EngineOptions{.fps = 2}) {}
};

TEST_F(SlowFrameLoadingTest, ASlowFrameFillsTheBarAtOnce) {
  engine().LoadFirstScene(0);
  // A frame's unscaled time is capped at 1/3 s; at speed 3 its fraction
  // reaches 1.
  loading->speed = 3;
  Ref<Image> bar = loading->fillbar;
  Frames(1);  // the bar is full and the load taken: the panel went with its scene
  EXPECT_FALSE(bar);
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay");
}

TEST_F(LoadingTest, TheStartUpScreenWithoutAFacadeDoesNothing) {
  GameObject::Create("StartupScreen")->AddComponent<Initializer>();
  engine().RunSeconds(1);
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
}  // namespace hunt::test
