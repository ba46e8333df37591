/*
 * Resolves layer names and indices through the running engine's physics world, or through the
 * fixed built-in table when no engine runs. Setting a name has no such fallback and needs a
 * current engine.
 */
#include "platform/engine/physics/LayerMask.hpp"

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt {
namespace {

// Without a running engine only the built-in names are known.
std::string_view BuiltInName(int layer) {
  switch (layer) {
    case 0:
      return "Default";
    case 1:
      return "TransparentFX";
    case 2:
      return "Ignore Raycast";
    case 4:
      return "Water";
    case 5:
      return "UI";
    default:
      return {};
  }
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (Engine* engine = Engine::currentOrNull()) return engine->System<PhysicsWorld>().LayerIndex(name);
  // Unnamed slots yield an empty view, so without this check an empty name would match layer 3,
  // the first slot without a name.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i) {
    if (BuiltInName(i) == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (Engine* engine = Engine::currentOrNull()) return engine->System<PhysicsWorld>().LayerName(layer);
  return std::string(BuiltInName(layer));
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Unknown names come back as -1, which must not reach the shift. "Default" and "Water" give 1
    // | 16 = 17.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (!Engine::current().System<PhysicsWorld>().SetLayerName(layer, std::move(name))) {
    Debug::LogError("Layer " + ToString(layer) + " cannot be named: it is built in or not between 0 and 31.");
    return false;
  }
  return true;
}

}  // namespace hunt
