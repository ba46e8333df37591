/*
 * Converts keys to names and back through one table, where the name at position i belongs to the
 * key with value i. A new key therefore needs its name at the matching position: a name left out
 * shifts those after it and leaves an empty one at the end.
 */
#include "platform/input/KeyCode.hpp"

#include <array>

namespace hunt {
namespace {

// In enumerator order; a test walks every key through its name and back.
// clang-format off
constexpr std::array<std::string_view, kKeyCodeCount> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Escape", "Return", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Mouse0", "Mouse1", "Mouse2",
};
// clang-format on

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kKeyCodeCount ? kKeyNames[index] : std::string_view("None");
}

// Compares the whole name, so "leftshift" gives LeftShift, but "1" gives nullopt because that key
// is named "Alpha1".
std::optional<KeyCode> ParseKeyCode(std::string_view text) {
  for (std::size_t i = 1; i < kKeyCodeCount; ++i)  // None is no key to press
    if (EqualIgnoringCase(kKeyNames[i], text)) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace hunt
