#pragma once
// GameObject: a named node of a scene's hierarchy that carries components.
//
//   GameObject::Create(name, parent)          a new object (active scene, or the
//                                             scene or prefab being built)
//   name(), setName(), tag(), setTag(), CompareTag(), layer(), setLayer()
//   activeSelf(), activeInHierarchy(), SetActive(bool)
//   transform(), scene()
//   AddComponent<T>(), GetComponent<T>(), GetComponents<T>(),
//   GetComponentInChildren<T>(inactive), GetComponentsInChildren<T>(inactive),
//   GetComponentInParent<T>()
//   GameObject::Find(name or "A/B/C"), FindWithTag(), FindGameObjectsWithTag()
//
// Ownership: a scene owns its root objects, an object its children and its
// components. Children are kept in sibling order; searches are depth first.

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/Component.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/ObjectPool.hpp"

namespace hunt {

class Transform;
class Scene;
struct SceneData;

namespace detail {

enum HookBits : uint8_t {
  kHookUpdate = 1 << 0,
  kHookFixedUpdate = 1 << 1,
  kHookLateUpdate = 1 << 2,
  kHookOnGUI = 1 << 3,
};

// Which per-frame hooks T overrides, decided at compile time so that the
// frame loop only visits behaviours that do something in a phase.
template <class T>
constexpr uint8_t HooksOf() {
  uint8_t mask = 0;
  if constexpr (requires { &T::Update; }) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) mask |= kHookOnGUI;
  }
  return mask;
}

template <class T>
constexpr ComponentType MakeComponentType() {
  constexpr uint8_t hooks = HooksOf<T>();
  ComponentType type{sizeof(T), alignof(T), nullptr, {nullptr, nullptr, nullptr, nullptr}, hooks, false};
  if constexpr (std::is_copy_constructible_v<T>) {
    type.copy = [](const Component& original, void* memory) {
      new (memory) T(static_cast<const T&>(original));
    };
  }
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    type.behaviour = true;
    if constexpr ((hooks & kHookUpdate) != 0) type.runs[0] = &HookRuns<T>::Update;
    if constexpr ((hooks & kHookFixedUpdate) != 0) type.runs[1] = &HookRuns<T>::FixedUpdate;
    if constexpr ((hooks & kHookLateUpdate) != 0) type.runs[2] = &HookRuns<T>::LateUpdate;
    if constexpr ((hooks & kHookOnGUI) != 0) type.runs[3] = &HookRuns<T>::OnGUI;
  }
  return type;
}

// The one description of component type T.
template <class T>
inline constexpr ComponentType kComponentType = MakeComponentType<T>();

}  // namespace detail

class GameObject final : public Object {
 public:
  // A new active object named `name`, under `parent` when given, else a root
  // of the active scene (or of the scene or prefab being built).
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);

  const std::string& name() const override { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation and deactivation hooks run at once, for the objects whose
  // active-in-hierarchy state changes.
  void SetActive(bool value);

  Transform& transform() const { return *transform_; }
  Scene scene() const;

  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // The first active object with this name, searching every loaded scene; a
  // path "A/B/C" walks down from a root named A.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // The same into `results` (cleared first): once it has grown, a search
  // made every frame does not allocate.
  static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& results);
  // Every root object of every loaded scene, the persistent scene last.
  static std::vector<GameObject*> AllRootObjects();

  // Hierarchy, in sibling order (Transform offers the engine's view of it).
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const { return children_[index].get(); }
  size_t componentCount() const { return components_.size(); }
  Component* component(size_t index) const { return components_[index].get(); }

  explicit GameObject(std::string name);  // use Create
  ~GameObject() override;

 private:
  friend class Engine;
  friend class Transform;
  friend class SceneManager;
  friend class Object;

  // The running engine's pool for components of this type.
  static ObjectPool& ComponentPool(const detail::ComponentType& type);
  // Takes ownership of a component built in memory from `pool`.
  void Attach(Component& component, const detail::ComponentType& type, ObjectPool& pool);
  void RefreshActive(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  // `c` as a T, or null: what a dynamic cast gives, found more cheaply
  // where the type allows.
  template <class T>
  static T* As(Component& c);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dying_ = false;
  bool awakenQueued_ = false;                   // Engine::EndConstruction's mark
  Transform* transform_ = nullptr;              // components_[0]
  std::vector<PoolPtr<Component>> components_;  // in the order added
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  SceneData* scene_ = nullptr;
};

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
  const detail::ComponentType& type = detail::kComponentType<T>;
  ObjectPool& pool = ComponentPool(type);
  void* memory = pool.Allocate();
  T* component = nullptr;
  try {
    component = new (memory) T();
  } catch (...) {
    pool.Free(memory);
    throw;
  }
  Attach(*component, type, pool);
  return component;
}

template <class T>
T* GameObject::As(Component& c) {
  if constexpr (std::is_same_v<std::remove_const_t<T>, Collider>) {
    // Colliders name themselves: no cast to search with.
    return c.AsCollider();
  } else if constexpr (std::is_final_v<T>) {
    // A component of a final type is exactly of that type: its description
    // says so without a cast.
    return c.type_ == &detail::kComponentType<std::remove_const_t<T>> ? static_cast<T*>(&c) : nullptr;
  } else {
    return dynamic_cast<T*>(&c);
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (T* t = As<T>(*c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (T* t = As<T>(*c)) out.push_back(t);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (T* t = As<T>(*c)) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeInHierarchy_) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* root : GameObject::AllRootObjects()) {
    root->CollectInChildren(out, includeInactive, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* root : GameObject::AllRootObjects()) {
    root->CollectInChildren(out, includeInactive, false);
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace hunt
