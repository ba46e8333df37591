// What a frame would show, gathered headless through the null backend: the
// world's renderers, the interface laid out on the frame, buttons' states,
// and the ads on screen drawn as what they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/render/ModelRenderer.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/render/NullRenderer.hpp"
#include "support/EngineFixture.hpp"

namespace hunt {
namespace {

// Each test builds objects in the engine of the base fixture and calls Collect, which draws one
// frame through the NullRenderer and returns its draw list. The checks read that list, so no
// pixels are involved. The list belongs to renderer_ and the next Collect draws into it again, so
// a test that compares frames must copy what it needs first.
class SceneCollectorTest : public test::EngineTest {
 protected:
  const DrawList& Collect(int width, int height, Pointer pointer = {}, std::vector<ScreenAd> ads = {}) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.pointer = pointer;
    frame.ads = std::move(ads);
    renderer_.Draw(engine(), frame);
    return renderer_.list();
  }
  std::vector<const UiItem*> Texts(const DrawList& list) {
    std::vector<const UiItem*> out;
    // The frame's items end at uiCount, so the loop goes by that and not by the size of ui. The
    // pointers collected lead into the list and are good only while it is unchanged.
    for (size_t i = 0; i < list.uiCount; ++i)
      if (list.ui[i].kind == UiItem::Kind::Text) out.push_back(&list.ui[i]);
    return out;
  }
  bool HasText(const DrawList& list, const std::string& text) {
    for (const UiItem* t : Texts(list))
      if (t->text == text) return true;
    return false;
  }

