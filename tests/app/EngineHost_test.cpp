// Scripts over the real engine: launching, finding objects by path, settings
// and game state, focus and background, scene loads, quit, the settings store
// choices, and every verb through its engine feature.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/EngineHost.hpp"
#include "app/script/Parser.hpp"
#include "app/script/ScriptRunner.hpp"
#include "platform/engine/core/Camera.hpp"
#include "platform/engine/store/PlayerPrefs.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/input/Input.hpp"
#include "platform/kits/ViewController.hpp"
#include "platform/outside/mediation/Mediation.hpp"
#include "platform/sim/OutsideWorld.hpp"
#include "tests/app/TestWorld.hpp"

namespace hunt::app::test {
namespace {

using ::testing::HasSubstr;

// Gives each test a host built on the test scenes and a way to run a script over it. The host
// stays in place after Run, so a test can look at objects, settings and records once the script
// has ended.
class EngineHostTest : public ::testing::Test {
 protected:
  // The scenes get the address of the fixture's constants, and the game state is built from the
  // same object, so state commands in a script and the scenes work on the same values.
  EngineHostOptions Options(EngineHostOptions::Store store = EngineHostOptions::Store::Memory) {
    EngineHostOptions o;
    o.scenes = TestScenes(&constants);
    o.gameState = TestGameState(constants);
    o.store = store;
    return o;
  }
  // Each call replaces the host, so object pointers taken from an earlier run must not be used
  // after it. The new host is built before the old one is destroyed, because the assignment
  // follows make_unique.
  RunOutcome Run(std::string_view text, EngineHostOptions options) {
    host = std::make_unique<EngineHost>(std::move(options));
    return RunScript(ParseScript(text, "t.hunt", "."), *host);
  }
  RunOutcome Run(std::string_view text) { return Run(text, Options()); }
  static std::string Explain(const RunOutcome& o) {
    std::string s = "line " + std::to_string(o.line) + ": " + o.reason;
    for (const std::string& d : o.details) s += "\n  " + d;
    return s;
  }

