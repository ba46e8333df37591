/*
 * Checks and routes the static operations on scene objects to the engine through ObjectModel. The
 * destroy and persistence calls ignore null or dead objects. Both kinds of Instantiate follow one
 * order: begin construction, build or clone, set the pose if one was given, end construction.
 * Creation and activation wait for the outermost end, so an Instantiate nested in another
 * construction returns before they have run.
 */
#include "platform/engine/core/Object.hpp"

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/ObjectModel.hpp"
#include "platform/engine/core/Prefab.hpp"
#include "platform/engine/core/Transform.hpp"

namespace hunt {

void detail::LifeCell::Free(LifeCell* cell) { delete cell; }

namespace {

// Under a parent no target scene is named; a root object goes to the active scene.
SceneData* TargetScene(Engine& engine, Transform* parent) {
  return parent ? nullptr : &engine.scenes().activeData();
}

}  // namespace

void Object::Destroy(Object* object, float delay) {
  if (!object || !object->alive()) return;
  ObjectModel::Current().Destroy(*object, delay);
}

// A dead Ref yields null from get(), which the pointer overload ignores.
void Object::Destroy(const Ref<Object>& object, float delay) { Destroy(object.get(), delay); }

void Object::DontDestroyOnLoad(Object* object) {
  if (!object || !object->alive()) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    // A component stands for the game object that holds it.
    if (auto* c = dynamic_cast<Component*>(object)) go = &c->gameObject();
  }
  if (go) ObjectModel::Current().DontDestroyOnLoad(*go);
}

namespace {

// Builds the prefab and places it before its creation and activation run,
// so its hooks see where it stands.
GameObject* BuildPrefab(const Prefab& prefab, Transform* parent, const Vector3* position,
                        const Quaternion* rotation) {
  if (!prefab) {
    Debug::LogError("The object you want to instantiate is null.");
    return nullptr;
  }
  Engine& engine = Engine::current();
  ObjectModel model(engine);
  model.BeginConstruction(TargetScene(engine, parent));
  GameObject* root = &model.CreateObject(prefab.name() + "(Clone)", parent ? &parent->gameObject() : nullptr);
  try {
    prefab.Build(*root);
  } catch (...) {
    model.EndConstruction();
    throw;
  }
  // Testing position alone is enough: the callers pass both pointers or neither.
  if (position) root->transform().SetPositionAndRotation(*position, *rotation);
  model.EndConstruction();
  return root;
}

}  // namespace

GameObject* Object::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                Transform* parent) {
  return BuildPrefab(prefab, parent, &position, &rotation);
}

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
  return BuildPrefab(prefab, parent, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
  Engine& engine = Engine::current();
  ObjectModel model(engine);
  model.BeginConstruction(TargetScene(engine, parent));
  GameObject* copy = model.Clone(original, parent ? &parent->gameObject() : nullptr);
  // The pose is set before construction ends, so activation hooks don't see the original's
  // placement.
  copy->transform().SetPositionAndRotation(position, rotation);
  model.EndConstruction();
  return copy;
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
  Engine& engine = Engine::current();
  ObjectModel model(engine);
  model.BeginConstruction(TargetScene(engine, parent));
  GameObject* copy = model.Clone(original, parent ? &parent->gameObject() : nullptr);
  model.EndConstruction();
  return copy;
}

}  // namespace hunt
