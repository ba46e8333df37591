/*
 * Runs a parsed script against a host by walking its commands in order and dispatching each one by
 * type to the matching host calls. An attempt yields either nothing or a failure, and the first
 * failure ends the run and becomes the outcome. Commands that wait drive the host frame by frame;
 * the checks share a mark, the record count from which they look at the transcript. Alongside this
 * the run remembers during which command the application asked to quit and whether the script
 * checked it, since an unchecked quit fails a script whose commands all succeeded.
 */
#include "app/script/ScriptRunner.hpp"

#include <exception>
#include <optional>

#include "app/script/Check.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt::app {
namespace {

constexpr double kWaitGameLimit = 3600;  // seconds of unscaled time
// Subtracted from each time target. Sixty frames of 1/60 s may sum to 0.99999999999 rather than 1;
// without the slack, a one-second wait would then run a 61st frame.
constexpr double kTolerance = 1e-9;      // frame times that sum to the target up to rounding

// A command's failure: its reason and further report lines.
struct Failure {
  std::string reason;
  std::vector<std::string> details;
};

class Runner {
 public:
  Runner(const Script& script, ScriptHost& host) : script_(script), host_(host) {}

  RunOutcome Run(const std::function<void(int)>& onCommand) {
    for (const Command& c : script_.commands) {
      // An empty std::function throws when called, so the callback is tested first; RunScript's
      // default is an empty one.
      if (onCommand) onCommand(c.at.line);
      std::optional<Failure> failure;
      try {
        failure = Execute(c);
      } catch (const std::exception& e) {
        // An exception from the host, a profile load or a check becomes an ordinary failure of
        // this command, so it still passes through the quit bookkeeping and gets the full report.
        failure = Failure{c.text + ": error: " + e.what(), {}};
      }
      // Comes before the failure test so that a command that both fails and makes the application
      // quit is recorded as the quitting line.
      NoteQuit(c);
      if (failure) return Fail(c.at.line, std::move(*failure));
    }
    // Reached only when every command succeeded. The outcome points back at the command that
    // caused the quit, not at the last one.
    if (quitLine_ && !quitChecked_) {
      return Fail(quitLine_, Failure{"application quit", {"the script did not check it with expect quit"}});
    }
    return {};
  }

 private:
  RunOutcome Fail(int line, Failure f) {
    RunOutcome o;
    o.passed = false;
    o.line = line;
    o.reason = std::move(f.reason);
    o.details = std::move(f.details);
    // Skipped when the failing line is itself the quitting line, as the note would only repeat it.
    if (quitLine_ && !quitChecked_ && line != quitLine_) {
      o.details.push_back("note: the application asked to quit during line " + ToString(quitLine_));
    }
    const std::vector<Json>& records = host_.Records();
    std::vector<std::string> last;
    // With 25 records this starts at 15 and reports 15 to 24. The size is compared first because
    // the subtraction is unsigned and would wrap with fewer than ten records.
    const size_t from = records.size() > kReportRecords ? records.size() - kReportRecords : 0;
    for (size_t i = from; i < records.size(); ++i) last.push_back(DumpJson(records[i]));
    for (std::string& l : LastRecordsReport(last)) o.details.push_back(std::move(l));
    return o;
  }

  // Keeps the first quitting line only, with 0 meaning none yet, and ignores requests until a
  // start command has been attempted.
  void NoteQuit(const Command& c) {
    if (!quitLine_ && started_ && host_.QuitRequested()) quitLine_ = c.at.line;
  }

  // A refusal of the world fails the command with the world's reason.
  static std::optional<Failure> Verdict(const Command& c, const Status& s) {
    if (s.ok()) return std::nullopt;
    return Failure{c.text + ": " + s.error(), {}};
  }

  // Called before the host acts, so the input record precedes whatever the action itself records
  // and is written even when the host refuses the input.
  void Input(std::string_view call, Json fields) {
    Json record = {{"call", std::string(call)}};
    for (auto& [k, v] : fields.items()) record[k] = std::move(v);
    host_.Record("input", std::move(record));
  }
  static Json Target(const InputTarget& t) { return {{t.key ? "key" : "name", t.name}}; }

