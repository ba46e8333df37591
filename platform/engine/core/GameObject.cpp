/*
 * Builds game objects, takes in their components, switches them on and off, and searches the
 * loaded scenes by name, path or tag. Each object caches whether it is active in the hierarchy.
 * SetActive rewrites that cache down the subtree before telling the engine, and the searches read
 * it to skip inactive branches whole. Work that needs engine-wide state goes through
 * ObjectModel::Current().
 */
#include "platform/engine/core/GameObject.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/ObjectModel.hpp"
#include "platform/engine/core/Scene.hpp"
#include "platform/engine/core/Transform.hpp"

namespace hunt {
namespace {

// Depth-first search of one tree for an active object with this name.
GameObject* FindActive(GameObject& o, std::string_view name) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name) return &o;
  for (size_t i = 0; i < o.childCount(); ++i) {
    if (GameObject* hit = FindActive(*o.child(i), name)) return hit;
  }
  return nullptr;
}

void CollectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  // With firstOnly, a non-empty `out` is the stop signal for the whole recursion, so the caller
  // must pass it in empty.
  if (!o.activeInHierarchy() || (firstOnly && !out.empty())) return;
  if (o.CompareTag(tag)) out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) CollectTagged(*o.child(i), tag, out, firstOnly);
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return &ObjectModel::Current().CreateObject(std::move(name), parent ? &parent->gameObject() : nullptr);
}

ObjectPool& GameObject::ComponentPool(const detail::ComponentType& type) {
  return ObjectModel::Current().ComponentPool(type);
}

void GameObject::Attach(Component& component, const detail::ComponentType& type, ObjectPool& pool) {
  components_.push_back(PoolPtr<Component>(&component, PoolDelete<Component>{&pool}));
  component.gameObject_ = this;
  // The cast is unchecked, so a Transform must be the first component attached; its own transform_
  // then points to itself.
  if (!transform_) transform_ = static_cast<Transform*>(&component);  // every object's first
  component.transform_ = transform_;
  component.type_ = &type;
  component.hooks_ = type.hooks;
  component.isBehaviour_ = type.behaviour;
  component.awoken_ = false;  // a copy starts its own life
  component.dying_ = false;
  ObjectModel::Current().ComponentAttached(component);
}

void GameObject::RefreshActive(bool parentActive) {
  // A child switched off itself stays inactive under an active parent, and so does everything
  // below it.
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (auto& child : children_) child->RefreshActive(activeInHierarchy_);
}

void GameObject::setTag(std::string tag) {
  tag_ = std::move(tag);
  // Tag searches are kept per hierarchy version; without this, TaggedObjects could return a list
  // from before the change.
  ObjectModel::Current().HierarchyChanged();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  const bool parentActive = !parent_ || parent_->activeInHierarchy_;
  const bool now = value && parentActive;
  // Under an inactive parent, SetActive(true) gives now = true && false = false, which equals the
  // cached state: only activeSelf_ changes and no hook runs. A later RefreshActive from the parent
  // picks it up.
  if (now == activeInHierarchy_) return;
  RefreshActive(parentActive);
  ObjectModel::Current().ActiveChanged(*this, now);
}

Scene GameObject::scene() const { return scene_ ? Scene::FromHandle(scene_->handle) : Scene(); }

std::vector<GameObject*> GameObject::AllRootObjects() { return ObjectModel::Current().AllRootObjects(); }

GameObject* GameObject::Find(std::string_view path) {
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* root : AllRootObjects()) {
      if (GameObject* hit = FindActive(*root, path)) return hit;
    }
    return nullptr;
  }
  // A path walks down from a root, one name per level.
  const std::string_view first = path.substr(0, slash);
  for (GameObject* root : AllRootObjects()) {
    if (root->name() != first || !root->activeInHierarchy()) continue;
    // For "A/B/C", `first` is "A" and the transform gets "B/C". Roots may share a name, so a miss
    // or an inactive hit moves on to the next root.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) {
      if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* root : AllRootObjects()) {
    CollectTagged(*root, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& results) {
  const std::vector<GameObject*>& found = ObjectModel::Current().TaggedObjects(tag);
  // Copies the engine's kept list, so later searches leave the caller's results alone; assign
  // reuses capacity already grown.
  results.assign(found.begin(), found.end());
}

}  // namespace hunt
