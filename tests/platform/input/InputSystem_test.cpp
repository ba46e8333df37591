// The touch-controls rig as a behaviour sees it in its Update: button and key
// edges, axis smoothing and deltas, timed scripted axes, unregistered names,
// and more than one source.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

using Lines = std::vector<std::string>;

// Writes what it reads in each Update: "H" held, "D" down, "U" up, "-" none.
class ControlReader : public Behaviour {
 public:
  // Must be set before the next frame: Update calls it without a check, and an empty std::function
  // throws.
  std::function<std::string()> read;
  Lines seen;
  // Adds one entry per frame, so the index in seen is the frame counted from when the reader was
  // made.
  void Update() override { seen.push_back(read()); }
};

// The letters keep a fixed order, so a frame compares as one string: "HD" is the first frame of a
// hold, and "DU" a control that went down and up between two frames. A frame with nothing gives
// "-", which keeps its place in the list visible.
std::string Edges(bool held, bool down, bool up) {
  std::string s = std::string(held ? "H" : "") + (down ? "D" : "") + (up ? "U" : "");
  return s.empty() ? "-" : s;
}

class InputTest : public EngineTest {
 protected:
  InputTest() { engine(); }
  InputSystem& rig() { return engine().System<InputSystem>(); }
  ScriptedInput& script() { return rig().scripted(); }
  // The component belongs to its game object, so the reference is good only until that object is
  // destroyed. What the function captures by reference must live as long as frames are run.
  ControlReader& Reader(std::function<std::string()> read) {
    auto* r = GameObject::Create("Reader")->AddComponent<ControlReader>();
    r->read = std::move(read);
    return *r;
  }
  // Goes through the whole transcript on each call, so the result holds all warnings since the
  // start of the run, not just those since the last call.
  Lines Warnings() {
    Lines out;
    for (const Json& r : engine().transcript().records())
      if (r["k"] == "log" && r["level"] == "warning") out.push_back(r["msg"].get<std::string>());
    return out;
  }
};

// One table for buttons and keys: both follow the same edge rules.
struct EdgeCase {
  const char* what;
  // The flag chooses between the key and the button, so that one table row drives both through the
  // helpers below.
  std::function<void(ScriptedInput&, bool key)> before;  // between frames, before frame 1
  std::function<void(ScriptedInput&, bool key)> after2;  // after frame 2
  Lines frames;                                          // frames 1 to 4
};

// These helpers share the signature of the table's functions, so a row can name them directly.
// Press is a whole tap that ends by itself, while Hold lasts until a Release or a Press.
void Press(ScriptedInput& s, bool key) { key ? s.PressKey(KeyCode::LeftShift) : s.Press("Jump"); }
void Hold(ScriptedInput& s, bool key) { key ? s.HoldKey(KeyCode::LeftShift) : s.Hold("Jump"); }
void Release(ScriptedInput& s, bool key) { key ? s.ReleaseKey(KeyCode::LeftShift) : s.Release("Jump"); }
void Nothing(ScriptedInput&, bool) {}

TEST_F(InputTest, ButtonsAndKeysAreDownAndUpForExactlyOneFrame) {
  // Each list covers four frames, with the second action falling between frames 2 and 3. In the
  // last row that action is a press on a held control: frame 3 stays "H", with no new down edge,
  // and the press's own end gives "U" in frame 4.
  const std::vector<EdgeCase> cases = {
      {"a press is held and down for one frame, up the next", Press, Nothing, {"HD", "U", "-", "-"}},
      {"hold and release before one frame give one of each",
       [](ScriptedInput& s, bool key) {
         // Both happen before the system looks at the script, yet neither may be lost: the next
         // frame reports both edges and no hold.
         Hold(s, key);
         Release(s, key);
       },
       Nothing,
       {"DU", "-", "-", "-"}},
      {"a hold lasts across frames until released", Hold, Release, {"HD", "H", "U", "-"}},
      {"a second hold while held is no second press",
       [](ScriptedInput& s, bool key) {
         Hold(s, key);
         Hold(s, key);
       },
       Hold,
       {"HD", "H", "H", "H"}},
      {"a release while not held is nothing", Release, Nothing, {"-", "-", "-", "-"}},
      {"a press while held ends the hold", Hold, Press, {"HD", "H", "H", "U"}},
  };
  for (bool key : {false, true}) {
    for (const EdgeCase& c : cases) {
      SCOPED_TRACE(std::string(key ? "key: " : "button: ") + c.what);
      // A new reader for each case, so that seen starts empty and its entries line up with the
      // frames of the row.
      ControlReader& r = Reader([key] {
        return key ? Edges(Input::GetKey(KeyCode::LeftShift), Input::GetKeyDown(KeyCode::LeftShift),
                           Input::GetKeyUp(KeyCode::LeftShift))
                   : Edges(TouchInput::GetButton("Jump"), TouchInput::GetButtonDown("Jump"),
                           TouchInput::GetButtonUp("Jump"));
      });
      c.before(script(), key);
      Frames(2);
      c.after2(script(), key);
      Frames(2);
      EXPECT_EQ(r.seen, c.frames);
      // Leave the control up for the next case.
      Release(script(), key);
      // A control still held gives its up edge in the first of these frames and is quiet in the
      // second. The reader records them too, but its list has already been compared.
      Frames(2);
      Object::Destroy(r.gameObject());
      // Destruction takes effect at the end of a frame, so this one removes the old reader before
      // the next case begins.
      Frames(1);
    }
  }
  // The default rig already knows "Jump", so nothing above may have warned of an unregistered
  // name.
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(InputTest, EachKeyKeepsItsOwnState) {
  script().HoldKey(KeyCode::R);
  script().PressKey(KeyCode::Q);
  Frames(1);
  // Read from the test itself, between frames: the edges of the last frame stay readable until the
  // next one.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
  EXPECT_FALSE(Input::GetKey(KeyCode::Z));
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::R));
  EXPECT_FALSE(Input::GetKey(KeyCode::Q));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));
}

