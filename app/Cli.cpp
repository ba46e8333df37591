/*
 * Picks the job from the first argument: a command gets the remaining arguments and a world from
 * BuildWorld, while anything but help and version is otherwise parsed as options of a plain
 * headless run. That run builds the scenes, opens the settings and then the transcript, and only
 * after that creates the engine, binds the simulated services, loads scene 0 and runs for the
 * given virtual time. For it, status 2 means bad options or a failed preparation, and 1 a
 * transcript that could not be written; the commands return their own status.
 */
#include "Cli.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/AutoplayCommand.hpp"
#include "app/Limits.hpp"
#include "app/RunCommand.hpp"
#include "app/ScreenshotCommand.hpp"
#include "app/desktop/PlayCommand.hpp"
#include "content/Build.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/text/TextParse.hpp"
#include "platform/outside/OutsideBinding.hpp"
#include "platform/sim/OutsideWorld.hpp"

namespace hunt::app {
namespace {

constexpr std::string_view kUsage =
    "usage: hunt [OPTIONS]          run the application headless from its start-up scene\n"
    "       hunt run SCRIPT... [RUN OPTIONS]\n"
    "                               run scenario scripts (hunt run --help for its options)\n"
    "       hunt screenshot SCRIPT --at SECONDS --out FILE.png [--size WxH]\n"
    "                               render the frame of a script's moment headless\n"
    "       hunt play [--profile F] [--seed N]\n"
    "                               play in a window (hunt play --help for its options)\n"
    "       hunt autoplay [--levels N] [--profile F] [--seed N]\n"
    "                               the game plays itself headless (hunt autoplay --help)\n"
    "       hunt --help | --version\n"
    "\n"
    "options:\n"
    "  --seconds S           virtual seconds to run, 0 to 86400 (default 10)\n"
    "  --seed N              the game's random seed (default 1)\n"
    "  --fps N               frames per second of the virtual clock, 1 to 1000 (default 60)\n"
    "  --data-dir DIR        where the settings live (default $XDG_DATA_HOME/hunt)\n"
    "  --memory              keep the settings in memory only\n"
    "  --transcript FILE|-   write the transcript (JSON Lines) to FILE or stdout (default -)\n";

struct Options {
  double seconds = 10;
  uint64_t seed = 1;
  double fps = 60;
  // Left unset, it is handed on as such, and SettingsStore::DefaultFolder picks the folder.
  std::optional<std::string> dataDir;
  bool memory = false;
  std::string transcript = "-";
};

// Parses the options of the headless run; an error names the option.
std::optional<Options> Parse(std::span<const std::string_view> args, std::ostream& err) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) {
        err << "hunt: " << a << " needs a value\n";
        return std::nullopt;
      }
      return args[++i];
    };
    auto number = [&](double& out, double min, double max) {
      auto v = value();
      if (!v) return false;
      // The range is tested in the positive and then negated so that NaN is refused: comparisons
      // with NaN are false, so `out < min || out > max` would let it through.
      if (!TryParseDouble(*v, out) || !(out >= min && out <= max)) {
        err << "hunt: " << a << ": '" << *v << "' is not a number from " << ToString(min) << " to "
            << ToString(max) << "\n";
        return false;
      }
      return true;
    };
    if (a == "--seconds") {
      if (!number(o.seconds, 0, limits::kMaxSeconds)) return std::nullopt;
    } else if (a == "--fps") {
      if (!number(o.fps, limits::kMinFps, limits::kMaxFps)) return std::nullopt;
    } else if (a == "--seed") {
      auto v = value();
      int64_t seed = 0;
      // When the value itself is missing, value() has already written its message, so a second one
      // is written only for a value that was given.
      if (!v || !TryParseInt64(*v, seed) || seed < 0) {
        if (v) err << "hunt: --seed: '" << *v << "' is not a whole number of 0 or more\n";
        return std::nullopt;
      }
      // Parsing as a signed number lets a minus be seen and refused; the cast then keeps the value
      // as it is.
      o.seed = static_cast<uint64_t>(seed);
    } else if (a == "--data-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      o.dataDir = std::string(*v);
    } else if (a == "--memory") {
      o.memory = true;
    } else if (a == "--transcript") {
      auto v = value();
      if (!v) return std::nullopt;
      o.transcript = std::string(*v);
    } else {
      err << "hunt: unknown option '" << a << "'\n" << kUsage;
      return std::nullopt;
    }
  }
  // Checked after the loop, so the two options exclude each other in either order.
  if (o.dataDir && o.memory) {
    err << "hunt: --data-dir and --memory exclude each other\n";
    return std::nullopt;
  }
  return o;
}

