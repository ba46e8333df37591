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

#include <cstddef>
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

namespace detail {

// Calls one phase's hook on a stretch of a phase list whose members are all
// of one type: a direct call the compiler can inline, in place of a virtual
// call per member. Members no longer listed are skipped.
using PhaseRun = void (*)(Behaviour* const* members, std::size_t count);

// What the engine needs to know of a component type: its size (for its
// pool), how to copy one, and which per-frame hooks it overrides. One
// constant per type (ComponentTypeOf<T> in GameObject.hpp).
struct ComponentType {
  std::size_t size;
  std::size_t align;
  void (*copy)(const Component& original, void* memory);  // null: cannot be copied
  PhaseRun runs[4];                                       // by phase: Update, FixedUpdate, LateUpdate, OnGUI
  uint8_t hooks;                                          // the phases it takes part in
  bool behaviour;
};

template <class T>
struct HookRuns;

}  // namespace detail

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  // Cached: the per-frame path of most behaviours.
  Transform& transform() const { return *transform_; }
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

  Behaviour* behaviour();
  // The physics world walks moving hierarchies every step: a virtual call
  // finds their colliders where a cast per component would cost far more.
  virtual Collider* AsCollider() { return nullptr; }

  // The first fields fill the object header's tail; the hot ones follow
  // within the first cache line.
  uint8_t hooks_ = 0;    // which per-frame hooks the type overrides
  bool awoken_ = false;  // creation ran
  bool dying_ = false;   // destroyed this frame; memory goes at its end
  bool isBehaviour_ = false;
  Transform* transform_ = nullptr;  // its game object's
  GameObject* gameObject_ = nullptr;
  const detail::ComponentType* type_ = nullptr;  // set when attached
  uint64_t order_ = 0;                           // creation order: the order of every phase
};

}  // namespace hunt

#include "platform/engine/core/GameObject.hpp"
