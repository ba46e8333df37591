// The immediate interface pass: what the last completed pass holds, the
// colour in force at each draw, styles and skins, and draws refused outside
// OnGUI.

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/ui/GUI.hpp"
#include "platform/engine/ui/InterfaceSystem.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Runs whatever the test gives it in each interface pass.
class Overlay : public Behaviour {
 public:
  // May be left empty: OnGUI tests it first, because calling an empty std::function throws.
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};

class GUITest : public EngineTest {
 protected:
  // Looked up afresh on each call, so a test decides when it first asks for the system; one test
  // below depends on not asking before the first frame has run.
  InterfaceSystem& ui() { return engine().System<InterfaceSystem>(); }
  Overlay* MakeOverlay() { return GameObject::Create("Overlay")->AddComponent<Overlay>(); }
  const Texture2D crosshair{"Crosshair", 64, 32};
};

TEST_F(GUITest, TheLastPassHoldsExactlyTheLastFramesDrawsWithTheColourOfEachCall) {
  Overlay* overlay = MakeOverlay();
  int frame = 0;
  // Captures by reference, so frame, overlay and the fixture must outlive the last pass. The frame
  // counter picks one script for each pass: two draws in the first, one in the second, and one in
  // every later pass.
  overlay->draw = [&] {
    ++frame;
    if (frame == 1) {
      const float w = static_cast<float>(ui().screenWidth()), h = static_cast<float>(ui().screenHeight());
      GUI::setColor(Color(1, 1, 1, 0.8f));
      // Centres a 64 by 32 picture by stepping back half its size from the middle of the screen.
      // The rectangle expected below, (608, 344), therefore means a 1280 by 720 screen: 640 - 32
      // and 360 - 16.
      GUI::DrawTexture(Rect(w * 0.5f - 32, h * 0.5f - 16, 64, 32), crosshair);
      // The colour is state that later draws pick up, so the label would come out at 0.8 alpha
      // without this line.
      GUI::setColor(Color::white());
      GUI::Label(Rect(20, 20, 300, 40), "SCORE 0");
    } else if (frame == 2) {
      GUI::Label(Rect(20, 60, 300, 40), "BEST 0 M.");
      GUI::setColor(Color::red());  // stays for later passes
    } else {
      GUI::DrawTexture(Rect(0, 0, 64, 32), crosshair);
    }
  };

  Frames(1);
  auto pass = ui().lastPass();
  ASSERT_EQ(pass.size(), 2u);
  EXPECT_EQ(pass[0].kind, GuiDraw::Kind::Texture);
  EXPECT_EQ(pass[0].rect, Rect(608, 344, 64, 32));
  EXPECT_EQ(pass[0].texture, crosshair);
  EXPECT_EQ(pass[0].color, Color(1, 1, 1, 0.8f));
  EXPECT_EQ(pass[1].kind, GuiDraw::Kind::Label);
  EXPECT_EQ(pass[1].text, "SCORE 0");
  EXPECT_EQ(pass[1].color, Color::white());
  EXPECT_EQ(ui().lastPassFrame(), 1u);

  Frames(1);
  // Fetched again after every frame, as the pass taken earlier describes the earlier frame.
  pass = ui().lastPass();
  ASSERT_EQ(pass.size(), 1u);
  EXPECT_EQ(pass[0].text, "BEST 0 M.");
  EXPECT_EQ(pass[0].color, Color::white());  // red came after it

  Frames(1);
  pass = ui().lastPass();
  ASSERT_EQ(pass.size(), 1u);
  // Frame 3 sets no colour of its own, so the red set at the end of frame 2 shows here.
  EXPECT_EQ(pass[0].color, Color::red());

  // With its object inactive the overlay gets no OnGUI, yet the pass still closes: it is empty and
  // carries frame number 4, rather than leaving the draws of frame 3 in place.
  overlay->gameObject().SetActive(false);
  Frames(1);
  EXPECT_TRUE(ui().lastPass().empty());
  EXPECT_EQ(ui().lastPassFrame(), 4u);
}

