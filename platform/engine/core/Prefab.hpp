#pragma once
// Prefab: a template object. Instantiate builds a fresh copy each time by
// running the prefab's builder on a new root object, so references between
// the parts of the copy are its own. Copies of a Prefab share the builder.

#include <functional>
#include <memory>
#include <string>

namespace hunt {

class GameObject;

class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Prefab() = default;  // none
  Prefab(std::string name, Builder build)
      : state_(std::make_shared<const State>(State{std::move(name), std::move(build)})) {}

  explicit operator bool() const { return state_ != nullptr; }
  const std::string& name() const { return state_->name; }
  void Build(GameObject& root) const {
    if (state_->build) state_->build(root);
  }

 private:
  struct State {
    std::string name;
    Builder build;
  };
  std::shared_ptr<const State> state_;
};

}  // namespace hunt