TEST_F(InputTest, SmoothedAxisEasesToTheRawValueAndBack) {
  // Default sensitivity and gravity 3 per second: 0.05 a frame at 60 fps.
  std::vector<float> values;
  ControlReader& r = Reader([&values] {
    values.push_back(TouchInput::GetAxis("Horizontal"));
    return std::string();
  });
  script().SetAxis("Horizontal", 1);
  Frames(1);
  EXPECT_FLOAT_EQ(TouchInput::GetAxisRaw("Horizontal"), 1);
  EXPECT_FLOAT_EQ(values.back(), 0.05f);
  // 19 frames in all, so the value is near 0.95; the next one completes 20 * 0.05 = 1.
  Frames(18);
  EXPECT_LT(values.back(), 1);
  Frames(1);
  EXPECT_FLOAT_EQ(values.back(), 1);  // 20 frames: there, and held
  Frames(5);
  EXPECT_FLOAT_EQ(values.back(), 1);

  script().SetAxis("Horizontal", -1);  // the other way snaps through 0
  // One step from 0 gives -0.05. Without the snap the axis would first have to come down from 1
  // and would read 0.95 here.
  Frames(1);
  EXPECT_FLOAT_EQ(values.back(), -0.05f);
  Frames(19);
  EXPECT_FLOAT_EQ(values.back(), -1);

  script().SetAxis("Horizontal", 0);  // let go: gravity brings it back
  // The raw value is 0 at once, while the smoothed one moves by a step of gravity: -1 + 0.05 =
  // -0.95. The 19 frames after it cover the rest.
  Frames(1);
  EXPECT_FLOAT_EQ(TouchInput::GetAxisRaw("Horizontal"), 0);
  EXPECT_FLOAT_EQ(values.back(), -0.95f);
  Frames(19);
  EXPECT_FLOAT_EQ(values.back(), 0);
  (void)r;
}

TEST_F(InputTest, SmoothingFollowsRealTimeWhileTheGameIsPaused) {
  Time::setTimeScale(0.0001f);
  script().SetAxis("Vertical", 1);
  Frames(10);
  // Ten frames of 0.05 each. Had the step followed the scaled game time, it would be about
  // 0.00005.
  EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 0.5f);
}

TEST_F(InputTest, StickValuesAreClampedAndDeltasAreNot) {
  // The raw value is clamped to 1 for a stick, but a delta is an amount of movement and has no
  // upper bound, so 7.5 passes whole.
  script().SetAxis("Vertical", 3);
  script().SetAxis("Mouse X", 7.5f);
  script().SetAxis("Mouse ScrollWheel", -0.1f);
  Frames(1);
  EXPECT_FLOAT_EQ(TouchInput::GetAxisRaw("Vertical"), 1);
  EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 7.5f);  // a delta reads at once, unsmoothed
  EXPECT_FLOAT_EQ(TouchInput::GetAxisRaw("Mouse X"), 7.5f);
  EXPECT_LT(Input::GetAxis("Mouse ScrollWheel"), 0);
  script().SetAxis("Mouse X", 0);
  Frames(1);
  EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 0);  // no movement, no delta
}

TEST_F(InputTest, TimedAxisLastsExactlyItsSeconds) {
  int frames = 0;
  ControlReader& r = Reader([&frames] {
    // Adds 1 for each frame whose Update reads the value. The exact comparison works because a
    // delta is not smoothed and 2 has an exact float form.
    frames += TouchInput::GetAxis("Mouse Y") == 2.0f;
    return std::string();
  });
  Frames(7);  // from any moment, not only the start
  script().SetAxis("Mouse Y", 2, 0.5);
  engine().RunSeconds(0.5);  // as the script's `wait 0.5` does
  // Half a second at 60 frames a second is 30 frames. The frame run after this must add none,
  // which would catch an axis that lasts one frame too long.
  EXPECT_EQ(frames, 30);
  EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse Y"), 2);
  Frames(1);
  EXPECT_EQ(frames, 30);
  EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse Y"), 0);
  (void)r;
}

