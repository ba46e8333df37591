#pragma once
// SceneRegistry: the build's scene list. Each scene has a build index (its
// position in the list), a name and a builder that creates its objects.
// Scenes added with AddUnlisted can be loaded by name only (build index -1).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

class Scene;

struct SceneDefinition {
  int buildIndex = -1;
  std::string name;
  // Creates the scene's objects with GameObject::Create (they land in the
  // scene being built); creation and activation run after it returns.
  std::function<void(Scene)> build;
};

class SceneRegistry {
 public:
  // Appends a scene to the build list; returns its build index.
  int Add(std::string name, std::function<void(Scene)> build);
  void AddUnlisted(std::string name, std::function<void(Scene)> build);

  const SceneDefinition* Find(int buildIndex) const;
  const SceneDefinition* Find(std::string_view name) const;
  int buildCount() const { return static_cast<int>(listed_.size()); }

 private:
  std::vector<SceneDefinition> listed_;
  std::vector<SceneDefinition> unlisted_;
};

}  // namespace hunt
