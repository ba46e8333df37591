#pragma once
// The facade's start-up world with its two dialogs built under the facade as
// a build has them: the no-network dialog with its two layouts, and the
// rating dialog with two layouts of five empty stars, five filled stars, the
// lower button and its caption, and the close button.

#include <string>
#include <vector>

#include "game/menus/EmptyStarModel.hpp"
#include "game/menus/NoInternetDialog.hpp"
#include "game/menus/RateUSManager.hpp"
#include "game/menus/RateUsOrientationManager.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Text.hpp"
#include "services/FacadeFixture.hpp"

namespace hunt::test {

struct RatingLayout {
  GameObject* object = nullptr;
  RateUSManager* manager = nullptr;
  std::vector<Button*> emptyStars;  // star n at n - 1
  Button* notNow = nullptr;
  Button* close = nullptr;

  // How many filled stars show.
  int Filled() const {
    int n = 0;
    for (const Ref<GameObject>& star : manager->filledStars) n += star->activeInHierarchy();
    return n;
  }
  const std::string& Caption() const { return manager->NotNowButtonTxt->text(); }
};

class DialogsTest : public FacadeTest {
 protected:
  // Launches, lets the analytics start, and adds the dialogs to the facade.
  void LaunchWithDialogs(const std::string& profileJson = "{}") {
    Launch(profileJson);
    UntilFetched(3);
    GameObject& facadeObject = facade().gameObject();

    GameObject* noNetwork = Make("NoInternetDialog", &facadeObject, false);
    noInternet = noNetwork->AddComponent<NoInternetDialog>();
    noInternet->landscape = Make("landscape", noNetwork, false);
    noInternet->portrait = Make("portrait", noNetwork, false);
    facade().NoInternetDialog = noNetwork;

    GameObject* rateUs = Make("RateUsDialog", &facadeObject, false);
    auto* orientation = rateUs->AddComponent<RateUsOrientationManager>();
    landscape = MakeRatingLayout("LandscapeDialog", *rateUs);
    portrait = MakeRatingLayout("PortraitDialog", *rateUs);
    orientation->LandscapeDialog = landscape.object;
    orientation->PortraitDialog = portrait.object;
    facade().RateUsDialog = rateUs;
  }

  static GameObject* Make(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->SetActive(active);
    return o;
  }

  GameObject& rateUsDialog() { return *facade().RateUsDialog; }
  GameObject& noInternetDialog() { return *facade().NoInternetDialog; }

  NoInternetDialog* noInternet = nullptr;
  RatingLayout landscape, portrait;

 private:
  static RatingLayout MakeRatingLayout(const std::string& name, GameObject& dialog) {
    RatingLayout l;
    l.object = Make(name, &dialog, false);
    l.manager = l.object->AddComponent<RateUSManager>();
    l.manager->parentObj = &dialog;
    for (int i = 1; i <= 5; ++i) {
      Button* star = Make("EmptyStar" + std::to_string(i), l.object)->AddComponent<Button>();
      auto* model = star->gameObject().AddComponent<EmptyStarModel>();
      model->manager = l.manager;
      model->currentIndex = i;
      l.emptyStars.push_back(star);
      l.manager->filledStars.emplace_back(
          Make("filledStars[" + std::to_string(i - 1) + "]", l.object, false));
    }
    l.notNow = Make("NotNowBtn", l.object)->AddComponent<Button>();
    l.manager->NotNowBtn = l.notNow;
    l.manager->NotNowButtonTxt = Make("NotNowButtonTxt", &l.notNow->gameObject())->AddComponent<Text>();
    l.close = Make("CloseBtn", l.object)->AddComponent<Button>();
    l.manager->CloseBtn = l.close;
    return l;
  }
};

}  // namespace hunt::test
