#pragma once
// Behaviour: a component with an enabled switch, lifecycle hooks and timed
// sequences. Game components derive from it (MonoBehaviour is the same type).
//
// Hooks, in the engine's order (see Engine::Step):
//   Awake              once, at the object's first activation (even if disabled)
//   OnEnable           each time it becomes active and enabled
//   Start              once, before its first Update (enabled components only)
//   FixedUpdate        every physics step (0.02 s of game time)
//   Update             every frame
//   LateUpdate         every frame, after sequences resumed
//   OnGUI              the interface pass
//   OnDisable          each time it stops being active and enabled
//   OnDestroy          when destroyed (only if Awake ran)
//   OnTriggerEnter(2D) a collider entered its trigger (sent even when disabled)
//   OnApplicationFocus the application gained or lost focus
//   OnApplicationQuit  the application is quitting
//
// Only the per-frame hooks a type overrides are called: a behaviour without an
// Update costs nothing per frame.

#include <cstddef>
#include <cstdint>

#include "platform/engine/core/Component.hpp"
#include "platform/engine/time/Sequence.hpp"

namespace hunt {

class Collider;
class Collider2D;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationQuit() {}

  // Runs the sequence up to its first wait, now. On an inactive object it logs
  // an error and runs nothing (the returned handle is empty).
  CoroutineHandle StartCoroutine(Sequence sequence);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

 private:
  friend class Engine;
  friend class Scheduler;
  friend class PhaseList;
  template <class T>
  friend struct detail::HookRuns;

  bool enabled_ = true;
  bool listed_ = false;           // takes part in the per-frame phases
  bool started_ = false;          // Start ran
  bool enableCalled_ = false;     // between OnEnable and OnDisable
  bool startQueued_ = false;      // waiting for its Start
  uint8_t inLists_ = 0;           // phase lists that physically hold it
  uint32_t sequences_ = 0;        // live sequences it owns
  uint32_t firstSequence_ = ~0u;  // the scheduler's list of them
};

using MonoBehaviour = Behaviour;

inline Behaviour* Component::behaviour() { return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr; }

namespace detail {

// The phase runs of a behaviour type T. Every member of a run was made as a
// T (AddComponent<T> or a copy of one), so the qualified call reaches the
// same override the virtual call would.
template <class T>
struct HookRuns {
  static void Update(Behaviour* const* members, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (members[i]->listed_) static_cast<T*>(members[i])->T::Update();
    }
  }
  static void FixedUpdate(Behaviour* const* members, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (members[i]->listed_) static_cast<T*>(members[i])->T::FixedUpdate();
    }
  }
  static void LateUpdate(Behaviour* const* members, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (members[i]->listed_) static_cast<T*>(members[i])->T::LateUpdate();
    }
  }
  static void OnGUI(Behaviour* const* members, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (members[i]->listed_) static_cast<T*>(members[i])->T::OnGUI();
    }
  }
};

}  // namespace detail
}  // namespace hunt
