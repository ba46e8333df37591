/*
 * Stores scene definitions in two vectors, one whose positions are the build indices and one
 * reachable by name only.
 */
#include "platform/engine/core/SceneRegistry.hpp"

namespace hunt {

int SceneRegistry::Add(std::string name, std::function<void(Scene)> build) {
  int index = buildCount();
  listed_.push_back({index, std::move(name), std::move(build)});
  return index;
}

void SceneRegistry::AddUnlisted(std::string name, std::function<void(Scene)> build) {
  unlisted_.push_back({-1, std::move(name), std::move(build)});
}

const SceneDefinition* SceneRegistry::Find(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= buildCount()) return nullptr;
  return &listed_[static_cast<size_t>(buildIndex)];
}

// Listed scenes win over unlisted ones of the same name, and earlier ones over later. The pointer
// goes into a vector, so a later Add or AddUnlisted may invalidate it.
const SceneDefinition* SceneRegistry::Find(std::string_view name) const {
  for (const auto& d : listed_)
    if (d.name == name) return &d;
  for (const auto& d : unlisted_)
    if (d.name == name) return &d;
  return nullptr;
}

}  // namespace hunt
