#pragma once
// What the settings store tells its observer: one record per set, delete, delete-all and
// committed flush, in the order the program did them. The transcript writes these out.

#include <cstdint>
#include <string>
#include <variant>

namespace hunt {

// A stored value: int, float or string; std::monostate ("none") for deletes and flushes.
using SettingValue = std::variant<std::monostate, int32_t, float, std::string>;

struct SettingsEvent {
  enum class Kind { Set, Delete, DeleteAll, Flush };

  Kind kind = Kind::Set;
  std::string key;     // empty for DeleteAll and Flush
  SettingValue value;  // the value set; none for the other kinds

  friend bool operator==(const SettingsEvent&, const SettingsEvent&) = default;
};

}  // namespace hunt
