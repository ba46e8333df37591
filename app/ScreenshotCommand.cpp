/*
 * Runs a script inside this process until a given moment and writes that frame as a PNG.
 * TakeScreenshot loads the script, makes the GL context and the renderer, then hands RunToMoment a
 * callback that draws and captures while the engine is still alive. RunToMoment hooks it to the
 * end of a frame, and steps the application on by itself if the script finishes too early. Errors
 * travel as text, with an empty string for success.
 */
#include "app/ScreenshotCommand.hpp"

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "app/EngineHost.hpp"
#include "app/Limits.hpp"
#include "app/ScreenAds.hpp"
#include "app/script/Parser.hpp"
#include "app/script/ScriptRunner.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/text/TextParse.hpp"
#include "platform/render/GlesRenderer.hpp"
#include "platform/render/HeadlessContext.hpp"

namespace hunt::app {

// The limits are typed by hand and have to match kMaxSeconds, the bounds in ParseSize and the
// defaults in ShotOptions.
const std::string_view kScreenshotUsage =
    "usage: hunt screenshot SCRIPT --at SECONDS --out FILE.png [--size WxH]\n"
    "  renders the frame of the script's moment headless\n"
    "  --at SECONDS   the run's real time of the frame, 0 to 86400\n"
    "  --out FILE     the PNG to write (RGB)\n"
    "  --size WxH     the frame's size in pixels, 16 to 8192 each (default 1280x720)\n";

namespace {

// An `at` of -1 means "not given", which works because the parser accepts no negative time.
struct ShotOptions {
  std::string script;
  double at = -1;
  std::string out;
  int width = 1280, height = 720;
};

// Splits at the first 'x': "1280x720" gives 1280 and 720. The numbers are checked as 64-bit values
// before they are narrowed, so a huge one is refused and cannot wrap into range. On failure width
// and height keep their old values.
bool ParseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int64_t w = 0, h = 0;
  if (!TryParseInt64(text.substr(0, x), w) || !TryParseInt64(text.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::optional<ShotOptions> ParseShotOptions(std::span<const std::string_view> args, std::ostream& err) {
  ShotOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) {
        err << "hunt screenshot: " << a << " needs a value\n";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--at") {
      const auto v = value();
      if (!v) return std::nullopt;
      // Negated so that NaN is refused too; 0 is allowed and asks for the first frame.
      if (!TryParseDouble(*v, o.at) || !(o.at >= 0 && o.at <= limits::kMaxSeconds)) {
        err << "hunt screenshot: --at: '" << *v << "' is not a number from 0 to "
            << ToString(limits::kMaxSeconds) << "\n";
        return std::nullopt;
      }
    } else if (a == "--out") {
      const auto v = value();
      if (!v) return std::nullopt;
      o.out = std::string(*v);
    } else if (a == "--size") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (!ParseSize(*v, o.width, o.height)) {
        err << "hunt screenshot: --size: '" << *v << "' is not WxH with each from 16 to 8192\n";
        return std::nullopt;
      }
    } else if (!a.empty() && a.front() == '-') {
      err << "hunt screenshot: unknown option '" << a << "'\n" << kScreenshotUsage;
      return std::nullopt;
    } else if (o.script.empty()) {
      o.script = std::string(a);
    } else {
      err << "hunt screenshot: one script only ('" << a << "' is a second)\n";
      return std::nullopt;
    }
  }
  if (o.script.empty() || o.at < 0 || o.out.empty()) {
    err << "hunt screenshot: SCRIPT, --at and --out are needed\n" << kScreenshotUsage;
    return std::nullopt;
  }
  return o;
}

}  // namespace

// Stops at the first error, unlike `hunt run`: without an error list, parsing and LoadProfiles
// throw, and the message goes to `error`.
std::optional<Script> LoadMomentScript(const std::string& path, const RunWorld& world, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    error = "cannot read script '" + path + "'";
    return std::nullopt;
  }
  const GameState names = world.gameState ? world.gameState() : GameState{};
  ParseOptions parse;
  parse.isStateField = [&names](std::string_view field) { return names.Has(field); };
  try {
    Script script = ParseScript(text.str(), path, std::filesystem::path(path).parent_path(), parse);
    LoadProfiles(script);
    return script;
  } catch (const ScriptError& e) {
    error = e.what();
    return std::nullopt;
  }
}