  // Steps until `done`; false when `limit` seconds of unscaled time passed
  // first. Stops early, true, once the application has quit: no frames come.
  template <class Done>
  bool StepUntil(Done done, double limit) {
    // The limit is counted in unscaled time, so it still expires when the condition depends on a
    // game clock that stands still.
    const double end = host_.Times().unscaledTime + limit - kTolerance;
    while (!done() && !host_.HasQuit()) {
      if (host_.Times().unscaledTime >= end) return false;
      host_.Step();
    }
    return true;
  }

  std::optional<Failure> Execute(const Command& c) {
    // Every handler must return the same type for std::visit, which is why those that return only
    // nullopt spell out their return type.
    return std::visit(
        Overloaded{
            // ---- set-up ----
            [&](const cmd::Seed& a) -> std::optional<Failure> {
              host_.SetSeed(a.seed);
              return std::nullopt;
            },
            [&](const cmd::Fps& a) -> std::optional<Failure> {
              host_.SetFps(a.fps);
              return std::nullopt;
            },
            [&](const cmd::UseProfile& a) -> std::optional<Failure> {
              if (a.profile) {
                host_.SetProfile(*a.profile);
              } else {
                host_.SetProfile(Profile::Load(a.path));  // not loaded ahead: errors fail the script here
              }
              return std::nullopt;
            },
            [&](const cmd::Pref& a) -> std::optional<Failure> {
              host_.PresetPref(a.key, a.value);
              return std::nullopt;
            },
            // ---- running ----
            [&](const cmd::Start&) {
              // Set before the host is called, so a quit requested during the very first frame is
              // noticed even if starting fails.
              started_ = true;
              return Verdict(c, host_.Start());
            },
            [&](const cmd::StartScene& a) {
              started_ = true;
              return Verdict(c, host_.StartScene(a.scene));
            },
            [&](const cmd::Wait& a) -> std::optional<Failure> {
              const double end = host_.Times().unscaledTime + a.seconds - kTolerance;
              while (host_.Times().unscaledTime < end && !host_.HasQuit()) host_.Step();
              return std::nullopt;
            },
            [&](const cmd::WaitFrames& a) -> std::optional<Failure> {
              for (int i = 0; i < a.frames && !host_.HasQuit(); ++i) host_.Step();
              return std::nullopt;
            },
            [&](const cmd::WaitGame& a) -> std::optional<Failure> {
              const double end = host_.Times().gameTime + a.seconds - kTolerance;
              // A quit during the wait also counts as success here. At time scale 0 game time
              // never advances, so the limit ends the wait and the report shows the scale.
              if (StepUntil([&] { return host_.Times().gameTime >= end; }, kWaitGameLimit))
                return std::nullopt;
              return Failure{c.text + ": " + ToString(a.seconds) + " s of game time did not pass within " +
                                 ToString(kWaitGameLimit) + " s of real time",
                             {"time scale: " + ToString(host_.TimeScale())}};
            },
            [&](const cmd::WaitUntil& a) { return WaitUntil(c, a); },
            [&](const cmd::LoadScene& a) { return Verdict(c, host_.LoadScene(a.scene)); },
            [&](const cmd::SetState& a) { return Verdict(c, host_.WriteState(a.field, a.value)); },
            // ---- input ----
            [&](const cmd::Click& a) {
              Input("click", {{"path", a.path}});
              return Verdict(c, host_.Click(a.path));
            },
            [&](const cmd::Press& a) {
              Input("press", Target(a.input));
              return Verdict(c, host_.Press(a.input));
            },
            [&](const cmd::Hold& a) {
              Input("hold", Target(a.input));
              return Verdict(c, host_.Hold(a.input));
            },
            [&](const cmd::Release& a) {
              Input("release", Target(a.input));
              return Verdict(c, host_.Release(a.input));
            },
            [&](const cmd::Axis& a) {
              Json fields = {{"name", a.name}, {"value", a.value}};
              // The duration is recorded only when the script gave one.
              if (a.seconds) fields["for"] = *a.seconds;
              Input("axis", std::move(fields));
              return Verdict(c, host_.SetAxis(a.name, a.value, a.seconds));
            },
            [&](const cmd::Aim& a) {
              Input("aim", {{"path", a.path}});
              return Verdict(c, host_.Aim(a.path));
            },
            // ---- device and outside world ----
            [&](const cmd::Network& a) { return Verdict(c, host_.SetNetwork(a.state)); },
            [&](const cmd::Focus& a) { return Verdict(c, host_.SetFocus(a.hasFocus)); },
            [&](const cmd::Background& a) { return Verdict(c, host_.Background(a.seconds)); },
            [&](const cmd::Orientation& a) { return Verdict(c, host_.SetOrientation(a.name)); },
            [&](const cmd::Ad& a) { return Verdict(c, host_.Ad(a.action)); },
            [&](const cmd::BannerClick& a) { return Verdict(c, host_.ClickBanner(a.format)); },
            // ---- the facade ----
            [&](const cmd::Call& a) -> std::optional<Failure> {
              const std::string name(a.operation->name);
              host_.Record("call", {{"name", name}, {"args", ArgsJson(*a.operation, a.args)}});
              const Result<Json> answer = host_.Call(*a.operation, a.args);
              if (!answer.ok()) return Failure{c.text + ": " + answer.error(), {}};
              // A null answer leaves no return record; a failed call has already returned above,
              // leaving just its call record.
              if (!answer.value().is_null())
                host_.Record("return", {{"name", name}, {"value", answer.value()}});
              return std::nullopt;
            },
            // ---- checks ----
            [&](const cmd::Expect& a) { return Expect(c, a.condition); },
            [&](const cmd::Mark&) -> std::optional<Failure> {
              // Stores the index the next record will get, so checks that start from the mark
              // leave out everything recorded before it.
              mark_ = host_.Records().size();
              return std::nullopt;
            },
        },
        c.args);
  }

