#pragma once
// KeyCode: the keys Input::GetKey* reads, named as the scripts and the
// desktop backend name them ("R", "LeftShift", "Alpha1", "Space").
//
//   KeyCodeName(key)          the enumerator's name ("LeftShift"); "None" for None
//   ParseKeyCode(text)        the key of that name, any letter case; nullopt if none
//                             (and for "None", which is no key)
//   kKeyCodeCount             one past the last key: sizes per-key tables

#include <cstddef>
#include <optional>
#include <string_view>

namespace hunt {

// Grouped by kind rather than one a line.
// clang-format off
enum class KeyCode : unsigned char {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Escape, Return, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Mouse0, Mouse1, Mouse2,
  Count_,  // not a key
};
// clang-format on

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count_);

std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> ParseKeyCode(std::string_view text);

}  // namespace hunt
