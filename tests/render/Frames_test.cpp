// Image tests: scripted moments rendered headless through GL ES and compared
// with the reference frames committed beside them. A pixel differs when one
// of its channels is off by more than 12 of 255; a frame fails when more
// than a handful differ, and leaves its frame and a diff image (differing
// pixels red on grey) in image-diffs/ of the test's working folder.
//
// The references are made on one driver, recorded in references/renderer.txt:
// on another the comparison is skipped with both names, since a different
// rasteriser is not a fault. HUNT_UPDATE_IMAGES=1 remakes them (and the
// record) from this build.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "app/RunCommand.hpp"
#include "app/ScreenAds.hpp"
#include "app/ScreenshotCommand.hpp"
#include "app/ScriptProcess.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/render/RenderSettings.hpp"
#include "platform/render/GlesRenderer.hpp"
#include "platform/render/HeadlessContext.hpp"

namespace hunt {
namespace {

namespace fs = std::filesystem;

constexpr int kTolerance = 12;  // of 255, per channel
constexpr int kHandful = 10;    // differing pixels a frame may have

struct ImageCase {
  const char* name;    // the reference is references/<name>.png
  const char* script;  // beside this file
  double at;           // the moment, seconds of the run
  int width, height;
};

void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

// Small frames, each showing what it checks over hundreds of pixels.
const ImageCase kCases[] = {
    {"scope_deer", "scope_deer.hunt", 10.7, 320, 180},
    {"level_complete", "level_complete.hunt", 14.2, 480, 270},
    {"test_ad", "test_ad.hunt", 5, 320, 180},
};

fs::path Here() {
  const char* source = std::getenv("HUNT_SOURCE_DIR");
  return fs::path(source ? source : ".") / "tests" / "render";
}

fs::path References() { return Here() / "references"; }

bool Updating() {
  const char* update = std::getenv("HUNT_UPDATE_IMAGES");
  return update && std::string(update) == "1";
}

std::string RecordedRenderer() {
  std::ifstream in(References() / "renderer.txt");
  std::string line;
  std::getline(in, line);
  return line;
}

// A change to what the game shows, made at the moment before it is drawn.
using Plant = std::function<void(Engine&)>;

struct Shot {
  RgbImage image;
  std::string renderer;
  std::string error;  // why there is no image
};

// In a child process of its own: the game's state is process-wide, and a
// moment must start from a fresh one as `hunt screenshot` does.
Shot Render(const ImageCase& c, RenderOptions options = {}, const Plant& plant = {}) {
  Shot shot;
  const auto work = [&](app::Channel& channel) {
    std::string error;
    const app::RunWorld world = app::BuildWorld();
    const std::optional<app::Script> script =
        app::LoadMomentScript((Here() / c.script).string(), world, error);
    const auto context = script ? HeadlessContext::Make(c.width, c.height, error) : nullptr;
    const auto renderer = context ? GlesRenderer::Make(std::move(options), error) : nullptr;
    if (!renderer) return channel.Send('e', error);
    channel.Send('n', renderer->name());
    Frame frame;
    frame.width = c.width;
    frame.height = c.height;
    RgbImage image;
    error = app::RunToMoment(*script, c.at, world, [&](Engine& engine) {
      if (plant) plant(engine);
      app::ScreenAdsOf(engine, frame.ads);
      renderer->Draw(engine, frame);
      image = context->Capture();
    });
    if (!error.empty()) return channel.Send('e', error);
    channel.Send(
        'i', std::string_view(reinterpret_cast<const char*>(image.pixels().data()), image.pixels().size()));
  };
  const app::ChildEnd end = app::RunInChild(work, [&](char type, std::string_view payload) {
    if (type == 'e') shot.error = payload;
    if (type == 'n') shot.renderer = payload;
    if (type == 'i') {
      shot.image = RgbImage(c.width, c.height);
      if (payload.size() == shot.image.pixels().size())
        std::copy(payload.begin(), payload.end(), shot.image.pixels().begin());
    }
  });
  if (shot.error.empty() && shot.image.empty())
    shot.error = "the rendering process ended without a frame (" +
                 (end.exited ? "exit " + std::to_string(end.exitStatus) : app::SignalName(end.signal)) + ")";
  return shot;
}

// What is wrong with a frame against its reference: "" when nothing.
std::string Verdict(const RgbImage& frame, const RgbImage& reference, int& differing) {
  differing = 0;
  if (frame.IsBlank()) return "the frame is blank";
  const ImageDiff diff = frame.Diff(reference, kTolerance);
  differing = diff.differing;
  if (diff.differing <= kHandful) return {};
  std::ostringstream out;
  out << diff.differing << " pixels differ (more than " << kHandful << ")";
  return out.str();
}

// The frame and its diff, where a person can look at them.
std::string Keep(const std::string& name, const RgbImage& frame, const RgbImage& reference) {
  fs::create_directories("image-diffs");
  const fs::path actual = fs::absolute("image-diffs") / (name + ".png");
  const fs::path diff = fs::absolute("image-diffs") / (name + ".diff.png");
  const std::string a = frame.WritePng(actual.string());
  const std::string d = frame.Diff(reference, kTolerance).image.WritePng(diff.string());
  return a.empty() && d.empty() ? "frame " + actual.string() + ", diff " + diff.string() : a + d;
}

RgbImage Reference(const ImageCase& c) {
  std::string error;
  RgbImage image = RgbImage::ReadPng((References() / (std::string(c.name) + ".png")).string(), error);
  EXPECT_TRUE(error.empty()) << c.name << ": " << error;
  return image;
}

// The comparisons only mean something on the driver that made the
// references: on another, why they are skipped ("" on the same one).
std::string OtherDriver(const Shot& shot) {
  if (Updating()) return {};
  const std::string recorded = RecordedRenderer();
  if (shot.renderer == recorded) return {};
  return "the references were made on \"" + recorded + "\"; this is \"" + shot.renderer +
         "\": another driver is not compared (HUNT_UPDATE_IMAGES=1 remakes them on it)";
}

class ImageTest : public testing::TestWithParam<ImageCase> {};

TEST_P(ImageTest, FrameMatchesItsReference) {
  const ImageCase& c = GetParam();
  const Shot shot = Render(c);
  ASSERT_TRUE(shot.error.empty()) << shot.error;
  if (const std::string other = OtherDriver(shot); !other.empty()) GTEST_SKIP() << other;
  if (Updating()) {
    ASSERT_FALSE(shot.image.IsBlank()) << c.name << ": a blank frame is no reference";
    ASSERT_EQ(shot.image.WritePng((References() / (std::string(c.name) + ".png")).string()), "");
    std::ofstream(References() / "renderer.txt") << shot.renderer << "\n";
    return;
  }
  const RgbImage reference = Reference(c);
  int differing = 0;
  const std::string wrong = Verdict(shot.image, reference, differing);
  if (!wrong.empty()) ADD_FAILURE() << c.name << ": " << wrong << "; " << Keep(c.name, shot.image, reference);
}

INSTANTIATE_TEST_SUITE_P(Moments, ImageTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ImageCase>& param) {
                           return std::string(param.param.name);
                         });

// Faults planted in what is drawn must show as failures, or the references
// would pass anything.
struct PlantedFault {
  const char* name;
  const ImageCase* shot;
  std::function<RenderOptions()> options;
  Plant plant;
};

RenderOptions HeadlessDeer() {
  RenderOptions options;
  AnimalShape deer = AnimalModels::Deer();
  deer.head = Vector3::zero();  // takes the muzzle, ears and antlers with it
  options.models.Set("Deer", deer);
  return options;
}

void RedderFog(Engine& engine) {
  auto& settings = engine.System<RenderSettingsSystem>();
  settings.fogColor = {settings.fogColor.r + 0.25f, settings.fogColor.g - 0.15f, settings.fogColor.b - 0.15f,
                       1};
}

TEST(ImageFaults, PlantedFaultsAreCaught) {
  const PlantedFault faults[] = {
      {"the deer's head missing", &kCases[0], HeadlessDeer, {}},
      {"the deer's head missing in the result's side view", &kCases[1], HeadlessDeer, {}},
      {"the fog colour changed", &kCases[0], [] { return RenderOptions{}; }, RedderFog},
  };
  for (const PlantedFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    const Shot shot = Render(*fault.shot, fault.options(), fault.plant);
    ASSERT_TRUE(shot.error.empty()) << shot.error;
    if (const std::string other = OtherDriver(shot); !other.empty()) GTEST_SKIP() << other;
    if (Updating()) GTEST_SKIP() << "the references are being remade";
    int differing = 0;
    EXPECT_NE(Verdict(shot.image, Reference(*fault.shot), differing), "")
        << "only " << differing << " pixels differ";
  }
}

TEST(ImageFaults, BlankFrameFailsEvenAgainstABlankReference) {
  const RgbImage blank(64, 36);
  int differing = 0;
  EXPECT_EQ(Verdict(blank, blank, differing), "the frame is blank");
}

}  // namespace
}  // namespace hunt