  std::optional<Failure> Expect(const Command& c, const Condition& condition) {
    Check check(condition, mark_);
    // Evaluated once, without stepping a frame.
    const CheckState state = check.Evaluate(host_);
    if (state == CheckState::Holds) {
      // Kept apart from the quitting line because a wait can see the quit hold before that line is
      // noted, which happens only after the command returns.
      if (check.IsQuit()) quitChecked_ = true;
      return std::nullopt;
    }
    if (state == CheckState::Error) return Failure{c.text + ": " + check.error(), {}};
    return Explained(c.text, check);
  }

  std::optional<Failure> WaitUntil(const Command& c, const cmd::WaitUntil& a) {
    Check check(a.condition, mark_);
    CheckState state = check.Evaluate(host_);
    const double end = host_.Times().unscaledTime + a.within - kTolerance;
    bool quitFirst = false;
    // The condition is evaluated after each step and before the quit and deadline tests, so one
    // that becomes true in the last allowed frame, or with the quit itself, still holds. A limit
    // of 0 gives a single evaluation and no frame. An evaluation error leaves the loop at once.
    while (state == CheckState::Fails) {
      if (host_.HasQuit()) {
        quitFirst = true;
        break;
      }
      if (host_.Times().unscaledTime >= end) break;
      host_.Step();
      state = check.Evaluate(host_);
    }
    if (state == CheckState::Holds) {
      if (check.IsQuit()) quitChecked_ = true;
      return std::nullopt;
    }
    if (state == CheckState::Error) return Failure{c.text + ": " + check.error(), {}};
    Failure f = Explained(c.text, check);
    f.reason += quitFirst ? " (the application quit first)" : " (not within " + ToString(a.within) + " s)";
    return f;
  }

  // Asks the same check object that was just evaluated, with the host still in the state that made
  // it fail, so no frame may run in between.
  Failure Explained(const std::string& text, Check& check) {
    const CheckExplanation e = check.Explain(host_);
    Failure f{text, {"expected: " + e.expected, "found: " + e.found}};
    for (const std::string& n : e.notes) f.details.push_back(n);
    return f;
  }

  // Both are references, so the script and host must outlive the runner.
  const Script& script_;
  ScriptHost& host_;
  size_t mark_ = 0;
  bool started_ = false;
  int quitLine_ = 0;
  bool quitChecked_ = false;
};

}  // namespace

// Each call builds a new runner, so the mark and quit state never carry over from one script to
// the next.
RunOutcome RunScript(const Script& script, ScriptHost& host, const std::function<void(int)>& onCommand) {
  return Runner(script, host).Run(onCommand);
}

// Expects lines already cut to the wanted number and order; it only adds the heading and a
// two-space indent, or a single line when there are none.
std::vector<std::string> LastRecordsReport(const std::vector<std::string>& recordLines) {
  if (recordLines.empty()) return {"no transcript records yet"};
  std::vector<std::string> out{"last records:"};
  for (const std::string& l : recordLines) out.push_back("  " + l);
  return out;
}

}  // namespace hunt::app
