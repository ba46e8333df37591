/*
 * Runs the game in a window when a display is named and the window and its renderer start, and
 * otherwise lets it play itself without one. The windowed path wires one engine to input, sound
 * and outside world, then loops over events, step, drawing and pacing until the engine quits. The
 * fallback first runs the autoplayer in a child process, then a fixed script whose lines ask for
 * screenshots that a hook takes after a frame. Bad arguments or an unreadable profile end with
 * status 2 before either path begins.
 */
#include "app/desktop/PlayCommand.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoplayCommand.hpp"
#include "app/EngineHost.hpp"
#include "app/ScreenAds.hpp"
#include "app/ScriptProcess.hpp"
#include "app/desktop/DesktopControls.hpp"
#include "app/desktop/DesktopInput.hpp"
#include "app/desktop/DesktopWindow.hpp"
#include "app/script/Parser.hpp"
#include "app/script/ScriptRunner.hpp"
#include "content/Sounds.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/store/SettingsStore.hpp"
#include "platform/engine/text/TextParse.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/outside/OutsideBinding.hpp"
#include "platform/render/GlesRenderer.hpp"
#include "platform/render/HeadlessContext.hpp"
#include "platform/sim/OutsideWorld.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sound/AudioOutput.hpp"

namespace hunt::app {

const std::string_view kPlayUsage =
    "usage: hunt play [--profile FILE] [--seed N] [--data-dir DIR | --memory] [--transcript FILE]\n"
    "                 [--shots DIR]\n"
    "  plays the game in a window from its start-up scene; without a display it plays\n"
    "  itself headless and writes screenshots of its key moments\n"
    "  --profile FILE   the simulated world (default: the built-in online world)\n"
    "  --seed N         the game's random seed (default 1)\n"
    "  --data-dir DIR   where the settings live (default $XDG_DATA_HOME/hunt)\n"
    "  --memory         keep the settings in memory only\n"
    "  --transcript F   write the window's transcript (JSON Lines) to F\n"
    "  --shots DIR      where the headless self-play writes its screenshots (default hunt-play-shots)\n";

namespace {

// The optional fields stay empty when their option is absent; that is how ParsePlay can tell a
// given --data-dir from the default and refuse it beside --memory.
struct PlayOptions {
  std::optional<std::string> profile;
  uint64_t seed = 1;
  std::optional<std::string> dataDir;
  bool memory = false;
  std::string shots = "hunt-play-shots";
  std::optional<std::string> transcript;
};

// An empty result means the reason is already on err, so the caller only has to return its status.
// When an option is repeated, the last value wins.
std::optional<PlayOptions> ParsePlay(std::span<const std::string_view> args, std::ostream& err) {
  PlayOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Moves i onto the value, so the loop's own increment then steps past it. The next argument is
    // taken as it stands, even if it begins with dashes.
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) {
        err << "hunt play: " << a << " needs a value\n";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--profile" || a == "--data-dir" || a == "--shots" || a == "--transcript") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (a == "--profile") {
        o.profile = std::string(*v);
      } else if (a == "--data-dir") {
        o.dataDir = std::string(*v);
      } else if (a == "--transcript") {
        o.transcript = std::string(*v);
      } else {
        o.shots = std::string(*v);
      }
    } else if (a == "--seed") {
      const auto v = value();
      int64_t seed = 0;
      // A missing value was already reported by value(), so only a value that does not parse or is
      // negative gets a message here.
      if (!v || !TryParseInt64(*v, seed) || seed < 0) {
        if (v) err << "hunt play: --seed: '" << *v << "' is not a whole number of 0 or more\n";
        return std::nullopt;
      }
      o.seed = static_cast<uint64_t>(seed);
    } else if (a == "--memory") {
      o.memory = true;
    } else {
      err << "hunt play: unknown option '" << a << "'\n" << kPlayUsage;
      return std::nullopt;
    }
  }
  // Checked after the loop, so the two options are refused in either order.
  if (o.dataDir && o.memory) {
    err << "hunt play: --data-dir and --memory exclude each other\n";
    return std::nullopt;
  }
  return o;
}

// A variable that is set but empty counts as no display. True only means that one is named:
// opening the window can still fail, and Play then falls back.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