// Returns an empty string once the frame was shot, else the reason it was not. The memory store
// keeps the settings off the disk.
std::string RunToMoment(const Script& script, double at, const RunWorld& world,
                        const std::function<void(Engine&)>& shoot) {
  EngineHostOptions options;
  if (world.scenes) options.scenes = world.scenes();
  if (world.gameState) options.gameState = world.gameState();
  options.store = EngineHostOptions::Store::Memory;
  bool taken = false;
  options.afterFrame = [&](Engine& engine) {
    // The small allowance absorbs rounding in the summed frame times: for a moment of 1 s, a frame
    // at 0.9999999999 counts as reached instead of the shot slipping to the next one.
    if (engine.time().unscaledTime + 1e-9 < at) return true;
    shoot(engine);
    taken = true;
    return false;
  };
  EngineHost host(std::move(options));
  const RunOutcome outcome = RunScript(script, host);
  // Only a failure before the moment matters; once the shot is taken, the script's outcome is
  // ignored.
  if (!taken && !outcome.passed)
    return script.file + ":" + std::to_string(outcome.line) + ": " + outcome.reason + " (before the moment)";
  // The script ended first: the application runs on until the moment.
  if (!taken && host.Times().frame == 0) {
    // With no frame run yet the script never got the application going, so it is started here
    // before the loop steps it.
    if (const Status started = host.Start(); !started.ok())
      return script.file + ": the application cannot start: " + started.error();
  }
  while (!taken && !host.HasQuit()) host.Step();
  if (!taken)
    return script.file + ": the application quit at " + ToString(host.engine().time().unscaledTime) +
           " s, before the moment";
  return {};
}

int TakeScreenshot(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                   const RunWorld& world) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kScreenshotUsage;
    return 0;
  }
  const std::optional<ShotOptions> o = ParseShotOptions(args, err);
  if (!o) return 2;
  std::string error;
  const std::optional<Script> script = LoadMomentScript(o->script, world, error);
  if (!script) {
    err << "hunt screenshot: " << error << "\n";
    return 2;
  }
  // Made before the script runs, so a machine without GL fails at once. The context is declared
  // ahead of the renderer and is therefore destroyed after it.
  const auto context = HeadlessContext::Make(o->width, o->height, error);
  if (!context) {
    err << "hunt screenshot: no headless GL ES context: " << error << "\n";
    return 1;
  }
  const auto renderer = GlesRenderer::Make({}, error);
  if (!renderer) {
    err << "hunt screenshot: the renderer cannot start: " << error << "\n";
    return 1;
  }
  Frame frame;
  frame.width = o->width;
  frame.height = o->height;
  std::string written;
  double seconds = 0;
  error = RunToMoment(*script, o->at, world, [&](Engine& engine) {
    ScreenAdsOf(engine, frame.ads);
    renderer->Draw(engine, frame);
    // Captured right after the draw, within the callback, because the engine is gone when
    // RunToMoment returns. A failed write is kept as text and reported below.
    written = context->Capture().WritePng(o->out);
    seconds = engine.time().unscaledTime;
  });
  if (!error.empty()) {
    err << "hunt screenshot: " << error << ": nothing written\n";
    return 1;
  }
  if (!written.empty()) {
    err << "hunt screenshot: " << written << "\n";
    return 1;
  }
  // Prints the frame's actual time, which can lie past --at: at 60 fps, asking for 0.51 gives the
  // frame near 0.517.
  out << "hunt screenshot: " << o->out << " (" << o->width << "x" << o->height << ", " << ToString(seconds)
      << " s, " << renderer->name() << ")\n";
  return 0;
}

}  // namespace hunt::app