  TestConstants constants;
  std::unique_ptr<EngineHost> host;
};

// Two objects are called Button, so the table pins which one a short path picks. The search goes
// depth first and does not skip inactive objects, so the bare name gives the one under Panel;
// Menu/Button reaches the active one.
TEST_F(EngineHostTest, FindsObjectsByNameOrPathAmongInactiveOnesToo) {
  ASSERT_TRUE(Run("start\n").passed);
  struct Case {
    const char* path;
    const char* parent;  // the found object's parent, "" for a root, null when none is found
  };
  for (const Case& c : {
           Case{"Button", "Panel"},  // inactive, and first depth first
           Case{"Panel/Button", "Panel"},
           Case{"Menu/Button", "Menu"},
           Case{"Canvas/Panel/Button", "Panel"},
           Case{"/Canvas/Panel/Button", "Panel"},
           Case{"/Panel/Button", nullptr},  // a leading / anchors at a root
           Case{"Canvas/Button", nullptr},
           Case{"levels[3]", ""},
           Case{"Shared", "Services"},  // in the persistent scene now
           Case{"Nothing", nullptr},
           Case{"", nullptr},
       }) {
    GameObject* o = host->Find(c.path);
    if (!c.parent) {
      EXPECT_EQ(o, nullptr) << c.path;
      continue;
    }
    ASSERT_NE(o, nullptr) << c.path;
    EXPECT_EQ(o->parent() ? o->parent()->name() : "", c.parent) << c.path;
  }
  EXPECT_FALSE(host->IsActiveInHierarchy("Button").value());
  EXPECT_TRUE(host->IsActiveInHierarchy("Menu/Button").value());
  EXPECT_THAT(host->IsActiveInHierarchy("Nothing").error(), HasSubstr("no object 'Nothing'"));
}

// Both the Menu scene and the persistent scene hold an object called Shared. The script first
// shows that Services/Shared outlived the load and that levels[3] did not, so the short name has
// two candidates when Find is called.
TEST_F(EngineHostTest, ObjectsOfALoadedSceneComeBeforeThePersistentScene) {
  ASSERT_TRUE(Run("start\nload-scene Menu\nexpect scene Menu\nexpect exists Services/Shared\n"
                  "expect missing levels[3]\n")
                  .passed);
  GameObject* shared = host->Find("Shared");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->parent(), nullptr);  // the Menu scene's root, not Services/Shared
}

TEST_F(EngineHostTest, ScriptsDriveTheEngine) {
  // The lines build on each other. Boots is 4 before the start and the boot adds one. Two seconds
  // at 60 frames each, counted after frame 1, give f=121. The focus loss and the background spell
  // raise Pauses to 2 and leave two focus records each, four in all. The 600 seconds away count as
  // real time, so the return is stamped 6xx. The menu choice is taken within one frame and reset
  // to 0.
  const RunOutcome o =
      Run("pref int Boots 4\n"
          "start\n"
          "expect scene 0\n"
          "expect record scene call=loaded index=0 name=Boot mode=single\n"
          "expect pref Boots 5\n"
          "expect log ~ \"^dice [1-6] [1-6] \"\n"
          "expect active Menu/Button\n"
          "expect inactive Panel/Button\n"
          "wait-until log \"ready after 2 s\" within 3\n"
          "expect record log level=info msg=\"ready after 2 s\" f=121\n"
          "mark\n"
          "focus lost\n"
          "expect pref Pauses 1\n"
          "expect record focus value=false\n"
          "focus gained\n"
          "background 600\n"
          "expect pref Pauses 2\n"
          "expect count 4 record focus\n"
          "expect record focus value=true rt~^6[0-9][0-9]\\.\n"
          "set constant.menuChoice 3\n"
          "wait-frames 1\n"
          "expect pref Choice 3\n"
          "expect log \"chose 3\"\n"
          "expect state constant.isGameStart true\n"
          "expect state constant.menuChoice 0\n"
          "expect timescale 1\n"
          "load-scene 1\n"
          "expect scene Menu\n"
          "expect record scene call=load index=1\n"
          "expect record scene call=unload index=0\n"
          "expect exists Title\n"
          "expect no record quit\n");
  EXPECT_TRUE(o.passed) << Explain(o);
}

TEST_F(EngineHostTest, ChecksFailAgainstTheEngineForTheirReasons) {
  struct Case {
    const char* script;
    const char* found;
  };
  for (const Case& c : {
           Case{"start\nexpect scene Menu", "found: active scene 0 \"Boot\""},
           Case{"start\nexpect pref Boots 2", "found: Boots 1 (int)"},
           Case{"start\nexpect pref Boots absent", "found: Boots 1 (int)"},
           Case{"start\nexpect active Panel", "found: inactive"},
           Case{"start\nexpect state constant.isGameStart true", "found: constant.isGameStart false"},
           Case{"start\nwait-until log \"ready after 2 s\" within 1", "found: 1 log lines, none matching"},
       }) {
    const RunOutcome o = Run(c.script);
    EXPECT_FALSE(o.passed) << c.script;
    EXPECT_EQ(o.line, 2) << c.script;
    EXPECT_THAT(o.details, ::testing::Contains(c.found)) << Explain(o);
  }
}

// A number is taken as a build index and a word as a scene name, and the refusal is worded
// accordingly. A plain start asks for index 0, which an empty registry cannot supply.
TEST_F(EngineHostTest, StartSceneLoadsOnlyThatSceneAndBadScenesAreRefused) {
  EXPECT_TRUE(Run("start scene Menu\nexpect scene 1\nexpect missing Canvas\n").passed);
  EXPECT_EQ(Run("start scene 7\n").reason, "start scene 7: no scene with build index 7 in the build");
  EXPECT_EQ(Run("start\nload-scene Credits\n").reason,
            "load-scene Credits: no scene named 'Credits' in the build");
  EngineHostOptions empty = Options();
  empty.scenes = std::make_shared<SceneRegistry>();
  EXPECT_EQ(Run("start\n", empty).reason, "start: no scene with build index 0 in the build");
}

TEST_F(EngineHostTest, AQuitIsSeenAndNoMoreFramesRun) {
  const RunOutcome o = Run("start scene Quit\nwait-until quit\nexpect record quit\nwait 5\nexpect quit\n");
  EXPECT_TRUE(o.passed) << Explain(o);
  // The scene quits after about one second, and the later wait of five adds no game time because
  // no frames run. The margin of 0.02 is a little over one frame at 60 a second.
  EXPECT_NEAR(host->Times().gameTime, 1, 0.02);
  const RunOutcome unchecked = Run("start scene Quit\nwait 2\n");
  // A script that does not ask about the quit fails at the command the quit interrupts.
  EXPECT_EQ(unchecked.line, 2);
  EXPECT_EQ(unchecked.reason, "application quit");
}

// A scene with one thing per verb: a button and a text, a reader of the
// controls, a camera and a target, and a full-screen ad put on screen.
class ControlsReader : public Behaviour {
 public:
  void Update() override {
    // Counts presses, not frames: a button held over several frames goes down once. The key below
    // is counted in every frame it is held.
    if (TouchInput::GetButtonDown("Fire"))
      PlayerPrefs::SetInt("FireDowns", PlayerPrefs::GetInt("FireDowns") + 1);
    if (Input::GetKey(KeyCode::Space))
      PlayerPrefs::SetInt("SpaceFrames", PlayerPrefs::GetInt("SpaceFrames") + 1);
    PlayerPrefs::SetInt("Right", TouchInput::GetAxisRaw("Horizontal") > 0.5f ? 1 : 0);
  }
};

// Shows the mediation interstitial once it is ready.
class AdShower : public Behaviour {
 public:
  bool shown = false;
  void Start() override {
    Mediation& ads = Engine::current().System<OutsideWorld>().mediation();
    ads.InitializeSdk();
    ads.LoadInterstitial("unit-interstitial");
  }
  void Update() override {
    Mediation& ads = Engine::current().System<OutsideWorld>().mediation();
    // Loading takes time, so readiness is polled each frame; shown then keeps the ad from being
    // put up a second time.
    if (!shown && ads.IsInterstitialReady("unit-interstitial")) {
      shown = true;
      ads.ShowInterstitial("unit-interstitial");
    }
  }
};

// The builder function runs when the scene loads, so each run gets new objects. Some serve the
// refusals: Locked has a button that is not interactable, and Deer has no button, text or image.
std::shared_ptr<SceneRegistry> VerbScenes() {
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add("Verbs", [](Scene) {
    GameObject* play = GameObject::Create("Play");
    play->AddComponent<Text>()->setText("Play");
    play->AddComponent<Button>()->onClick.AddListener([] { PlayerPrefs::SetInt("Clicked", 1); });
    GameObject::Create("Locked")->AddComponent<Button>()->setInteractable(false);
    TouchInput::RegisterVirtualButton("Fire");
    GameObject::Create("Reader")->AddComponent<ControlsReader>();
    GameObject* eye = GameObject::Create("Eye");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject::Create("Deer")->transform().setPosition({10, 0, 0});
    GameObject::Create("Ads")->AddComponent<AdShower>();
    GameObject::Create("Timer")->AddComponent<Text>()->setColor(Color(1, 0, 0, 0.5f));
  });
  return scenes;
}

TEST_F(EngineHostTest, EveryVerbActsThroughItsEngineFeature) {
  EngineHostOptions options = Options();
  options.scenes = VerbScenes();
  // One press must leave FireDowns at 1 over all the frames that follow. Space is held for exactly
  // five frames, and the two after its release add none. Colour is checked with three numbers,
  // which leave alpha out, and with four, which include the 0.5.
  const RunOutcome o = Run(R"(start
expect text Play "Play"
click Play
wait-frames 1
expect pref Clicked 1
press Fire
hold key Space
wait-frames 5
release key Space
wait-frames 2
expect pref FireDowns 1
expect pref SpaceFrames 5
axis Horizontal 1 for 0.5
wait-frames 2
expect pref Right 1
wait 1
expect pref Right 0
aim Deer
network none
expect record network value=none
orientation Portrait
expect record orientation value=Portrait
expect record input call=click path=Play
expect color Timer 1 0 0
expect color Timer 1 0 0 0.5
)",
                           options);
  EXPECT_TRUE(o.passed) << Explain(o);
  // Eye is at the origin and Deer at (10, 0, 0), so a true aim gives the direction (1, 0, 0).
  const Vector3 forward = host->Find("Eye")->transform().forward();
  EXPECT_NEAR(forward.x, 1, 1e-5);