// The self-play's road from the cold start into a hunt through the scope;
// a line's shot is taken as that line begins.
struct Step {
  const char* command;
  const char* shot;  // null: none
};
// Entry n - 1 is line n of the script, so each command must stay a single line. Shots sit on short
// waits of their own: the line begins, frames pass while it waits, and the hook in PlayHeadless
// gets its chance to draw before another line begins.
constexpr Step kSelfPlay[] = {
    {"start", nullptr},
    {"wait 0.5", nullptr},
    {"wait 0.1", "1-start-up"},
    {"wait-until record ad format=app_open event=opened within 30", nullptr},
    {"wait 1", nullptr},
    {"wait 0.1", "2-test-ad"},
    {"wait-until record ad format=app_open event=closed within 30", nullptr},
    {"wait 1", nullptr},
    {"wait 0.1", "3-menu"},
    {"click TapToPlay", nullptr},
    {"wait-until scene GamePlay within 10", nullptr},
    {"wait 1", nullptr},
    {"wait 0.1", "4-hunt-start"},
    {"click startBtn", nullptr},
    {"wait 1", nullptr},
    {"wait 0.1", "5-hunt"},
    {"aim enemies[0]/body", nullptr},
    {"click Zoom_Button", nullptr},
    {"hold PressedForShoot", nullptr},
    {"wait 1.5", nullptr},
    {"aim enemies[0]/body", nullptr},
    {"wait 0.1", "6-scope"},
    {"release PressedForShoot", nullptr},
    {"wait 3", nullptr},
    {"wait 0.1", "7-after-the-shot"},
};

int PlayHeadless(const PlayOptions& o, std::ostream& out, std::ostream& err, const RunWorld& world) {
  std::string text;
  for (const Step& s : kSelfPlay) text += std::string(s.command) + "\n";
  // Used only to tell the parser which state field names exist; the host below is given a state of
  // its own.
  const GameState names = world.gameState ? world.gameState() : GameState{};
  ParseOptions parse;
  parse.isStateField = [&names](std::string_view field) { return names.Has(field); };
  const Script script = ParseScript(text, "self-play", std::filesystem::current_path(), parse);

  std::error_code ec;
  std::filesystem::create_directories(o.shots, ec);
  std::string error;
  // The context has to exist before the renderer, which makes its GL objects in it. If either
  // fails, renderer is null and error holds the reason.
  const auto context = HeadlessContext::Make(1280, 720, error);
  const auto renderer = context ? GlesRenderer::Make({}, error) : nullptr;
  if (!renderer) {
    err << "hunt play: no headless rendering: " << error << "\n";
    return 1;
  }
  EngineHostOptions options;
  if (world.scenes) options.scenes = world.scenes();
  if (world.gameState) options.gameState = world.gameState();
  options.seed = o.seed;
  options.store = EngineHostOptions::Store::Memory;
  if (o.profile) options.profile = Profile::Load(*o.profile);
  // Hands a shot's name from the script to the frame hook. The line callback sets it as a line
  // begins, and the hook draws on the next frame and clears it, so a line that lasts many frames
  // yields one picture.
  const char* pending = nullptr;
  int written = 0;
  Frame frame;
  options.afterFrame = [&](Engine& engine) {
    if (!pending) return true;
    ScreenAdsOf(engine, frame.ads);
    renderer->Draw(engine, frame);
    const std::string path = (std::filesystem::path(o.shots) / (std::string(pending) + ".png")).string();
    // A picture that cannot be written is reported and left out of the count, but the script goes
    // on.
    if (const std::string failed = context->Capture().WritePng(path); !failed.empty()) {
      err << "hunt play: " << failed << "\n";
    } else {
      out << "hunt play: " << path << "\n";
      ++written;
    }
    pending = nullptr;
    return true;
  };
  // The hook moved in with the options refers to the context, renderer, frame and counters above,
  // so they must stay declared before the host to outlive it.
  EngineHost host(std::move(options));
  const RunOutcome outcome = RunScript(script, host, [&](int line) {
    // Script lines count from 1, the table from 0. A line without a shot sets pending back to
    // null.
    if (line >= 1 && static_cast<size_t>(line) <= std::size(kSelfPlay)) pending = kSelfPlay[line - 1].shot;
  });
  if (!outcome.passed) {
    err << "hunt play: the self-play stopped at '" << kSelfPlay[outcome.line - 1].command
        << "': " << outcome.reason << "\n";
    return 1;
  }
  out << "hunt play: " << written << " screenshots in " << o.shots << "\n";
  return 0;
}

