#pragma once
// The hunted animals: their bodies (one collider, hit zone and damage
// receiver per zone, drawn by mesh renderers), their state machine, and the
// routes they walk, laid on the ground at the animal's pivot height.
//
//   BuildRoutes(name, kind, distance, length, terrain)   the route objects under a root `name`
//   BuildAnimal(name, parent, kind, setup)                an inactive target animal
//
// Deer and wolves stand on a small ball between their legs (their
// controller), so shots meet the zones around it.

#include <memory>
#include <string>
#include <vector>

#include "content/HuntContent.hpp"
#include "platform/engine/animation/RuntimeAnimatorController.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Prefab.hpp"
#include "platform/engine/physics/TerrainData.hpp"
#include "platform/engine/ui/Material.hpp"

namespace hunt::content {

enum class AnimalKind { Deer, Wolf };

// The layer of the animals: the scope's mark turns red over it.
inline constexpr int kAnimalsLayer = 3;

// Height of the animal's pivot (its body's centre) above the ground.
float PivotHeight(AnimalKind kind);

std::vector<Ref<GameObject>> BuildRoutes(const std::string& name, AnimalKind kind, float distance,
                                         float length, const RouteSpec& spec, const TerrainData& terrain);

struct AnimalSetup {
  const HuntContent* content = nullptr;
  std::vector<Ref<GameObject>> routes;
  float walkSpeed = 3;
  float slowSpeed = 1;
  std::shared_ptr<const RuntimeAnimatorController> controller;
  Material coat;
  Material marker;  // the marker above the animal
};

std::shared_ptr<const RuntimeAnimatorController> AnimalStates();

GameObject* BuildAnimal(std::string name, Transform* parent, AnimalKind kind, const AnimalSetup& setup);

// The effect a shot leaves where it strikes a body.
Prefab ImpactPrefab();

}  // namespace hunt::content
