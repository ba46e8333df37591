#pragma once
// `hunt play [--profile F] [--seed N] [--data-dir DIR | --memory] [--shots DIR]`:
// the game in a desktop window from its start-up scene, on the real clock, in
// the simulated online world or the profile given, with the player's
// settings kept where a headless run keeps them.
//
//   Play(args, out, err, world)   args after "play"; the exit status:
//                                 0 the window was closed (or the headless
//                                 self-play finished), 1 it failed, 2 usage error
//
// Without a display (neither DISPLAY nor WAYLAND_DISPLAY set), or when the
// window cannot open, one line says so and the game plays itself headless
// instead: the whole career as `hunt autoplay` plays it, then from the cold
// start into a hunt, writing a screenshot of each key moment into the
// folder that line names (--shots, default ./hunt-play-shots).

#include <iosfwd>
#include <span>
#include <string_view>

#include "app/RunCommand.hpp"

namespace hunt::app {

int Play(std::span<const std::string_view> args, std::ostream& out, std::ostream& err, const RunWorld& world);

extern const std::string_view kPlayUsage;

}  // namespace hunt::app