// The window's game: nullopt when the window cannot open (the reason in
// `error`), else the exit status.
std::optional<int> PlayInWindow(const PlayOptions& o, std::ostream& err, const RunWorld& world,
                                std::string& error) {
  auto window = DesktopWindow::Open("Hunt", {1280, 720}, error);
  if (!window) return std::nullopt;
  // Made after the window, whose context must be current for GL calls. Being declared later it is
  // also destroyed first, while that context still exists.
  auto renderer = GlesRenderer::Make({}, error);
  if (!renderer) {
    error = "the renderer cannot start in the window: " + error;
    return std::nullopt;
  }

  const Profile profile = o.profile ? Profile::Load(*o.profile) : Profile{};
  SettingsStore store = SettingsStore::InMemory();
  if (!o.memory) store = SettingsStore::Open(SettingsStore::DefaultFolder(o.dataDir));
  EngineOptions options;
  options.realClock = true;
  options.seed = o.seed;
  options.startUtc = profile.device.startUtc;
  if (world.scenes) options.scenes = world.scenes();
  // Declared before the engine, which is given a pointer to it, so that the stream is destroyed
  // after the engine.
  std::ofstream transcript;
  if (o.transcript) {
    transcript.open(*o.transcript, std::ios::out | std::ios::trunc);
    if (!transcript) {
      err << "hunt play: cannot write the transcript to '" << *o.transcript << "'\n";
      // A status, not nullopt: the window did open, so Play ends here and does not fall back to
      // the self-play.
      return 1;
    }
  }
  Engine engine(std::move(options), std::move(store));
  if (o.transcript) engine.transcript().SetSink(&transcript);
  engine.transcript().SetKeepInMemory(false);
  OutsideWorld& outside = engine.System<OutsideWorld>();
  outside.Configure(profile, o.seed);
  engine.System<OutsideBinding>().Bind(outside);
  auto source = std::make_unique<DesktopInput>();
  // Taken before the move. Moving the unique_ptr passes on ownership but leaves the object where
  // it is, so the controls can go on reporting to the source that the input system now holds.
  DesktopInput& input = *source;
  engine.System<InputSystem>().SetSource(std::move(source));
  DesktopControls controls(engine, *window, input);
  // The game's sound on the default audio device; the game plays on without one.
  std::string soundError;
  const auto sound = AudioOutput::Open(content::BuildSoundBank(), soundError);
  if (!sound) err << "hunt play: no sound: " << soundError << "\n";
  // Comes after the outside world, the input source and the sound are set up, so the first scene
  // starts with them in place.
  engine.LoadFirstScene(0);

  Frame frame;
  using Clock = std::chrono::steady_clock;
  Clock::time_point next = Clock::now();
  // The order within a turn matters: events go in before the step so that it can see them, and
  // drawing follows so that the picture shows its result.
  while (!engine.hasQuit()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) controls.Handle(event);
    if (controls.quit()) engine.RequestQuit();
    engine.Step();
    if (sound) sound->Update(engine);
    // Set after the step, so a screen size changed during it already shapes this frame. BeginFrame
    // and the box below both work from this aspect.
    window->SetAspect({engine.screen().width, engine.screen().height});
    window->BeginFrame();
    const Letterbox box = window->letterbox();
    frame.width = box.width;
    frame.height = box.height;
    frame.pointer = controls.pointer();
    ScreenAdsOf(engine, frame.ads);
    renderer->Draw(engine, frame);
    window->Present();
    // The game's frame rate, on the real clock; a late frame does not make
    // the next ones hurry.
    const int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
    // Counted from the previous deadline rather than from now, so small oversleeps do not add up.
    // At 60 frames a second each deadline is about 16.7 ms after the last; a frame that takes 50
    // ms misses it, and the count restarts from the present.
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point now = Clock::now();
    if (next > now) {
      std::this_thread::sleep_until(next);
    } else {
      next = now;
    }
  }
  err << "hunt play: the window was closed\n";
  return 0;
}

}  // namespace

int Play(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
         const RunWorld& world) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kPlayUsage;
    return 0;
  }
  const std::optional<PlayOptions> o = ParsePlay(args, err);
  if (!o) return 2;
  // Loaded here only to turn a bad file away with status 2; the result is dropped and each path
  // loads the profile again. Exceptions thrown later end with status 1.
  if (o->profile) {
    try {
      (void)Profile::Load(*o->profile);
    } catch (const std::exception& e) {
      err << "hunt play: " << e.what() << "\n";
      return 2;
    }
  }
  try {
    std::string why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    if (HasDisplay()) {
      std::string error;
      // Any status ends the command, even a failing one. Only an empty result, with its reason in
      // error, leads on to the self-play.
      if (const std::optional<int> status = PlayInWindow(*o, err, world, error)) return *status;
      why = error;
    }
    out << "hunt play: " << why << "; the game plays itself headless, screenshots of its key moments in "
        << o->shots << "/\n";
    // The whole career as `hunt autoplay` plays it, in the same world, then the key moments.
    std::vector<std::string> autoplay = {"--seed", std::to_string(o->seed)};
    if (o->profile) autoplay.insert(autoplay.end(), {"--profile", *o->profile});
    // In a process of its own: the game's state is static, and each run
    // needs it as a cold start leaves it.
    out.flush();
    const CommandRun run = RunCommandInChild([&](std::ostream& childOut, std::ostream& childErr) {
      // The views point into the strings of autoplay, which stays alive until the call returns.
      const std::vector<std::string_view> views(autoplay.begin(), autoplay.end());
      return RunAutoplay(views, childOut, childErr, world);
    });
    out << run.out;
    err << run.err;
    // A child ended by a signal has no exit status of its own to pass on, so the command gives 1.
    if (!run.end.exited) {
      err << "hunt play: the autoplayer ended by " << SignalName(run.end.signal) << "\n";
      return 1;
    }
    // A failed career ends the command with the autoplayer's status, before any screenshot is
    // taken.
    if (run.status != 0) return run.status;
    return PlayHeadless(*o, out, err, world);
  } catch (const std::exception& e) {
    err << "hunt play: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace hunt::app
