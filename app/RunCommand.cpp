/*
 * Runs each scenario script in a child process and turns what comes back into PASS and FAIL lines
 * and an exit status. RunScripts parses the arguments, loads the shared profile, prepares the
 * scripts and opens the transcript files, so that a fault in them ends the run before the first
 * child starts. RunOne then takes the prepared scripts in turn: the child sends its current line,
 * its transcript records and last its outcome over a channel, and the parent keeps the latest of
 * each, so that a crash or a timeout can still be placed. The scripts share one set of base
 * options, which RunOne copies.
 */
#include "app/RunCommand.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/EngineHost.hpp"
#include "app/Limits.hpp"
#include "app/ScriptProcess.hpp"
#include "app/TempFolder.hpp"
#include "app/script/Parser.hpp"
#include "app/script/ScriptRunner.hpp"
#include "content/Build.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/text/TextParse.hpp"

namespace hunt::app {

// The numbers in this text are typed by hand: fps 1 to 1000 and the timeout's 86400 and 600 repeat
// app/Limits.hpp and have to change with it.
const std::string_view kRunUsage =
    "usage: hunt run SCRIPT... [OPTIONS]   run scenario scripts, each in its own process\n"
    "\n"
    "options (defaults that a script's own set-up commands override):\n"
    "  --profile FILE        the simulated world (default: the built-in online profile)\n"
    "  --seed N              the game's random seed (default 1)\n"
    "  --fps N               frames per second of the virtual clock, 1 to 1000 (default 60)\n"
    "  --data-dir DIR        keep the settings in DIR (default: a new temporary folder per script)\n"
    "  --memory              keep the settings in memory only\n"
    "  --transcript FILE|-   write the transcript (JSON Lines): the last script's to FILE, or\n"
    "                        FILE.1, FILE.2... one per script; '-' writes the last script's to\n"
    "                        stdout and the report to stderr\n"
    "  --timeout S           wall-time seconds each script may run before it fails, at most 86400\n"
    "                        (default 600)\n"
    "\n"
    "exit status: 0 all passed, 1 some failed, 2 a usage or script error (nothing ran)\n";

namespace {

// The temporary settings folders of scripts.
constexpr std::string_view kTempPrefix = "hunt-run-";

// Errors shown for one script before the rest are only counted.
constexpr size_t kErrorsShown = 20;

// Whether two paths name the same file: the same file on disk when both
// exist, else the same path once made absolute and normal.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error))
    return std::filesystem::equivalent(a, b, error);
  // Reached when at least one path does not exist yet, as with a new transcript file;
  // weakly_canonical accepts such a path, where equivalent would report an error. Paths that
  // cannot be resolved count as different.
  const auto ca = std::filesystem::weakly_canonical(a, error);
  if (error) return false;
  const auto cb = std::filesystem::weakly_canonical(b, error);
  return !error && ca == cb;
}

// Messages from a script's process.
constexpr char kLine = 'L';        // the line of the command about to run
constexpr char kTranscript = 'T';  // one transcript record
constexpr char kOutcome = 'R';     // the result, at the end

// The command line as given. An empty optional leaves the host's own default in force, so
// RunScripts copies only what was set; with neither dataDir nor memory the store stays as
// EngineHostOptions has it.
struct RunOptions {
  std::vector<std::string> scripts;
  std::optional<std::string> profile;
  std::optional<uint64_t> seed;
  std::optional<double> fps;
  std::optional<std::string> dataDir;
  bool memory = false;
  std::optional<std::string> transcript;
  double timeout = limits::kDefaultTimeout;
};

// Walks the arguments once, left to right. A nullopt means the message is already on err. On
// --help it returns at once with help set, leaving later arguments and the final checks unlooked
// at, so the caller has to test help before using the options.
std::optional<RunOptions> ParseRunOptions(std::span<const std::string_view> args, std::ostream& err,
                                          bool& help) {
  RunOptions o;
  bool onlyScripts = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // An empty argument and a lone "-" count as script paths, not options; after "--" so does
    // everything, which lets a script's name begin with a dash.
    if (onlyScripts || a.empty() || a[0] != '-' || a == "-") {
      o.scripts.emplace_back(a);
      continue;
    }
    // Takes the next argument and moves i past it, so the loop does not read it again as a script
    // or option. The value may itself begin with a dash: `--transcript -` depends on that.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        err << "hunt run: " << a << " needs a value\n";
        return std::nullopt;
      }
      return std::string(args[++i]);
    };
    if (a == "--") {
      onlyScripts = true;
    } else if (a == "--help" || a == "-h") {
      help = true;
      return o;
    } else if (a == "--profile") {
      if (!(o.profile = value())) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!(o.dataDir = value())) return std::nullopt;
    } else if (a == "--transcript") {
      if (!(o.transcript = value())) return std::nullopt;
    } else if (a == "--memory") {
      o.memory = true;
    } else if (a == "--seed") {
      const auto v = value();
      int64_t seed = 0;
      if (!v) return std::nullopt;
      // Parsed as signed so that "-1" is seen as negative and refused instead of wrapping to a
      // huge unsigned seed; the largest seed accepted is therefore that of int64_t.
      if (!TryParseInt64(*v, seed) || seed < 0) {
        err << "hunt run: --seed: '" << *v << "' is not a whole number of 0 or more\n";
        return std::nullopt;
      }
      o.seed = static_cast<uint64_t>(seed);
    } else if (a == "--fps") {
      const auto v = value();
      double fps = 0;
      if (!v) return std::nullopt;
      // The range test is written as a negated "inside", because NaN fails every comparison and
      // would slip through a test for "outside". So 0.5 and NaN are refused, while 1 and 1000
      // pass.
      if (!TryParseDouble(*v, fps) || !(fps >= limits::kMinFps && fps <= limits::kMaxFps)) {
        err << "hunt run: --fps: '" << *v << "' is not a number from " << ToString(limits::kMinFps) << " to "
            << ToString(limits::kMaxFps) << "\n";
        return std::nullopt;
      }
      o.fps = fps;
    } else if (a == "--timeout") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (!TryParseDouble(*v, o.timeout) || !(o.timeout > 0 && o.timeout <= limits::kMaxTimeout)) {
        err << "hunt run: --timeout: '" << *v << "' is not a number of seconds above 0 and at most "
            << ToString(limits::kMaxTimeout) << "\n";
        return std::nullopt;
      }
    } else {
      err << "hunt run: unknown option '" << a << "'\n" << kRunUsage;
      return std::nullopt;
    }
  }
  // Both choose where the settings live, so neither could win without silently dropping the other.
  if (o.dataDir && o.memory) {
    err << "hunt run: --data-dir and --memory exclude each other\n";
    return std::nullopt;
  }
  if (o.scripts.empty()) {
    err << "hunt run: no script given\n" << kRunUsage;
    return std::nullopt;
  }
  return o;
}

