#pragma once
// Per-level pairs of faces (unlocked and locked, medal and lock) that the
// level and medals panels switch from the highest unlocked level: levels 1
// to `unlocked` show the first face, the rest of 1 to `levels` the second.
// Index 0 is not a level; missing entries are skipped.

#include <vector>

#include "platform/engine/core/GameObject.hpp"

namespace hunt::menus {

inline void ShowLevelFaces(const std::vector<Ref<GameObject>>& open,
                           const std::vector<Ref<GameObject>>& closed, int levels, int unlocked) {
  auto set = [](const std::vector<Ref<GameObject>>& faces, int i, bool show) {
    if (i < static_cast<int>(faces.size()) && faces[static_cast<size_t>(i)])
      faces[static_cast<size_t>(i)]->SetActive(show);
  };
  for (int i = 1; i <= levels; ++i) {
    set(open, i, i <= unlocked);
    set(closed, i, i > unlocked);
  }
}

}  // namespace hunt::menus
