#pragma once
// ObjectModel: the engine's side of the object model, for the engine's own
// object types (GameObject, Component, Behaviour, Transform, Object,
// SceneManager) and the engine's tests. Game code never needs it: it goes
// through those types' public operations, which call these at the right
// moments. Each call acts on the engine it was made with.
//
//   CreateObject(name, parent)          a new object with its transform (in the
//                                       construction target, or the active scene)
//   ComponentAttached(c)                numbers it; creation and activation unless constructing
//   ComponentPool(type)                 the memory of that type's components
//   ActiveChanged(o, nowActive)         activation or deactivation of the subtree
//   EnabledChanged(b)                   activation or deactivation of one behaviour
//   Destroy(object, delay), DestroyNow(o), DontDestroyOnLoad(o)
//   MarkDestroyed(o), FreeDestroyed()   many ends now, their memory in one pass
//   BeginConstruction(target), EndConstruction(), constructing()
//                                       objects made in between get creation and
//                                       activation at the outermost End
//   Clone(original, parent)             copies a subtree (only while constructing)
//   AllRootObjects()                    every loaded scene's roots, the persistent scene last
//   StartSequence(owner, sequence, out) runs it up to its first wait; an error line
//                                       and nothing run when the owner is inactive

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Engine.hpp"

namespace hunt {

class ObjectModel {
 public:
  explicit ObjectModel(Engine& engine) : engine_(engine) {}
  // The running engine's.
  static ObjectModel Current() { return ObjectModel(Engine::current()); }

  GameObject& CreateObject(std::string name, GameObject* parent) {
    return engine_.CreateObject(std::move(name), parent);
  }
  void ComponentAttached(Component& component) { engine_.ComponentAttached(component); }
  ObjectPool& ComponentPool(const detail::ComponentType& type) { return engine_.ComponentPool(type); }
  void ActiveChanged(GameObject& object, bool nowActive) { engine_.ActiveChanged(object, nowActive); }
  void EnabledChanged(Behaviour& behaviour) { engine_.EnabledChanged(behaviour); }
  void Destroy(Object& object, float delay) { engine_.Destroy(object, delay); }
  void DestroyNow(GameObject& object) { engine_.DestroyNow(object); }
  void MarkDestroyed(GameObject& object) { engine_.MarkDestroyed(object); }
  void FreeDestroyed() { engine_.FlushDestroys(); }
  void DontDestroyOnLoad(GameObject& object) { engine_.DontDestroyOnLoad(object); }
  void BeginConstruction(SceneData* target) { engine_.BeginConstruction(target); }
  void EndConstruction() { engine_.EndConstruction(); }
  bool constructing() const { return engine_.constructing(); }
  GameObject* Clone(const GameObject& original, GameObject* parent) {
    return engine_.Clone(original, parent);
  }
  std::vector<GameObject*> AllRootObjects() { return engine_.AllRootObjects(); }
  void ForEachRoot(const std::function<void(GameObject&)>& visit) { engine_.ForEachRoot(visit); }
  void HierarchyChanged() { engine_.HierarchyChanged(); }
  const std::vector<GameObject*>& TaggedObjects(std::string_view tag) { return engine_.TaggedObjects(tag); }
  void StartSequence(Behaviour& owner, Sequence sequence, CoroutineHandle& out) {
    engine_.StartSequence(owner, std::move(sequence), out);
  }

 private:
  Engine& engine_;
};

}  // namespace hunt