// Reads the last pass from its Update, while the next pass is yet to run.
class PassReader : public Behaviour {
 public:
  size_t seen = 0;
  // Overwrites the count in each Update, so after a run it tells what the last frame's Update
  // could read.
  void Update() override { seen = Engine::current().System<InterfaceSystem>().lastPass().size(); }
};

TEST_F(GUITest, ThePreviousPassStaysReadableUntilTheNextOneCloses) {
  Overlay* overlay = MakeOverlay();
  overlay->draw = [&] { GUI::DrawTexture(Rect(0, 0, 1, 1), crosshair); };
  PassReader* reader = GameObject::Create("Reader")->AddComponent<PassReader>();
  // Two frames are needed: the Update of the second one reads the pass closed by the first. If
  // passes were emptied when a frame starts, the count would be 0.
  Frames(2);
  EXPECT_EQ(reader->seen, 1u);
}

TEST_F(GUITest, TheFirstDrawOfARunMakesTheSystemAndIsRecorded) {
  MakeOverlay()->draw = [&] { GUI::Label(Rect(0, 0, 10, 10), "first"); };
  // Checked with FindSystem and before any use of ui(), so that the draw inside the frame is what
  // brings the system into being.
  ASSERT_EQ(engine().FindSystem<InterfaceSystem>(), nullptr);
  Frames(1);
  ASSERT_EQ(ui().lastPass().size(), 1u);
  EXPECT_EQ(ui().lastPass()[0].text, "first");
}

TEST_F(GUITest, LabelsUseTheirStyleOrTheSkinsLabel) {
  GUIStyle banner;
  banner.fontSize = 35;
  banner.alignment = TextAnchor::MiddleCenter;
  // The first label passes no style and takes the skin's, including the size and colour just
  // changed; the second passes banner and must ignore those changes.
  MakeOverlay()->draw = [&] {
    GUI::skin().label.fontSize = 20;  // changed in place, as overlays do
    GUI::skin().label.normal.textColor = Color::black();
    GUI::Label(Rect(20, 60, 300, 40), "BEST 612 M.");
    GUI::Label(Rect(490, 310, 300, 100), "Head shot 612 M.\n+1240", banner);
  };
  Frames(1);
  const auto pass = ui().lastPass();
  ASSERT_EQ(pass.size(), 2u);
  EXPECT_EQ(pass[0].style.fontSize, 20);
  EXPECT_EQ(pass[0].style.normal.textColor, Color::black());
  // The alignment was not touched in the skin, so it keeps its default beside the two changed
  // values.
  EXPECT_EQ(pass[0].style.alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(pass[1].style, banner);
  EXPECT_EQ(pass[1].text, "Head shot 612 M.\n+1240");

  // The JSON array follows the draw order, so index 1 is the banner label. Enumerations come out
  // as names, and a rectangle as x, y, width, height.
  const Json json = ui().LastPassJson();
  EXPECT_EQ(json[1]["kind"], "label");
  EXPECT_EQ(json[1]["alignment"], "MiddleCenter");
  EXPECT_EQ(json[1]["fontSize"], 35);
  EXPECT_EQ(json[1]["rect"], Json::array({490, 310, 300, 100}));
}

class Drawer : public Behaviour {
 public:
  void Update() override { GUI::Label(Rect(0, 0, 1, 1), "from Update"); }
};

TEST_F(GUITest, DrawsOutsideOnGUIAreRefusedWithAnErrorLine) {
  MakeOverlay()->draw = [&] { GUI::DrawTexture(Rect(0, 0, 1, 1), Texture2D()); };  // no texture
  GameObject::Create("Drawer")->AddComponent<Drawer>();
  Frames(1);
  GUI::Label(Rect(0, 0, 1, 1), "between frames");
  EXPECT_TRUE(ui().lastPass().empty());
  // The lines come in the order of the calls: Update runs before the interface pass in the frame,
  // and the last call comes after the frame. None of the three leaves a draw behind.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"GUI::Label can only be called inside OnGUI",
                                                  "GUI::DrawTexture needs a texture",
                                                  "GUI::Label can only be called inside OnGUI"}));
}

}  // namespace
}  // namespace hunt::test
