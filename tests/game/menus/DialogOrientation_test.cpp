// Each dialog picks its layout by its own orientation test: the no-network
// dialog and the styled tracking explanation call only landscape-left
// landscape, the rating dialog calls both landscape ways landscape, and the
// tracking dialog calls only upright portrait. Also the tracking dialog's
// hand-over to the facade.

#include <gtest/gtest.h>

#include "game/menus/ATTDialog.hpp"
#include "game/menus/CustomATT.hpp"
#include "game/menus/NoInternetDialog.hpp"
#include "game/menus/RateUsOrientationManager.hpp"
#include "platform/device/Device.hpp"
#include "platform/outside/consent/TrackingAuthorization.hpp"
#include "services/FacadeFixture.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// A dialog object, inactive, with its two layouts (inactive) below it.
struct Layouts {
  GameObject* dialog;
  GameObject* landscape;
  GameObject* portrait;

  static Layouts Make(const char* name) {
    GameObject* dialog = GameObject::Create(name);
    dialog->SetActive(false);
    return {dialog, Child(*dialog, "landscape"), Child(*dialog, "portrait")};
  }
  static GameObject* Child(GameObject& parent, const char* name) {
    GameObject* o = GameObject::Create(name, &parent.transform());
    o->SetActive(false);
    return o;
  }
  // "landscape", "portrait", or "both"/"none".
  std::string Shown() const {
    const bool l = landscape->activeSelf(), p = portrait->activeSelf();
    return l && p ? "both" : l ? "landscape" : p ? "portrait" : "none";
  }
};

class DialogOrientationTest : public EngineTest {
 protected:
  DialogOrientationTest() {
    registry().Add("Dialogs", [](Scene) {});
    engine().LoadFirstScene(0);
  }
};

TEST_F(DialogOrientationTest, EachDialogHasItsOwnTest) {
  struct Case {
    ScreenOrientation held;
    const char* noInternet;
    const char* rateUs;
    const char* att;
    const char* customAtt;
  } cases[] = {
      {ScreenOrientation::LandscapeLeft, "landscape", "landscape", "landscape", "landscape"},
      {ScreenOrientation::LandscapeRight, "portrait", "landscape", "landscape", "portrait"},
      {ScreenOrientation::Portrait, "portrait", "portrait", "portrait", "portrait"},
      {ScreenOrientation::PortraitUpsideDown, "portrait", "portrait", "landscape", "portrait"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ScreenOrientationName(c.held));
    Device::SetOrientation(c.held);

    Layouts noInternet = Layouts::Make("NoInternetDialog");
    auto* n = noInternet.dialog->AddComponent<NoInternetDialog>();
    n->landscape = noInternet.landscape;
    n->portrait = noInternet.portrait;

    Layouts rateUs = Layouts::Make("RateUsDialog");
    auto* r = rateUs.dialog->AddComponent<RateUsOrientationManager>();
    r->LandscapeDialog = rateUs.landscape;
    r->PortraitDialog = rateUs.portrait;

    Layouts att = Layouts::Make("ATTDialog");
    auto* a = att.dialog->AddComponent<ATTDialog>();
    a->landscape = att.landscape;
    a->portrait = att.portrait;

    Layouts custom = Layouts::Make("CustomATT");
    auto* s = custom.dialog->AddComponent<CustomATT>();
    s->landscape = custom.landscape;
    s->portait = custom.portrait;

    // The two facade dialogs choose as they open; the tracking ones at their
    // first start, a frame later.
    for (const Layouts* l : {&noInternet, &rateUs, &att, &custom}) l->dialog->SetActive(true);
    EXPECT_EQ(noInternet.Shown(), c.noInternet);
    EXPECT_EQ(rateUs.Shown(), c.rateUs);
    EXPECT_EQ(att.Shown(), "none");
    Frames(1);
    EXPECT_EQ(att.Shown(), c.att);
    EXPECT_EQ(custom.Shown(), c.customAtt);
    for (const Layouts* l : {&noInternet, &rateUs, &att, &custom}) Object::Destroy(l->dialog);
    Frames(1);
  }
}

TEST_F(DialogOrientationTest, TheRetryClosesTheLayoutOfTheOrientationHeldNow) {
  Layouts noInternet = Layouts::Make("NoInternetDialog");
  auto* n = noInternet.dialog->AddComponent<NoInternetDialog>();
  n->landscape = noInternet.landscape;
  n->portrait = noInternet.portrait;
  Device::SetOrientation(ScreenOrientation::LandscapeRight);
  noInternet.dialog->SetActive(true);
  EXPECT_EQ(noInternet.Shown(), "portrait");
  n->retry();  // online, no facade: only the layout closes
  EXPECT_EQ(noInternet.Shown(), "none");
  EXPECT_TRUE(noInternet.dialog->activeSelf());
}

class ATTDialogTest : public FacadeTest {};

TEST_F(ATTDialogTest, OKOnlyLogsAndTheAnswerGoesToTheFacade) {
  Launch();
  Frames(1);
  GameObject* o = GameObject::Create("ATTDialog");
  auto* dialog = o->AddComponent<ATTDialog>();
  dialog->OKClicked();
  EXPECT_EQ(CountLog("Zentavo: Showing ATT Dialog."), 1);
  EXPECT_FALSE(facade().StartFirebaseInitialization);
  dialog->AuthorizationTrackingReceived(100);  // the program's own "no answer"
  EXPECT_EQ(CountLog("Zentavo: ByeBrew Initiated..."), 1);
  EXPECT_FALSE(facade().StartFirebaseInitialization);
  dialog->AuthorizationTrackingReceived(TrackingStatus::kDenied);
  EXPECT_TRUE(facade().StartFirebaseInitialization);
}

}  // namespace
}  // namespace hunt::test
