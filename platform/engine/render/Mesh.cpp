/*
 * Maps each mesh kind to a fixed name; a value outside the enumerators falls past the switch and
 * gives "Box".
 */
#include "platform/engine/render/Mesh.hpp"

namespace hunt {

const char* MeshKindName(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
      return "Box";
    case MeshKind::Sphere:
      return "Sphere";
    case MeshKind::Capsule:
      return "Capsule";
    case MeshKind::Cylinder:
      return "Cylinder";
    case MeshKind::Cone:
      return "Cone";
    case MeshKind::Plane:
      return "Plane";
  }
  return "Box";
}

}  // namespace hunt