int RunHeadless(const Options& o, std::ostream& out, std::ostream& err) {
  // The build's settings first, with their overrides from the environment:
  // a bad one stops the start before anything is opened.
  std::shared_ptr<SceneRegistry> scenes;
  try {
    scenes = content::BuildScenes();
  } catch (const std::exception& e) {
    err << "hunt: " << e.what() << "\n";
    return 2;
  }
  // Stands in until the folder is opened; with --memory it stays the store of the run. A folder
  // that cannot be opened ends the start before a transcript file is touched.
  SettingsStore store = SettingsStore::InMemory();
  if (!o.memory) {
    try {
      store = SettingsStore::Open(SettingsStore::DefaultFolder(o.dataDir));
    } catch (const std::exception& e) {
      err << "hunt: " << e.what() << "\n";
      return 2;
    }
  }
  // Declared before the engine and so destroyed after it: the engine's transcript is given a
  // pointer to this stream.
  std::ofstream file;
  std::ostream* sink = &out;
  if (o.transcript != "-") {
    // An existing file is emptied, so it holds this run alone.
    file.open(o.transcript, std::ios::out | std::ios::trunc);
    if (!file) {
      err << "hunt: cannot write the transcript to '" << o.transcript << "'\n";
      return 2;
    }
    sink = &file;
  }
  EngineOptions options;
  options.seed = o.seed;
  options.fps = o.fps;
  options.scenes = std::move(scenes);
  Engine engine(options, std::move(store));
  engine.transcript().SetSink(sink);
  // Records go to the sink only. A day of virtual time at 1000 frames per second is 86.4 million
  // frames, too many to keep their records in memory as well.
  engine.transcript().SetKeepInMemory(false);
  // The simulated world as it starts (the built-in online profile), handed
  // to the services as their SDKs.
  engine.System<OutsideBinding>().Bind(engine.System<OutsideWorld>());
  engine.LoadFirstScene(0);
  engine.RunSeconds(o.seconds);
  // A transcript that could not be written (a full disk) is a failed run.
  errno = 0;
  // Buffered text may fail only when it is pushed out, so the stream is judged after the flush.
  // With errno cleared first, a code left by an earlier call is not reported as the cause; if it
  // is still 0 afterwards, the plain message is used.
  sink->flush();
  if (engine.transcript().sinkFailed() || !*sink) {
    const int error = errno;
    err << "hunt: cannot write the transcript to '" << o.transcript
        << "': " << (error ? std::strerror(error) : "the write failed") << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && args[0] == "--version") {
    out << "hunt " << HUNT_VERSION << "\n";
    return 0;
  }
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  // A command counts only as the first word, and subspan(1) drops it, so each command sees just
  // its own arguments.
  if (!args.empty() && args[0] == "run") return RunScripts(args.subspan(1), out, err, BuildWorld());
  if (!args.empty() && args[0] == "autoplay") return RunAutoplay(args.subspan(1), out, err, BuildWorld());
  if (!args.empty() && args[0] == "screenshot")
    return TakeScreenshot(args.subspan(1), out, err, BuildWorld());
  if (!args.empty() && args[0] == "play") return Play(args.subspan(1), out, err, BuildWorld());
  // Other words arrive here too: `hunt walk` is refused by Parse as an unknown option, and so is
  // `run` when it follows `--seed 5`.
  const std::optional<Options> options = Parse(args, err);
  if (!options) return 2;
  return RunHeadless(*options, out, err);
}

}  // namespace hunt::app
