#pragma once
// Scene: a handle to a loaded scene (its objects live in SceneData, owned by
// the SceneManager). A default handle, or one whose scene was unloaded, is
// invalid; a scene outside the build list has build index -1.

#include <memory>
#include <string>
#include <vector>

namespace hunt {

class GameObject;

// The storage of one loaded scene: it owns its root objects.
struct SceneData {
  int handle = 0;
  int buildIndex = -1;
  std::string name;
  bool persistent = false;  // the scene of objects that survive loads
  std::vector<std::unique_ptr<GameObject>> roots;
};

class Scene {
 public:
  Scene() = default;

  bool IsValid() const;
  bool isLoaded() const { return IsValid(); }
  const std::string& name() const;
  int buildIndex() const;
  int handle() const { return handle_; }
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(const Scene&, const Scene&) = default;
  static Scene FromHandle(int handle) { return Scene(handle); }

 private:
  friend class SceneManager;
  explicit Scene(int handle) : handle_(handle) {}
  const SceneData* data() const;

  int handle_ = 0;
};

}  // namespace hunt
