#pragma once
// `hunt run SCRIPT... [options]`: runs scenario scripts and reports on each.
//
//   RunScripts(args, out, err, world)   args after "run"; returns the exit status:
//                                       0 all passed, 1 some failed, 2 usage or script error
//   LoadProfiles(script)                reads and validates the profiles a script names
//   BuildWorld()                        the build's scenes and game state
//   kRunUsage                           the usage text
//
// Every script is read, parsed and has its profiles validated before any
// runs: every error of every script is reported, each naming
// FILE:LINE:COLUMN, and nothing runs (status 2). So is a transcript file
// that is one of the scripts or profiles. Then
// each script runs in its own child process with a fresh settings store (a
// new temporary folder, unless --data-dir or --memory); a crash is that
// script's FAIL, with the signal named. The report is one line per script,
// `PASS path` or `FAIL path:line: reason` with indented details, then
// `N passed, N failed`.
//
// Command-line values are defaults: a script's own set-up commands (seed,
// profile, fps) override them. With `--transcript -` the transcript alone
// goes to `out` and the report goes to `err`.

#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "app/GameState.hpp"
#include "app/script/Script.hpp"
#include "app/script/ScriptError.hpp"
#include "platform/engine/core/SceneRegistry.hpp"

namespace hunt::app {

// What a script's application is made of; called in each script's process.
struct RunWorld {
  std::function<std::shared_ptr<const SceneRegistry>()> scenes;
  std::function<GameState()> gameState;
};

RunWorld BuildWorld();

// A ScriptError at the profile's file name when it cannot be read or is not
// a valid profile (the reason names the key's path): thrown, or without
// `errors` thrown at the first, with it collected there for every profile.
void LoadProfiles(Script& script, std::vector<ScriptError>* errors = nullptr);

int RunScripts(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
               const RunWorld& world);

extern const std::string_view kRunUsage;

}  // namespace hunt::app