TEST_F(InputTest, UnregisteredNamesReadNothingAndWarnOncePerName) {
  script().Press("Zoom");  // the gameplay rig has not registered it yet
  Frames(1);
  EXPECT_FALSE(TouchInput::GetButtonDown("Zoom"));
  EXPECT_FALSE(TouchInput::GetButton("Zoom"));
  // The name ends in the digit 1, so it is unknown. It is read in two ways but warned of once,
  // just as the button above is.
  EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizonta1"), 0);
  EXPECT_FLOAT_EQ(TouchInput::GetAxisRaw("Horizonta1"), 0);
  EXPECT_EQ(Warnings(), (Lines{"Input button \"Zoom\" is not registered; it reads false.",
                               "Input axis \"Horizonta1\" is not registered; it reads 0."}));

  TouchInput::RegisterVirtualButton("Zoom");
  EXPECT_TRUE(TouchInput::ButtonExists("Zoom"));
  // Pressed again now that the name is registered; the check below needs a down edge in the coming
  // frame.
  script().Press("Zoom");
  Frames(1);
  EXPECT_TRUE(TouchInput::GetButtonDown("Zoom"));

  TouchInput::UnRegisterVirtualAxis("Horizontal");
  EXPECT_FALSE(TouchInput::AxisExists("Horizontal"));
  EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0);
  // The two warnings from before plus one for "Horizontal", which became an unknown name when it
  // was unregistered.
  EXPECT_EQ(Warnings().size(), 3u);
}

TEST_F(InputTest, RegisteringAgainChangesSettingsAndKeepsTheState) {
  TouchInput::RegisterVirtualButton("PressedForShoot");
  script().Hold("PressedForShoot");
  script().SetAxis("Horizontal", 1);
  Frames(1);
  TouchInput::RegisterVirtualButton("PressedForShoot");
  // At 60 units per second one frame moves the axis by 60 / 60 = 1. The raw value of 1 set earlier
  // has to survive the new registration, as nothing sets it again.
  TouchInput::RegisterVirtualAxis("Horizontal", AxisSettings{AxisKind::Smoothed, 60, 60, 0.001f, true});
  Frames(1);
  EXPECT_TRUE(TouchInput::GetButton("PressedForShoot"));
  // A registration that started the button afresh would lose the hold or report a second down
  // edge.
  EXPECT_FALSE(TouchInput::GetButtonDown("PressedForShoot"));
  EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 1);  // now a whole unit a frame
}

// A second source beside the script, as the desktop backend will be.
class SteadyMouse final : public InputSource {
 public:
  void Poll(InputSink& sink, const InputClock&) override {
    // Adds to the axis rather than setting it, so movement from other sources in the same frame is
    // kept.
    sink.AddAxis("Mouse X", 1);
    // Pressed in the first poll only and never released here, so any later hold or edge comes from
    // how the sources are combined.
    if (!fired) sink.ButtonDown("Fire1");
    fired = true;
  }
  bool fired = false;
};

TEST_F(InputTest, AnotherSourceAddsToTheScript) {
  // The rig takes ownership of the source. The scripted input is still polled beside it: 1 from
  // the mouse and 2 from the script make the 3 expected below.
  rig().SetSource(std::make_unique<SteadyMouse>());
  script().SetAxis("Mouse X", 2);
  script().Hold("Fire1");  // already down from the mouse: one press only
  Frames(1);
  EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 3);
  EXPECT_TRUE(TouchInput::GetButtonDown("Fire1"));
  Frames(1);
  EXPECT_TRUE(TouchInput::GetButton("Fire1"));
  EXPECT_FALSE(TouchInput::GetButtonDown("Fire1"));
}

TEST(KeyCodeTest, EveryKeyReadsBackFromItsName) {
  // Starts at 1 because value 0 is left out of the round trip; the name "None" is checked below to
  // give no key.
  for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(ParseKeyCode(KeyCodeName(key)), key) << KeyCodeName(key);
  }
  // Case is ignored, but the whole name must match: "Shift" alone does not find LeftShift, and an
  // empty name finds nothing.
  EXPECT_EQ(ParseKeyCode("leftshift"), KeyCode::LeftShift);
  EXPECT_EQ(ParseKeyCode("r"), KeyCode::R);
  EXPECT_EQ(ParseKeyCode("None"), std::nullopt);
  EXPECT_EQ(ParseKeyCode("Shift"), std::nullopt);
  EXPECT_EQ(ParseKeyCode(""), std::nullopt);
}

}  // namespace
}  // namespace hunt::test