  NullRenderer renderer_;
};

TEST_F(SceneCollectorTest, WorldHoldsOnlyEnabledRenderersOfActiveObjects) {
  struct Case {
    const char* name;
    bool active, enabled, emissive;
    size_t items;
  };
  const Case cases[] = {
      {"shown", true, true, false, 1},
      {"glowing", true, true, true, 1},
      {"renderer off", true, false, false, 0},
      {"object off", false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = GameObject::Create(c.name);
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->mesh = {MeshKind::Box, {2, 1, 1}};
    Material look("Look", {0.2f, 0.4f, 0.6f});
    if (c.emissive) look.SetFloat("_Emission", 1);
    mesh->setMaterial(look);
    mesh->setEnabled(c.enabled);
    o->SetActive(c.active);
    const DrawList& list = Collect(64, 36);
    // An assertion that stops the test, because the checks below read world[0] and an empty list
    // has none.
    ASSERT_EQ(list.world.size(), c.items);
    if (c.items) {
      EXPECT_EQ(list.world[0].color, (Color{0.2f, 0.4f, 0.6f, 1}));
      EXPECT_EQ(list.world[0].unlit, c.emissive);
      // With sides 2, 1 and 1 the half diagonal is sqrt(6) / 2, about 1.22. A radius of 1 would
      // reach only the ends of the longest side and miss the corners.
      EXPECT_GT(list.world[0].radius, 1.0f);  // the box's half diagonal
    }
    Object::Destroy(o);
    // A frame runs so that the destroyed object is gone before the next case. A leftover would add
    // to a count that must be exactly 0 or 1.
    Frames(1);
  }
}

TEST_F(SceneCollectorTest, ModelRendererDrawsTheNamedAnimalInShadesOfItsCoat) {
  GameObject* deer = GameObject::Create("deer");
  auto* model = deer->AddComponent<ModelRenderer>();
  model->model = "Deer";
  model->setMaterial(Material("Coat", {0.5f, 0.3f, 0.2f}));
  const size_t parts = Collect(64, 36).world.size();
  EXPECT_GE(parts, 20u);  // body, neck, head, ears, antlers, tail, four legs
  // The component stays and only the name changes. A name that matches no animal gives no items at
  // all, and drawing still succeeds.
  model->model = "Unicorn";
  EXPECT_EQ(Collect(64, 36).world.size(), 0u);
}

TEST_F(SceneCollectorTest, CanvasIsLetterboxedIntoTheFrame) {
  GameObject* canvas = GameObject::Create("Canvas");
  RectTransform::Of(*canvas).setSizeDelta({1280, 720});
  GameObject* panel = GameObject::Create("Panel", &canvas->transform());
  RectTransform::Of(*panel).setSizeDelta({1280, 720});
  panel->AddComponent<Image>()->setColor({1, 0, 0, 1});
  // A square frame: the landscape canvas fills its width, centred.
  const DrawList& list = Collect(640, 640);
  // The canvas object itself adds no item; the only one comes from the panel's Image.
  ASSERT_EQ(list.uiCount, 1u);
  const UiItem& item = list.ui[0];
  EXPECT_FLOAT_EQ(item.left(), 0);
  // The scale is 640 / 1280 = 0.5, so the 720 units of height become 360 pixels. The 280 left over
  // are split evenly, 140 above and 140 below.
  EXPECT_FLOAT_EQ(item.top(), 140);
  EXPECT_FLOAT_EQ(item.width(), 640);
  EXPECT_FLOAT_EQ(item.height(), 360);
}

TEST_F(SceneCollectorTest, ButtonsShowHoverPressAndRefusal) {
  GameObject* canvas = GameObject::Create("Canvas");
  RectTransform::Of(*canvas).setSizeDelta({100, 100});
  GameObject* o = GameObject::Create("Button", &canvas->transform());
  RectTransform::Of(*o).setSizeDelta({100, 100});
  auto* button = o->AddComponent<Button>();
  Image* face = o->AddComponent<Image>();
  button->setTargetGraphic(face);
  // The lambda returns the colour by value, so away, over and pressed keep their own shades
  // although each call draws a new frame.
  const auto shade = [&](Pointer pointer) { return Collect(100, 100, pointer).ui[0].color; };
  const Color away = shade({});
  // The button fills the 100x100 frame, so (50, 50) is its middle. The last member is the only
  // difference between hovering and pressing.
  const Color over = shade({true, 50, 50, false});
  const Color pressed = shade({true, 50, 50, true});
  EXPECT_EQ(away, Color::white());
  EXPECT_LT(over.r, away.r);
  EXPECT_LT(pressed.r, over.r);
  button->setInteractable(false);
  // The pointer is still pressing here, yet the refusal must show: the face turns partly
  // transparent.
  EXPECT_LT(shade({true, 50, 50, true}).a, 1.0f);
}

TEST_F(SceneCollectorTest, AdsOnScreenAreDrawnAsWhatTheyAre) {
  ScreenAd banner;
  banner.kind = ScreenAd::Kind::Banner;
  banner.format = "banner";
  banner.provider = "mediation";
  banner.position = "TopRight";
  // A 640x360 frame is 360 dp tall: one pixel a dp.
  DrawList list = Collect(640, 360, {}, {banner});
  ASSERT_GE(list.uiCount, 1u);
  // The banner is 320 wide and flush with the right edge, so it starts at 640 - 320 = 320.
  EXPECT_FLOAT_EQ(list.ui[0].left(), 640 - 320);
  EXPECT_FLOAT_EQ(list.ui[0].top(), 0);
  EXPECT_FLOAT_EQ(list.ui[0].width(), 320);
  // The label depends on the provider: "mediation" gives this text, while the "network" ads below
  // are labelled "Test Ad".
  EXPECT_TRUE(HasText(list, "Mediation test ad"));

  struct Case {
    const char* format;
    bool rewarded;
    double played, length;
    const char* line;
  };
  // The countdown is the length minus the time played: 5 - 1.2 leaves 3.8, shown as 4 and not cut
  // to 3, and 5 - 2 leaves 3. Once the played time reaches the length, or passes it as 6 does, the
  // closing line replaces the countdown, and its wording depends on whether the ad is rewarded.
  const Case cases[] = {
      {"interstitial", false, 1.2, 5, "Closes in 4 s"},
      {"interstitial", false, 5, 5, "Ad finished"},
      {"rewarded", true, 2, 5, "Reward in 3 s"},
      {"rewarded", true, 6, 5, "Reward earned!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " at " + std::to_string(c.played));
    ScreenAd ad;
    ad.format = c.format;
    ad.provider = "network";
    ad.rewarded = c.rewarded;
    ad.playedSeconds = c.played;
    ad.lengthSeconds = c.length;
    list = Collect(640, 360, {}, {ad});
    EXPECT_TRUE(HasText(list, "Test Ad"));
    EXPECT_TRUE(HasText(list, c.line));
    EXPECT_TRUE(HasText(list, "X"));  // the close button
    // Over the whole screen.
    EXPECT_FLOAT_EQ(list.ui[0].width(), 640);
    EXPECT_FLOAT_EQ(list.ui[0].height(), 360);
  }
}

}  // namespace
}  // namespace hunt
