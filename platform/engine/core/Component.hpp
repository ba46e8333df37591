#pragma once
// Component: something attached to a game object. Behaviours (components with
// an enabled switch and lifecycle hooks) derive from Behaviour; Transform is a
// plain component every game object has.
//
//   gameObject(), transform(), name(), tag(), CompareTag(tag)
//   GetComponent<T>(), GetComponents<T>(), GetComponentInChildren<T>(inactive),
//   GetComponentsInChildren<T>(inactive), GetComponentInParent<T>()
//
// A component belongs to exactly one game object for its whole life.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Object.hpp"

namespace hunt {

class GameObject;
class Transform;
class Behaviour;
class Collider;
class PhysicsWorld;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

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

 protected:
  Component() = default;
  // Cloning copies the fields; the engine gives the copy its own bookkeeping.
  Component(const Component&) = default;

 private:
  friend class GameObject;
  friend class Engine;
  friend class PhaseList;
  friend class PhysicsWorld;

  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  virtual Behaviour* AsBehaviour() { return nullptr; }
  // The physics world walks moving hierarchies every step: a virtual call
  // finds their colliders where a cast per component would cost far more.
  virtual Collider* AsCollider() { return nullptr; }

  GameObject* gameObject_ = nullptr;
  Behaviour* behaviour_ = nullptr;  // this, when it is a Behaviour
  Cloner cloner_ = nullptr;         // null when the type cannot be copied
  uint64_t order_ = 0;              // creation order: the order of every phase
  uint8_t hooks_ = 0;               // which per-frame hooks the type overrides
  bool awoken_ = false;             // creation ran
  bool dying_ = false;              // destroyed this frame; memory goes at its end
};

}  // namespace hunt

#include "platform/engine/core/GameObject.hpp"
