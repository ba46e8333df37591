/*
 * Fills the scene registry by pairing each scene name with a function that builds the scene's
 * objects. BuildScenes reads the settings and stores those functions; the objects are made when a
 * function is run. Listed scenes are added in build-index order, while the two sample screens are
 * registered by name alone. Both sample screens come from one template, which turns a table of
 * names and member functions into a grid of buttons.
 */
#include "content/Build.hpp"

#include <string>

#include "content/BuildSettings.hpp"
#include "content/GameplayScene.hpp"
#include "content/HuntingGround.hpp"
#include "content/StartupScene.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Scene.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "services/facade/ZV_SampleScript.hpp"

namespace hunt::content {
namespace {

using SampleOperation = void (ZV_SampleScript::*)();
// Pairs a button with a ZV_SampleScript operation that takes no arguments. A new row in a table is
// all a new button needs.
struct SampleButton {
  const char* name;  // the operation's name, so a script can `click` it
  SampleOperation operation;
};

// The facade's sample screen, one button per operation.
constexpr SampleButton kSampleButtons[] = {
    {"initAds", &ZV_SampleScript::initAds},
    {"showInter", &ZV_SampleScript::showInter},
    {"showBanner", &ZV_SampleScript::showBanner},
    {"showBigBanner", &ZV_SampleScript::showBigBanner},
    {"hideBanner", &ZV_SampleScript::hideBanner},
    {"hideBigBanner", &ZV_SampleScript::hideBigBanner},
    {"showRewardedAd", &ZV_SampleScript::showRewardedAd},
    {"showRateUS", &ZV_SampleScript::showRateUS},
    {"changeScene", &ZV_SampleScript::changeScene},
    {"backtoMainScene", &ZV_SampleScript::backtoMainScene},
    {"showIconAdScene", &ZV_SampleScript::showIconAdScene},
    {"showAdaptive", &ZV_SampleScript::showAdaptive},
    {"showRewardedInterestitial", &ZV_SampleScript::showRewardedInterestitial},
};
// The icon-ads sample only leads back.
constexpr SampleButton kIconAdButtons[] = {{"backtoMainScene", &ZV_SampleScript::backtoMainScene}};

// N is deduced from the table passed in, so the loop fits tables of different lengths.
template <size_t N>
void BuildSampleScene(const SampleButton (&buttons)[N]) {
  // One component serves all the buttons, so it has to exist before the first listener is tied to
  // it.
  auto* sample = GameObject::Create("ZV_SampleScript")->AddComponent<ZV_SampleScript>();
  GameObject* canvas = GameObject::Create("Canvas");
  RectTransform::Of(*canvas).setSizeDelta({1280, 720});
  constexpr int kColumns = 4;
  for (size_t i = 0; i < N; ++i) {
    GameObject* o = GameObject::Create(buttons[i].name, &canvas->transform());
    RectTransform& rect = RectTransform::Of(*o);
    rect.setSizeDelta({280, 80});
    const size_t column = i % kColumns, row = i / kColumns;
    // Four columns at x -450, -150, 150 and 450, with rows 110 apart going down. Entry 5 is column
    // 1, row 1, at (-150, 140); entry 12 starts row 3 at (-450, -80).
    rect.setAnchoredPosition(
        {-450.0f + 300.0f * static_cast<float>(column), 250.0f - 110.0f * static_cast<float>(row)});
    Button* button = o->AddComponent<Button>();
    button->setTargetGraphic(o->AddComponent<Image>());
    button->onClick.AddListener(sample, buttons[i].operation);
  }
}

}  // namespace

// The order of the Add calls matters: the gameplay scene's Loading panels use index 1 for the main
// menu and 2 for GamePlay, and the grounds follow as 3, 4 and 5. A scene inserted among these
// would shift the later ones.
std::shared_ptr<SceneRegistry> BuildScenes() {
  const BuildSettings settings = BuildSettings::Load();
  auto registry = std::make_shared<SceneRegistry>();
  // Captured by copy, because the builder can run after this function has returned and its
  // settings are gone.
  registry->Add(settings.SplashSceneName, [settings](Scene) { BuildStartupScene(settings); });
  // The main menu's own objects come with the menus.
  registry->Add(settings.MainMenuSceneName, [](Scene) { GameObject::Create("MainMenu"); });
  registry->Add("GamePlay", [](Scene) { BuildGameplayScene(); });
  registry->Add("Forest", [](Scene) { BuildHuntingGround(3); });
  registry->Add("Snow", [](Scene) { BuildHuntingGround(4); });
  registry->Add("Desert", [](Scene) { BuildHuntingGround(5); });
  // The facade's sample scenes stay out of the build list (build index -1):
  // they are reached by name only, and never shift the game's indices.
  registry->AddUnlisted(ZV_SampleScript::kSampleScene, [](Scene) { BuildSampleScene(kSampleButtons); });
  registry->AddUnlisted(ZV_SampleScript::kIconAdScene, [](Scene) { BuildSampleScene(kIconAdButtons); });
  return registry;
}

}  // namespace hunt::content
