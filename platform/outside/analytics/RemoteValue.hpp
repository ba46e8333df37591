#pragma once
// RemoteValue: a remote-configuration value as the analytics service holds
// it: a boolean, a 64-bit integer, a double or a text.

#include <cstdint>
#include <string>
#include <variant>

namespace hunt {

using RemoteValue = std::variant<bool, int64_t, double, std::string>;

}  // namespace hunt
