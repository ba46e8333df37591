#pragma once
// `hunt autoplay`: the game playing itself headless from the cold start, a
// progress line per level and challenge, and a closing summary.

#include <ostream>
#include <span>
#include <string_view>

#include "app/RunCommand.hpp"

namespace hunt::app {

int RunAutoplay(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                const RunWorld& world);

}  // namespace hunt::app
