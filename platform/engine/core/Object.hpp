#pragma once
// Object: the base of everything that lives in a scene (game objects and
// components), and Ref<T>, the weak reference used for every cross reference.
//
//   Ref<T> r = component;     // tests false once the object is destroyed
//   if (r) r->DoSomething();  // the engine's null test for destroyed objects
//
// Objects are owned by their scene (game objects) or their game object
// (components); nobody else owns them. A Ref never keeps an object alive: it
// shares a small liveness cell with the object, which outlives it. Refs are
// for the main thread only.

#include <cassert>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace hunt {

class GameObject;
class Component;
class Prefab;
class Transform;
struct Vector3;
struct Quaternion;
template <class T>
class Ref;

namespace detail {

// The liveness cell an object shares with the Refs to it. Intrusively counted
// (main thread only), so copying a Ref is two plain increments.
class LifeCell {
 public:
  static LifeCell* Create() { return new LifeCell; }
  void Retain() { ++refs_; }
  void Release() {
    if (--refs_ == 0) Free(this);
  }
  bool alive() const { return alive_; }
  void Kill() { alive_ = false; }

 private:
  LifeCell() = default;
  // Out of line: with the delete in view, GCC 12 warns of a use after free
  // wherever one count is dropped while another is still held.
  static void Free(LifeCell* cell);
  uint32_t refs_ = 1;
  bool alive_ = true;
};

// Owns one count of a LifeCell.
class LifeHandle {
 public:
  LifeHandle() = default;
  explicit LifeHandle(LifeCell* adopted) : cell_(adopted) {}
  LifeHandle(const LifeHandle& o) : cell_(o.cell_) {
    if (cell_) cell_->Retain();
  }
  LifeHandle(LifeHandle&& o) noexcept : cell_(std::exchange(o.cell_, nullptr)) {}
  LifeHandle& operator=(LifeHandle o) noexcept {
    std::swap(cell_, o.cell_);
    return *this;
  }
  ~LifeHandle() {
    if (cell_) cell_->Release();
  }
  LifeCell* get() const { return cell_; }
  bool alive() const { return cell_ && cell_->alive(); }

 private:
  LifeCell* cell_ = nullptr;
};

}  // namespace detail

class Object {
 public:
  Object() : life_(detail::LifeCell::Create()) {}
  // A copy (used when cloning a game object) is a new object: its own life
  // and identity.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_.get()->Kill(); }

  // The name of the object (a component answers its game object's name).
  virtual const std::string& name() const = 0;
  // Unique among the objects of one engine run, in creation order.
  int GetInstanceID() const { return id_; }
  // False from the moment the object is destroyed (end of frame), like the
  // engine's null test.
  bool alive() const { return life_.alive(); }

  // Destroys a game object (with its children and components) or a single
  // component at the end of the frame, or after `delay` seconds of game time.
  static void Destroy(Object* object, float delay = 0);
  static void Destroy(const Ref<Object>& object, float delay = 0);
  // Moves a root game object (or a component's root object) into the
  // persistent scene, so it survives scene loads.
  static void DontDestroyOnLoad(Object* object);

  // The first component of type T on an object active in the hierarchy (or on
  // any object with includeInactive), searching every loaded scene depth
  // first; a disabled component on an active object counts.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // A new object built from the prefab (named "<name>(Clone)"), at a world
  // position and rotation, under `parent` when given. Its creation and
  // activation run after it is fully built.
  static GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  // A copy of a live object and its subtree: names, tags, layers, activity,
  // transforms and every copyable component's fields. References inside the
  // copied components keep pointing where the original's did.
  static GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

 protected:
  // Marks the object dead at once (its memory goes later).
  void Kill() { life_.get()->Kill(); }

 private:
  template <class T>
  friend class Ref;
  friend class Engine;

  detail::LifeHandle life_;
  int id_ = 0;
};

// A weak handle to an engine object: tests false once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): `ref = nullptr` clears it
  Ref(T* object)          // NOLINT(google-explicit-constructor): reads like a field assignment
      : ptr_(object), life_(object ? Cell(object) : detail::LifeHandle()) {}
  Ref(T& object) : Ref(&object) {}  // NOLINT(google-explicit-constructor)
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : ptr_(other.ptr_), life_(other.life_) {}

  explicit operator bool() const { return ptr_ && life_.alive(); }
  // The object, or null once destroyed.
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const {
    assert(*this && "dereferenced a destroyed or empty Ref");
    return ptr_;
  }
  T& operator*() const {
    assert(*this && "dereferenced a destroyed or empty Ref");
    return *ptr_;
  }
  void reset() { *this = Ref(); }

  // Like the engine's equality: two dead references compare equal to null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Ref;
  template <class U, class V>
  friend Ref<U> RefCast(const Ref<V>&);

  static detail::LifeHandle Cell(const T* object) {
    detail::LifeCell* cell = static_cast<const Object*>(object)->life_.get();
    cell->Retain();
    return detail::LifeHandle(cell);
  }

  T* ptr_ = nullptr;
  detail::LifeHandle life_;
};

// Down- or cross-casts a reference; empty when the object is not a U.
template <class U, class V>
Ref<U> RefCast(const Ref<V>& r) {
  return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace hunt