  // Refusals say why.
  EXPECT_THAT(Run("start\nclick Locked\n", options).reason, HasSubstr("is not interactable"));
  EXPECT_THAT(Run("start\nclick Deer\n", options).reason, HasSubstr("has no button"));
  // Cutting the network straight after the start keeps the scene's own interstitial off the
  // screen, so ad watch has nothing to act on even after 30 seconds.
  EXPECT_THAT(Run("start\nnetwork none\nwait 30\nad watch\n", options).reason,
              HasSubstr("no full-screen ad is on screen"));
  EXPECT_EQ(Run("start\nexpect color Timer 1 0 0 1\n", options).details[1], "found: 1 0 0 0.5");
  EXPECT_EQ(Run("start\nexpect color Deer 1 1 1\n", options).reason,
            "expect color Deer 1 1 1: 'Deer' has no text or image");
  EXPECT_EQ(Run("start\nbanner click mrec\n", options).reason,
            "banner click mrec: no medium rectangle is on screen");
  EXPECT_EQ(Run("start\ncall hideBanner\n", options).reason,
            "call hideBanner: no facade in the loaded scenes");
}

// The eye is 1.6 above the rig and the target lies (10, 10, 10) away from it, so the aim needs a
// turn of 45 degrees and an upward tilt of about 35.
TEST_F(EngineHostTest, AimTurnsARigsViewThroughItsViewControllerSoTheAimHolds) {
  EngineHostOptions options = Options();
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add("Rig", [](Scene) {
    GameObject* rig = GameObject::Create("rig");
    GameObject* head = GameObject::Create("Head", &rig->transform());
    head->transform().setLocalPosition({0, 1.6f, 0});
    GameObject* eye = GameObject::Create("Eye", &head->transform());
    eye->setTag("MainCamera");
    auto* view = rig->AddComponent<ViewController>();
    view->head = &head->transform();
    view->viewCamera = eye->AddComponent<Camera>();
    GameObject::Create("Target")->transform().setPosition({10, 11.6f, 10});
  });
  options.scenes = scenes;
  // The thirty frames let the view controller update after the aim. A turn given to the camera
  // alone, and then overridden by the controller, would show up as an angle below.
  const RunOutcome o = Run("start\naim Target\nwait-frames 30\n", options);
  ASSERT_TRUE(o.passed) << Explain(o);
  const Transform& eye = host->Find("Eye")->transform();
  const Vector3 to = host->Find("Target")->transform().position() - eye.position();
  EXPECT_LT(Vector3::Angle(eye.forward(), to), 0.01f);
}