// The script's text; nullopt with a message on err when it cannot be read.
std::optional<std::string> ReadScript(const std::string& path, std::ostream& err) {
  // The error_code form reports a failed lookup without throwing. Folders are sorted out before
  // the open because on some platforms a folder opens as a stream and fails only when read, which
  // would give a vaguer message.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    err << "hunt run: cannot read script '" << path << "': no such file\n";
    return std::nullopt;
  }
  if (std::filesystem::is_directory(status)) {
    err << "hunt run: cannot read script '" << path << "': it is a folder\n";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    err << "hunt run: cannot read script '" << path << "'\n";
    return std::nullopt;
  }
  return text.str();
}

// The keys are the contract with FromJson: the child writes them and the parent reads them back,
// so the two functions have to change together.
Json ToJson(const RunOutcome& o) {
  return {{"passed", o.passed}, {"line", o.line}, {"reason", o.reason}, {"details", o.details}};
}

// Every key is required; a missing one or one of another type throws instead of yielding a
// half-filled outcome.
RunOutcome FromJson(std::string_view text) {
  const Json j = ParseJson(text, "outcome");
  RunOutcome o;
  o.passed = j.at("passed").get<bool>();
  o.line = j.at("line").get<int>();
  o.reason = j.at("reason").get<std::string>();
  o.details = j.at("details").get<std::vector<std::string>>();
  return o;
}

// One script ready to run.
struct Prepared {
  std::string path;
  Script script;
};

