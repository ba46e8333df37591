#pragma once
// ParseScript: a scenario script's text into its commands, or the reasons
// it cannot run, as ScriptError "FILE:LINE:COLUMN: expected ...".
// Syntax and arity, unknown commands and checks, bad numbers, bad regular
// expressions, unterminated quotes, set-up after start and running commands
// before it are all found here, before anything runs.
//
//   ParseScript(text, file, folder, options)
//
// `folder` is where `profile FILE` paths start. Profiles are named, not read:
// LoadProfiles (RunCommand.hpp) reads them before the run.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/Script.hpp"
#include "app/script/ScriptError.hpp"

namespace hunt::app {

struct ParseOptions {
  // Whether a game-state field exists; empty: any dotted name is accepted.
  std::function<bool(std::string_view)> isStateField;
};

// Without `errors` the first error throws; with it, every line's error is
// collected there (at most one per line) and the script holds the lines
// that parsed.
Script ParseScript(std::string_view text, std::string file, std::filesystem::path folder,
                   const ParseOptions& options = {}, std::vector<ScriptError>* errors = nullptr);

}  // namespace hunt::app