TEST_F(EngineHostTest, AdCommandsActOnTheFullScreenAdOnScreen) {
  EngineHostOptions options = Options();
  options.scenes = VerbScenes();
  // Opening the ad takes the focus and closing it gives it back, which makes the two focus
  // records. An interstitial earns no reward, so none may be recorded.
  const RunOutcome closed = Run(R"(start
wait-until record ad provider=mediation event=opened within 10
ad close
wait-until record ad event=closed within 2
expect no record ad event=reward
expect count 2 record focus
)",
                                options);
  EXPECT_TRUE(closed.passed) << Explain(closed);
  const RunOutcome watched = Run(R"(start
wait-until record ad event=opened within 10
ad click
ad watch
wait-until record ad event=closed within 2
expect record ad event=clicked
expect record ad call=control
)",
                                 options);
  EXPECT_TRUE(watched.passed) << Explain(watched);
}

TEST_F(EngineHostTest, TheProfileStartsTheWallClockAndSeedAndFpsReachTheEngine) {
  EngineHostOptions options = Options();
  options.profile = Profile::Parse(R"({"device":{"start_utc":"2030-05-01T12:00:00Z"}})");
  ASSERT_TRUE(Run("seed 9\nfps 30\nstart\nwait 1\n", std::move(options)).passed);
  EXPECT_EQ(host->engine().options().seed, 9u);
  // At 30 frames a second the start is frame 1 and the one-second wait adds 30.
  EXPECT_EQ(host->Times().frame, 31u);
  EXPECT_EQ(host->Records().front()["utc"], "2030-05-01T12:00:00.000Z");
}

TEST_F(EngineHostTest, SettingsLiveInANewTemporaryFolderOrInTheGivenOne) {
  // A temporary folder per host, gone with it.
  ASSERT_TRUE(Run("start\n", Options(EngineHostOptions::Store::TempFolder)).passed);
  const std::filesystem::path file = host->engine().store().filePath();
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(std::filesystem::exists(file));
  ASSERT_TRUE(Run("start\nexpect pref Boots 1\n", Options(EngineHostOptions::Store::TempFolder)).passed);
  host.reset();
  // The path is that of the first host, which the second run replaced. The folder itself must be
  // gone, not just the settings file.
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

  // A named folder keeps them from run to run.
  TempFolder folder = TempFolder::Make("hunt-host-test-");
  EngineHostOptions named = Options(EngineHostOptions::Store::Folder);
  named.folder = folder.path();
  ASSERT_TRUE(Run("start\n", named).passed);
  // Boots reaches 2 because this host reads the 1 that the earlier one left in the same folder.
  const RunOutcome second = Run("start\nexpect pref Boots 2\n", named);
  EXPECT_TRUE(second.passed) << Explain(second);
}

TEST_F(EngineHostTest, PrefsReadBackWithTheirTypes) {
  // Values set by pref lines before the start leave no prefs record, while the scene's own write
  // of Boots does.
  ASSERT_TRUE(Run("pref int I -3\npref float F 0.25\npref string S \"two words\"\npref string E \"\"\nstart\n"
                  "expect pref I -3\nexpect pref F 0.25\nexpect pref S \"two words\"\nexpect pref E \"\"\n"
                  "expect no record prefs key=I\nexpect record prefs call=set key=Boots\n")
                  .passed);
  EXPECT_EQ(std::get<int32_t>(host->ReadPref("I")), -3);
  // The value 0.25 is exact in binary, so plain equality holds. std::get throws when another type
  // is held, so these lines check the type as well as the value.
  EXPECT_EQ(std::get<float>(host->ReadPref("F")), 0.25f);
  EXPECT_EQ(std::get<std::string>(host->ReadPref("E")), "");
  // A missing setting comes back as the empty alternative, distinct from the empty string stored
  // under E.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(host->ReadPref("Missing")));
}

}  // namespace
}  // namespace hunt::app::test