// Runs one script in its own process; the outcome as the parent saw it.
RunOutcome RunOne(const Prepared& p, const EngineHostOptions& base, const RunWorld& world,
                  std::ostream* transcript, double timeout) {
  std::optional<TempFolder> folder;
  EngineHostOptions options = base;
  if (options.store == EngineHostOptions::Store::TempFolder) {
    // Made here, so that it goes even when the script's process crashes.
    folder = TempFolder::Make(kTempPrefix);
    options.store = EngineHostOptions::Store::Folder;
    options.folder = folder->path();
  }

  int line = p.script.commands.empty() ? 1 : p.script.commands.front().at.line;
  std::deque<std::string> last;
  std::optional<RunOutcome> outcome;
  const ChildEnd end = RunInChild(
      [&](Channel& channel) {
        // Turns what the host writes into transcript messages. The buffer and the stream are
        // declared outside the try block so that they outlive the host, which holds a pointer to
        // the stream until its shutdown is over.
        ChannelLineBuf buffer(channel, kTranscript);
        std::ostream sink(&buffer);
        RunOutcome o;
        // The child's own copy of the position: the parent's `line` changes only through the
        // messages, while this one serves the exception handler below.
        int current = line;
        try {
          // The host goes before the outcome is sent: its shutdown is part of the run.
          options.transcriptSink = &sink;
          if (world.scenes) options.scenes = world.scenes();
          if (world.gameState) options.gameState = world.gameState();
          EngineHost host(std::move(options));
          // The callback sends the number before the command runs, so when the command crashes or
          // hangs the parent already knows which line to name.
          o = RunScript(p.script, host, [&](int l) {
            current = l;
            channel.Send(kLine, ToString(l));
          });
        } catch (const std::exception& e) {
          o = RunOutcome{false, current, std::string("error: ") + e.what(), {}};
        }
        channel.Send(kOutcome, DumpJson(ToJson(o)));
      },
      [&](char type, std::string_view payload) {
        if (type == kLine) {
          TryParseInt(payload, line);
        } else if (type == kTranscript) {
          if (transcript) *transcript << payload << '\n';
          // Records are kept whether or not a transcript was asked for, since the failure reports
          // quote them. Dropping the oldest beyond kReportRecords keeps a long run from filling
          // the parent's memory.
          last.emplace_back(payload);
          if (last.size() > kReportRecords) last.pop_front();
        } else if (type == kOutcome) {
          outcome = FromJson(payload);
        }
      },
      timeout);
  if (transcript) transcript->flush();

  const std::vector<std::string> lastLines(last.begin(), last.end());
  // The timeout is tested before the crash: a process killed for its time has not exited normally
  // either, and would otherwise be reported as crashed.
  if (end.timedOut) {
    RunOutcome o{false, line,
                 "timed out: still running after " + ToString(timeout) +
                     " s of wall time (--timeout), on this line; the script's process was killed",
                 LastRecordsReport(lastLines)};
    return o;
  }
  // A crash outweighs an outcome that already arrived. A script may send "passed" and then die
  // while its process winds down; that is still a FAIL, and the added words tell the reader that
  // the commands themselves had finished.
  if (!end.exited) {
    RunOutcome o{false, line, "crashed: " + SignalName(end.signal), {}};
    if (outcome && outcome->passed) o.reason += ", after the script's last command";
    o.details = LastRecordsReport(lastLines);
    return o;
  }
  // The process exited by itself but sent no outcome, for instance when something in the script's
  // run called exit. The exit status is the only clue left, so it goes into the reason.
  if (!outcome) {
    RunOutcome o{false,
                 line,
                 "the script's process ended without a result (exit status " + ToString(end.exitStatus) + ")",
                 {}};
    o.details = LastRecordsReport(lastLines);
    return o;
  }
  return *outcome;
}

}  // namespace

// Nothing is built here: the two functions call the builders when they are invoked, which lets
// RunOne build the world inside the child.
RunWorld BuildWorld() {
  return RunWorld{[] { return std::shared_ptr<const SceneRegistry>(content::BuildScenes()); },
                  [] { return BuildGameState(); }};
}

// Replaces each profile path in the script by a loaded profile, stored in the command itself. With
// `errors` given it goes on past a bad profile and leaves that command without one, so a script
// that added errors must not be run.
void LoadProfiles(Script& script, std::vector<ScriptError>* errors) {
  for (Command& c : script.commands) {
    auto* use = std::get_if<cmd::UseProfile>(&c.args);
    if (!use) continue;
    try {
      use->profile = std::make_shared<const Profile>(Profile::Load(use->path));
    } catch (const std::exception& e) {  // ProfileError, or anything the reading met
      if (!errors)
        throw ScriptError(script.file, c.at.line, use->column, "a valid profile: " + std::string(e.what()));
      errors->emplace_back(script.file, c.at.line, use->column, "a valid profile: " + std::string(e.what()));
    }
  }
}

