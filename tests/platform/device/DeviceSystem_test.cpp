// The simulated device: reachability changes now and on schedule, toasts and
// native calls as records, orientation and the screen's sides, and time in
// the background.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Device.hpp"
#include "platform/engine/core/Camera.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

using Lines = std::vector<std::string>;

// Runs a simulated phone inside the test engine and checks it from two sides: what game-facing
// calls read back, and what lands in the engine's transcript. Records flattens chosen transcript
// entries into short lines, so one comparison covers which events happened, on which frame, in
// what order and with what values. Two small behaviours note what game code would see during its
// own callbacks, which pins down whether a change arrives before or after them. Screen size is
// state shared by the device, the engine and the cameras.
class DeviceTest : public EngineTest {
 protected:
  // Touches the engine only, not phone(): the device is made on first use, and the screen size
  // test needs to act before that happens.
  DeviceTest() { engine(); }
  DeviceSystem& phone() { return engine().System<DeviceSystem>(); }

  // Records of these kinds as "kind@frame field=value ...", envelope left out.
  Lines Records(std::initializer_list<std::string_view> kinds) {
    Lines out;
    for (const Json& r : engine().transcript().records()) {
      const std::string kind = r["k"];
      if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
      std::string line = kind + "@" + std::to_string(r["f"].get<int>());
      for (const auto& [key, value] : r.items()) {
        // These envelope keys are skipped because times would make lines hard to predict; the kind
        // and the frame are already in the prefix.
        if (key == "f" || key == "t" || key == "rt" || key == "utc" || key == "k") continue;
        // Strings go in bare and other values as JSON, so an argument array reads
        // [3,"high",true,0.1]. Fields keep the record's own order, which the expected lines depend
        // on: a toast gives msg before duration.
        line += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
      }
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(DeviceTest, ReachabilityChangesAreRecordedOnlyWhenTheyChange) {
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Frames(1);
  Device::SetReachability(NetworkReachability::NotReachable);
  // Repeats the value just set, so it must add nothing: the expected list holds a single "none"
  // for frame 1.
  Device::SetReachability(NetworkReachability::NotReachable);
  Frames(1);
  Device::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Records({"network"}), (Lines{"network@1 value=none", "network@2 value=carrier"}));
}

// Reads the link in its Update, where game code reads it.
class LinkReader : public Behaviour {
 public:
  std::vector<NetworkReachability> seen;
  void Update() override { seen.push_back(Device::internetReachability()); }
};

TEST_F(DeviceTest, ScheduledChangesApplyAtTheStartOfTheFrameThatReachesThem) {
  DeviceSettings settings;
  // Listed latest first on purpose: the records must still come out by due time, 0.5 s before 1.0
  // s.
  settings.networkChanges = {{1.0, NetworkReachability::ReachableViaLocalAreaNetwork},
                             {0.5, NetworkReachability::ReachableViaCarrierDataNetwork}};
  phone().Configure(settings);
  Device::ScheduleReachability(0.5, NetworkReachability::NotReachable);  // a tie: after the carrier
  auto* reader = GameObject::Create("R")->AddComponent<LinkReader>();
  Frames(29);
  EXPECT_TRUE(Records({"network"}).empty());
  Frames(1);  // frame 30: 0.5 s of real time
  // The last value seen comes from frame 30's own Update, so both changes due at 0.5 s were
  // applied before it ran, and the later of the tie won.
  EXPECT_EQ(reader->seen.back(), NetworkReachability::NotReachable);
  engine().RunSeconds(0.5);
  EXPECT_EQ(Records({"network"}),
            (Lines{"network@30 value=carrier", "network@30 value=none", "network@60 value=wifi"}));
}

class FocusReader : public Behaviour {
 public:
  // Each entry pairs the focus event with the link at that moment, which shows whether the link
  // changed before or after the callback.
  Lines seen;
  int updates = 0;
  void Update() override { ++updates; }
  void OnApplicationFocus(bool focus) override {
    seen.push_back(std::string(focus ? "gained " : "lost ") +
                   NetworkReachabilityName(Device::internetReachability()).data());
  }
};

TEST_F(DeviceTest, BackgroundPassesWallClockTimeWithoutFrames) {
  auto* reader = GameObject::Create("F")->AddComponent<FocusReader>();
  // Due at 100 s of real time. The 60 frames use up 1 s and the background runs on to 3601 s, so
  // the change falls due while no frame runs.
  Device::ScheduleReachability(100, NetworkReachability::NotReachable);  // falls in the background
  Frames(60);
  const DateTime before = DateTime::UtcNow();
  const int updates = reader->updates;
  Device::Background(3600);
  EXPECT_EQ(reader->updates, updates);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR((DateTime::UtcNow() - before).TotalSeconds(), 3600, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 3601, 1e-6);
  // Real time gains the whole hour, but unscaled time stays at the 1 s that frames have covered,
  // so timers built on it do not jump on return.
  EXPECT_NEAR(Time::unscaledTime(), 1, 1e-5);
  // The phone tells the application about the link before it has focus back.
  EXPECT_EQ(reader->seen, (Lines{"lost wifi", "gained none"}));
  // All three carry frame 60, since the frame count stands still in the background; only their
  // order tells them apart.
  EXPECT_EQ(Records({"focus", "network"}),
            (Lines{"focus@60 value=false", "network@60 value=none", "focus@60 value=true"}));
  Device::SetFocus(false);
  EXPECT_FALSE(Application::isFocused());
}

TEST_F(DeviceTest, ToastsAndNativeCallsAreRecorded) {
  Device::ShowToast("Please Check Your Internet Connection Before Retrying.");
  Device::ShowToast("Saved", ToastDuration::Long);
  const AndroidJavaClass qc("QualityControl");
  qc.CallStatic("create");
  qc.CallStatic("start");
  // Nothing native answers here, so a typed call returns its type's empty value, 0 or an empty
  // string, and is recorded all the same.
  EXPECT_EQ(qc.CallStatic<int>("level", 3, "high", true, 0.1f), 0);
  EXPECT_EQ(qc.CallStatic<std::string>("name"), "");
  // A call without arguments has no args field at all, rather than an empty list.
  EXPECT_EQ(Records({"toast", "native"}),
            (Lines{"toast@0 msg=Please Check Your Internet Connection Before Retrying. duration=short",
                   "toast@0 msg=Saved duration=long", "native@0 class=QualityControl method=create",
                   "native@0 class=QualityControl method=start",
                   "native@0 class=QualityControl method=level args=[3,\"high\",true,0.1]",
                   "native@0 class=QualityControl method=name"}));
  EXPECT_EQ(Device::platform(), "android");
}

TEST_F(DeviceTest, OrientationTurnsTheScreenAndIsRecorded) {
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  struct Turn {
    ScreenOrientation to;
    int width, height;
  };
  // Each turn is checked for size as well as value: going between the two portrait ways keeps 720
  // x 1280, and only a change between portrait and landscape swaps the sides.
  for (const Turn& t :
       {Turn{ScreenOrientation::Portrait, 720, 1280}, Turn{ScreenOrientation::PortraitUpsideDown, 720, 1280},
        Turn{ScreenOrientation::PortraitUpsideDown, 720, 1280},  // no change, no record
        Turn{ScreenOrientation::LandscapeRight, 1280, 720}}) {
    Device::SetOrientation(t.to);
    EXPECT_EQ(Device::orientation(), t.to);
    EXPECT_EQ(Screen::width(), t.width);
    EXPECT_EQ(Screen::height(), t.height);
  }
  Screen::setOrientation(ScreenOrientation::LandscapeLeft);  // the game forcing it: the same record
  // Five orientation calls give four records, because the repeated PortraitUpsideDown changes
  // nothing.
  EXPECT_EQ(Records({"orientation"}),
            (Lines{"orientation@0 value=Portrait", "orientation@0 value=PortraitUpsideDown",
                   "orientation@0 value=LandscapeRight", "orientation@0 value=LandscapeLeft"}));

  DeviceSettings portrait;
  portrait.orientation = ScreenOrientation::Portrait;  // a landscape-sized panel held upright
  phone().Configure(portrait);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  // The size is taken as given, wide side first, although the panel was configured upright.
  Screen::SetResolution(1920, 1080);
  EXPECT_EQ(Screen::width(), 1920);
  Screen::SetResolution(0, 1080);  // refused
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  Screen::setSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

// The screen's size is the engine's: the device writes it, cameras read it,
// and a device made on first use keeps a size set before it.
TEST_F(DeviceTest, TheDeviceWritesTheEnginesScreenSizeThatCamerasRead) {
  Camera::SetScreenSize(800, 600);
  // Guards the premise: had anything made the device already, the size set above would not test
  // what a new device keeps.
  ASSERT_EQ(engine().FindSystem<DeviceSystem>(), nullptr);
  EXPECT_EQ(Device::platform(), "android");  // the device, made now
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);

  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  // Turning swaps the size in force, 800 x 600 to 600 x 800, and the camera follows without being
  // told.
  Device::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(engine().screen().width, 600);
  EXPECT_EQ(camera->pixelWidth(), 600);
  EXPECT_EQ(camera->pixelHeight(), 800);
  // Default settings replace both the custom size and the portrait turn, giving 1280 x 720 again.
  phone().Configure(DeviceSettings{});
  EXPECT_EQ(camera->pixelWidth(), 1280);
  EXPECT_EQ(camera->pixelHeight(), 720);
}

TEST(DeviceNamesTest, NamesReadBackAndOthersAreRefused) {
  for (auto r : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                 NetworkReachability::ReachableViaLocalAreaNetwork})
    EXPECT_EQ(ParseNetworkReachability(NetworkReachabilityName(r)), r);
  for (auto o : {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                 ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight})
    EXPECT_EQ(ParseScreenOrientation(ScreenOrientationName(o)), o);
  // Matching is exact, including case: "wifi" is the name the records use, so "Wifi" is refused
  // with nullopt instead of falling back to a default.
  EXPECT_EQ(ParseNetworkReachability("Wifi"), std::nullopt);
  EXPECT_EQ(ParseNetworkReachability("lan"), std::nullopt);
  EXPECT_EQ(ParseScreenOrientation("landscapeleft"), std::nullopt);
  EXPECT_EQ(ParseScreenOrientation("AutoRotation"), std::nullopt);
}

}  // namespace
}  // namespace hunt::test
