// Buttons: which clicks are refused, and listeners that change the button's
// list or its object while a click runs.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/ObjectModel.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

class ButtonTest : public EngineTest {
 protected:
  // A button on an object under a panel.
  Button* MakeButton(GameObject*& panel) {
    panel = GameObject::Create("Panel");
    return GameObject::Create("Btn", &panel->transform())->AddComponent<Button>();
  }
};

TEST_F(ButtonTest, ClickIsRefusedUnlessTheObjectIsActiveTheButtonEnabledAndInteractable) {
  struct Case {
    const char* name;
    std::function<void(GameObject& panel, Button& b)> setUp;
    bool clicks;
  };
  const Case cases[] = {
      {"as made", [](GameObject&, Button&) {}, true},
      {"panel inactive", [](GameObject& p, Button&) { p.SetActive(false); }, false},
      {"own object inactive", [](GameObject&, Button& b) { b.gameObject().SetActive(false); }, false},
      {"disabled", [](GameObject&, Button& b) { b.setEnabled(false); }, false},
      {"not interactable", [](GameObject&, Button& b) { b.setInteractable(false); }, false},
      {"made interactable again",
       [](GameObject&, Button& b) {
         b.setInteractable(false);
         b.setInteractable(true);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* panel = nullptr;
    Button* b = MakeButton(panel);
    int calls = 0;
    b->onClick.AddListener([&] { ++calls; });
    c.setUp(*panel, *b);
    EXPECT_EQ(b->Click(), c.clicks);
    EXPECT_EQ(calls, c.clicks ? 1 : 0);
  }
}

// Like a dialog that binds its button while shown and lets go of it while
// hidden, and whose button hides the dialog.
class Dialog : public Behaviour {
 public:
  Ref<Button> button;
  std::vector<std::string>* log = nullptr;
  void OnEnable() override { button->onClick.AddListener(this, &Dialog::Close); }
  void OnDisable() override { button->onClick.RemoveAllListeners(); }
  void Close() {
    log->push_back("close");
    gameObject().SetActive(false);
  }
};

TEST_F(ButtonTest, AListenerThatHidesItsDialogFinishesTheClickAndLeavesNoListeners) {
  std::vector<std::string> log;
  ObjectModel(engine()).BeginConstruction(nullptr);
  GameObject* dialog = GameObject::Create("Dialog");
  Button* b = GameObject::Create("NotNow", &dialog->transform())->AddComponent<Button>();
  Dialog* d = dialog->AddComponent<Dialog>();
  d->button = b;
  d->log = &log;
  ObjectModel(engine()).EndConstruction();
  b->onClick.AddListener([&] { log.push_back("after"); });  // still in this click's list

  EXPECT_TRUE(b->Click());
  EXPECT_EQ(log, (std::vector<std::string>{"close", "after"}));
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(b->onClick.listenerCount(), 0);
  EXPECT_FALSE(b->Click());

  dialog->SetActive(true);  // bound again, once
  log.clear();
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(log, (std::vector<std::string>{"close"}));
}

TEST_F(ButtonTest, ImageIsTheTargetGraphicElseTheObjectsOwnImage) {
  GameObject* panel = nullptr;
  Button* b = MakeButton(panel);
  EXPECT_EQ(b->image(), nullptr);
  Image* own = b->gameObject().AddComponent<Image>();
  EXPECT_EQ(b->image(), own);
  Image* face = GameObject::Create("Face")->AddComponent<Image>();
  b->setTargetGraphic(face);
  EXPECT_EQ(b->image(), face);
  Object::Destroy(&face->gameObject());
  Frames(1);
  EXPECT_EQ(b->image(), own);  // a destroyed target counts as none
}

}  // namespace
}  // namespace hunt::test