namespace {

// Reads, parses and loads the profiles of every script; every error of
// every script goes to err, and any error gives none.
std::optional<std::vector<Prepared>> PrepareScripts(const std::vector<std::string>& paths,
                                                    const ParseOptions& parse, std::ostream& err) {
  std::vector<Prepared> prepared;
  bool refused = false;
  for (const std::string& path : paths) {
    // An unreadable or faulty script only marks the run as refused; the loop goes on, so that one
    // run shows the faults of all the scripts.
    const std::optional<std::string> text = ReadScript(path, err);
    if (!text) {
      refused = true;
      continue;
    }
    std::vector<ScriptError> errors;
    Script script = ParseScript(*text, path, std::filesystem::path(path).parent_path(), parse, &errors);
    LoadProfiles(script, &errors);
    if (errors.empty()) {
      prepared.push_back({path, std::move(script)});
      continue;
    }
    refused = true;
    std::stable_sort(errors.begin(), errors.end(), [](const ScriptError& a, const ScriptError& b) {
      return a.line() != b.line() ? a.line() < b.line() : a.column() < b.column();
    });
    // With 23 errors the first 20 are printed and the line after the loop says that 3 more are not
    // shown.
    for (size_t i = 0; i < errors.size() && i < kErrorsShown; ++i) err << errors[i].what() << "\n";
    if (errors.size() > kErrorsShown)
      err << path << ": " << errors.size() - kErrorsShown << " more errors not shown\n";
  }
  if (refused) return std::nullopt;
  return prepared;
}

// Whether a transcript file would be one of the run's scripts or profiles;
// if so, says which on err.
bool WouldOverwriteAnInput(const std::vector<std::string>& outputs, const RunOptions& o,
                           const std::vector<Prepared>& prepared, std::ostream& err) {
  std::vector<std::pair<std::string, std::filesystem::path>> inputs;  // what, path
  if (o.profile) inputs.emplace_back("the profile", *o.profile);
  for (const Prepared& p : prepared) {
    inputs.emplace_back("the script", p.path);
    for (const Command& c : p.script.commands) {
      if (const auto* use = std::get_if<cmd::UseProfile>(&c.args))
        inputs.emplace_back("the profile of " + p.path + ":" + ToString(c.at.line), use->path);
    }
  }
  // Compares every output with every input and stops at the first clash. It has to run before the
  // transcripts are opened, since opening truncates them and the script or profile would already
  // be lost.
  for (const std::string& name : outputs) {
    for (const auto& [what, path] : inputs) {
      if (!SameFile(name, path)) continue;
      err << "hunt run: --transcript: '" << name << "' is " << what << " '" << path.string()
          << "'; the transcript would overwrite it\n";
      return true;
    }
  }
  return false;
}

}  // namespace

