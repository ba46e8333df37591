#pragma once
// LayerMask: a set of the 32 layers as bits, and the layer names.
//
//   LayerMask{bits}, value, operator int       a mask passes wherever an int mask is asked for
//   LayerMask::GetMask("Default", "Water")      the mask of the named layers (unknown names add nothing)
//   LayerMask::NameToLayer("Water")             the layer's index, or -1 for an unknown name
//   LayerMask::LayerToName(4)                   the layer's name, or "" when it has none
//   LayerMask::SetLayerName(8, "Animals")       names a user layer for the running engine
//
// Built-in layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI". They cannot be renamed; 3 and 6-31 are free to name.
// User names belong to the running engine (its physics world), so one test
// or run never sees another's; the built-in names need no engine.

#include <initializer_list>
#include <string>
#include <string_view>

namespace hunt {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}    // NOLINT(google-explicit-constructor): masks are ints
  constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  static int GetMask(std::initializer_list<std::string_view> names);
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // False (with an error line) for a built-in layer or an index outside 0-31.
  static bool SetLayerName(int layer, std::string name);
};

}  // namespace hunt
