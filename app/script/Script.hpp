#pragma once
// A parsed scenario script: its commands in order, each with the place it was
// written at. ParseScript (Parser.hpp) makes one; RunScript
// (ScriptRunner.hpp) runs it against a ScriptHost.
//
//   Script                 file, folder, commands
//   Command                at (line, column), text (the line as written), args (one of cmd::*)
//   Condition              what `expect` checks and `wait-until` waits for (one of check::*)
//   ValueWord              an expected value as written: text, and whether it was quoted
//   TextPattern            equal text, or a regular expression to search for
//   RecordPattern          a record kind and field tests
//
// Invariants: every regular expression compiled when the script was parsed;
// numbers are in range; set-up commands come before the one start command,
// every other command after it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/ScriptHost.hpp"
#include "app/script/Regex.hpp"
#include "platform/engine/store/SettingsEvent.hpp"
#include "platform/sim/Profile.hpp"

namespace hunt::app {

struct Position {
  int line = 0;
  int column = 0;
};

// An expected value. A quoted value matches strings only; a bare one matches
// by the kind of what it is compared with (numbers by value, true/false).
struct ValueWord {
  std::string text;
  bool quoted = false;
};

struct TextPattern {
  std::string text;            // the text, or the expression as written
  std::optional<Regex> regex;  // set for `~ "REGEX"`
  bool Matches(const std::string& candidate) const;
  std::string Describe() const;  // "\"TEXT\"" or "~ \"REGEX\""
};

// FIELD=VALUE, or FIELD~REGEX (the field's text searched).
struct FieldTest {
  std::string field;  // a top-level field, a dotted path, or param.NAME
  ValueWord value;
  std::optional<Regex> regex;
};

struct RecordPattern {
  std::string kind;
  std::vector<FieldTest> fields;
};

namespace check {
struct Active {
  std::string path;
  bool active = true;  // false: inactive
};
struct Exists {
  std::string path;
  bool exists = true;  // false: missing
};
struct Text {
  std::string path;
  TextPattern expected;
};
struct Pref {
  std::string key;
  std::optional<ValueWord> value;  // none: absent
};
struct State {
  std::string field;
  ValueWord value;
};
struct Scene {
  SceneRef scene;
};
struct TimeScale {
  ValueWord value;
};
struct Record {
  enum class Mode { Some, None, Count };
  Mode mode = Mode::Some;
  int count = 0;  // Count
  RecordPattern pattern;
};
struct Log {
  TextPattern text;
  bool none = false;
};
struct Quit {};
// Records matching each pattern in turn, each after the one before.
struct Order {
  std::vector<RecordPattern> patterns;  // two or more
};
struct Color {
  std::string path;
  hunt::Color expected;
  bool withAlpha = false;  // else alpha is not compared
};
}  // namespace check

struct Condition {
  std::string text;  // as written, without `expect`: "scene 1"
  std::variant<check::Active, check::Exists, check::Text, check::Pref, check::State, check::Scene,
               check::TimeScale, check::Record, check::Log, check::Quit, check::Order, check::Color>
      check;
};

namespace cmd {
// Set-up.
struct Seed {
  uint64_t seed = 1;
};
struct Fps {
  double fps = 60;
};
struct UseProfile {
  std::filesystem::path path;              // resolved against the script's folder
  std::shared_ptr<const Profile> profile;  // loaded before the run (LoadProfiles)
  int column = 0;                          // of the file's name, for errors
};
struct Pref {
  std::string key;
  SettingValue value;
};
// Running.
struct Start {};
struct StartScene {
  SceneRef scene;
};
struct Wait {
  double seconds = 0;
};
struct WaitFrames {
  int frames = 0;
};
struct WaitGame {
  double seconds = 0;
};
struct WaitUntil {
  Condition condition;
  double within = 60;
};
struct LoadScene {
  SceneRef scene;
};
struct SetState {
  std::string field;
  std::string value;
};
// Input.
struct Click {
  std::string path;
};
struct Press {
  InputTarget input;
};
struct Hold {
  InputTarget input;
};
struct Release {
  InputTarget input;
};
struct Axis {
  std::string name;
  float value = 0;
  std::optional<double> seconds;
};
struct Aim {
  std::string path;
};
// Device and outside world.
struct Network {
  NetworkState state = NetworkState::Wifi;
};
struct Focus {
  bool hasFocus = true;
};
struct Background {
  double seconds = 0;
};
struct Orientation {
  std::string name;
};
struct Ad {
  AdAction action = AdAction::Watch;
};
struct BannerClick {
  std::string format = "banner";  // or "mrec"
};
// The facade.
struct Call {
  const FacadeOperation* operation = nullptr;
  std::vector<CallArg> args;  // one per parameter, of its kind
};
// Checks.
struct Expect {
  Condition condition;
};
struct Mark {};
}  // namespace cmd

struct Command {
  Position at;
  std::string text;  // the line as written, trimmed, comment dropped
  std::variant<cmd::Seed, cmd::Fps, cmd::UseProfile, cmd::Pref, cmd::Start, cmd::StartScene, cmd::Wait,
               cmd::WaitFrames, cmd::WaitGame, cmd::WaitUntil, cmd::LoadScene, cmd::SetState, cmd::Click,
               cmd::Press, cmd::Hold, cmd::Release, cmd::Axis, cmd::Aim, cmd::Network, cmd::Focus,
               cmd::Background, cmd::Orientation, cmd::Ad, cmd::BannerClick, cmd::Call, cmd::Expect,
               cmd::Mark>
      args;
};

// Visits the alternatives of a command's or condition's variant.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

struct Script {
  std::string file;              // as named on the command line, for reports
  std::filesystem::path folder;  // where relative paths in the script start
  std::vector<Command> commands;
};

}  // namespace hunt::app