// Apart from help, each return before the loop gives 2 and means that no script was started.
// Within the loop a failing script does not stop the ones after it; only an interrupt does.
int RunScripts(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
               const RunWorld& world) {
  bool help = false;
  const std::optional<RunOptions> o = ParseRunOptions(args, err, help);
  if (help) {
    out << kRunUsage;
    return 0;
  }
  if (!o) return 2;
  // SIGINT and SIGTERM unwind the run, so that its temporary folders go;
  // folders that runs killed outright left behind go now.
  const InterruptGuard interrupts;
  TempFolder::RemoveStale(kTempPrefix);

  // The build's settings, with their overrides from the environment, are
  // the same for every script: a fault in them is the run's, named once.
  if (world.scenes) {
    try {
      // The result is dropped: this call only brings out a fault once, before any script, where
      // each child would otherwise report the same one as its script's failure.
      world.scenes();
    } catch (const std::exception& e) {
      err << "hunt run: " << e.what() << "\n";
      return 2;
    }
  }

  EngineHostOptions base;
  if (o->seed) base.seed = *o->seed;
  if (o->fps) base.fps = *o->fps;
  if (o->memory) base.store = EngineHostOptions::Store::Memory;
  if (o->dataDir) {
    base.store = EngineHostOptions::Store::Folder;
    base.folder = *o->dataDir;
  }
  if (o->profile) {
    try {
      base.profile = Profile::Load(*o->profile);
    } catch (const std::exception& e) {
      err << "hunt run: --profile: " << e.what() << "\n";
      return 2;
    }
  }

  // Everything is read and checked before anything runs.
  const GameState names = world.gameState ? world.gameState() : GameState{};
  ParseOptions parse;
  // The parser asks this about the state fields a script names, so an unknown name is a parse
  // error and not a failure halfway through a run. `names` is held by reference and has to outlive
  // the parsing.
  parse.isStateField = [&names](std::string_view field) { return names.Has(field); };
  const std::optional<std::vector<Prepared>> scripts = PrepareScripts(o->scripts, parse, err);
  if (!scripts) return 2;
  const std::vector<Prepared>& prepared = *scripts;

  // The transcript's files, which must not be any of the run's inputs.
  std::vector<std::string> outputs;
  if (o->transcript && *o->transcript != "-") {
    const bool several = prepared.size() > 1;
    // Names are made in script order, so outputs[i] and later files[i] belong to prepared[i]. For
    // `--transcript t.jsonl` one script gives t.jsonl, and two give t.jsonl.1 and t.jsonl.2.
    for (size_t i = 0; i < prepared.size(); ++i)
      outputs.push_back(several ? *o->transcript + "." + ToString(static_cast<int>(i + 1)) : *o->transcript);
  }
  if (WouldOverwriteAnInput(outputs, *o, prepared, err)) return 2;

  // All files are opened up front, so a name that cannot be written stops the run before the first
  // script instead of after a long one.
  std::vector<std::ofstream> files;
  for (const std::string& name : outputs) {
    files.emplace_back(name, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!files.back()) {
      err << "hunt run: cannot write the transcript to '" << name << "'\n";
      return 2;
    }
  }
  const bool transcriptToOut = o->transcript && *o->transcript == "-";
  std::ostream& report = transcriptToOut ? err : out;

  int passed = 0;
  int failed = 0;
  for (size_t i = 0; i < prepared.size(); ++i) {
    std::ostream* transcript = nullptr;
    if (!files.empty()) transcript = &files[i];
    // With "-" only the last script gets a stream; the earlier ones run with a null transcript,
    // which RunOne accepts.
    if (transcriptToOut && i + 1 == prepared.size()) transcript = &out;
    // Text still buffered when the child is made would exist in both processes and could be
    // written twice.
    out.flush();
    err.flush();
    RunOutcome outcome;
    try {
      outcome = RunOne(prepared[i], base, world, transcript, o->timeout);
    } catch (const Interrupted& e) {
      report << "stopped: " << e.what() << "; " << passed << " passed, " << failed << " failed before\n";
      report.flush();
      return 128 + e.signal();  // unless the signal's own action ends the process first
    } catch (const std::exception& e) {
      outcome = RunOutcome{false, 1, std::string("error: ") + e.what(), {}};
    }
    if (outcome.passed) {
      ++passed;
      report << "PASS " << prepared[i].path << "\n";
    } else {
      ++failed;
      report << "FAIL " << prepared[i].path << ":" << outcome.line << ": " << outcome.reason << "\n";
      for (const std::string& d : outcome.details) report << "  " << d << "\n";
    }
    report.flush();
  }
  report << passed << " passed, " << failed << " failed\n";
  // A transcript that could not be written (a full disk) fails the run.
  bool unwritten = false;
  // A stream's failure state stays set, so this also finds a write that failed during the run. In
  // that case the flush does nothing and errno remains at the 0 set here, which gives the general
  // "the write failed" instead of an unrelated older error.
  const auto check = [&](std::ostream& stream, const std::string& name) {
    errno = 0;
    stream.flush();
    if (stream) return;
    const int error = errno;
    err << "hunt run: cannot write the transcript to '" << name
        << "': " << (error ? std::strerror(error) : "the write failed") << "\n";
    unwritten = true;
  };
  for (size_t i = 0; i < files.size(); ++i)
    check(files[i],
          prepared.size() > 1 ? *o->transcript + "." + ToString(static_cast<int>(i + 1)) : *o->transcript);
  if (transcriptToOut) check(out, "-");
  // Takes precedence over the scripts' results: a lost transcript gives 2 whether they passed or
  // failed.
  if (unwritten) return 2;
  return failed == 0 ? 0 : 1;
}

}  // namespace hunt::app
