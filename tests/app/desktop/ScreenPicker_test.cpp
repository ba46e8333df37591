// Which on-screen button a pointer reaches: through the canvas's letterbox,
// the topmost one, its own pictures part of it, and a panel over it keeping
// the click from it.

#include "app/desktop/ScreenPicker.hpp"

#include <gtest/gtest.h>

#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Slider.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::app {
namespace {

class ScreenPickerTest : public ::hunt::test::EngineTest {
 protected:
  // A 1280x720 canvas, as the game's.
  void SetUp() override {
    canvas_ = GameObject::Create("Canvas");
    RectTransform::Of(*canvas_).setSizeDelta({1280, 720});
  }
  GameObject* Widget(const char* name, GameObject& parent, Vector2 at, Vector2 size, bool button) {
    GameObject* o = GameObject::Create(name, &parent.transform());
    RectTransform& rt = RectTransform::Of(*o);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(at);
    Image* face = o->AddComponent<Image>();
    if (button) o->AddComponent<Button>()->setTargetGraphic(face);
    return o;
  }
  const char* At(int width, int height, float x, float y) {
    const Button* b = ScreenPicker::ButtonAt(engine(), width, height, x, y);
    return b ? b->gameObject().name().c_str() : "none";
  }
  GameObject* canvas_ = nullptr;
};

TEST_F(ScreenPickerTest, FindsTheTopmostButtonUnderThePointer) {
  GameObject* play = Widget("Play", *canvas_, {0, -180}, {320, 90}, true);
  Widget("Icon", *play, {0, 0}, {40, 40}, false);
  Widget("Pause", *canvas_, {590, 310}, {80, 80}, true);
  GameObject* off = Widget("Off", *canvas_, {-400, 0}, {100, 100}, true);
  off->GetComponent<Button>()->setInteractable(false);
  struct Case {
    const char* name;
    int width, height;
    float x, y;
    const char* want;
  };
  const Case cases[] = {
      {"the button's middle", 1280, 720, 640, 540, "Play"},
      {"its own picture", 1280, 720, 640, 540, "Play"},
      {"beside it", 1280, 720, 300, 540, "none"},
      {"a corner button", 1280, 720, 1230, 50, "Pause"},
      {"one that refuses clicks", 1280, 720, 240, 360, "none"},
      {"a half-size frame", 640, 360, 320, 270, "Play"},
      {"a taller frame: the canvas is letterboxed", 1280, 1024, 640, 152 + 540, "Play"},
      {"on the letterbox's bar", 1280, 1024, 640, 100, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(At(c.width, c.height, c.x, c.y), c.want);
  }
}

TEST_F(ScreenPickerTest, APanelOverAButtonTakesTheClick) {
  Widget("Play", *canvas_, {0, 0}, {200, 100}, true);
  GameObject* dialog = Widget("Dialog", *canvas_, {0, 0}, {600, 400}, false);
  Widget("Ok", *dialog, {0, -150}, {120, 60}, true);
  EXPECT_STREQ(At(1280, 720, 640, 360), "none");  // the dialog's panel, over Play
  EXPECT_STREQ(At(1280, 720, 640, 510), "Ok");
  dialog->SetActive(false);
  EXPECT_STREQ(At(1280, 720, 640, 360), "Play");
  // An invisible image stops nothing.
  dialog->SetActive(true);
  dialog->GetComponent<Image>()->setColor({1, 1, 1, 0});
  EXPECT_STREQ(At(1280, 720, 640, 360), "Play");
}

TEST_F(ScreenPickerTest, ASliderIsReachedThroughItsPicturesWithItsTrack) {
  GameObject* volume = Widget("Volume", *canvas_, {0, 0}, {400, 40}, false);
  auto* slider = volume->AddComponent<Slider>();
  Widget("Handle", *volume, {100, 0}, {40, 60}, false);
  // Over the handle, which reaches beyond the track: the slider, with the
  // track's own left and right (frame centre 640, half width 200).
  ScreenPicker::Picked p = ScreenPicker::At(engine(), 1280, 720, 740, 335);
  EXPECT_EQ(p.slider, slider);
  EXPECT_EQ(p.button, nullptr);
  EXPECT_FLOAT_EQ(p.sliderLeft, 440);
  EXPECT_FLOAT_EQ(p.sliderRight, 840);
  // A button in front of it takes the pointer; a disabled slider is a panel.
  Widget("Mute", *canvas_, {0, 0}, {60, 40}, true);
  p = ScreenPicker::At(engine(), 1280, 720, 640, 360);
  EXPECT_EQ(p.slider, nullptr);
  EXPECT_STREQ(At(1280, 720, 640, 360), "Mute");
  slider->setEnabled(false);
  EXPECT_EQ(ScreenPicker::At(engine(), 1280, 720, 500, 360).slider, nullptr);
}

}  // namespace
}  // namespace hunt::app
