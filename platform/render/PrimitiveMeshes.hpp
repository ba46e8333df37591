#pragma once
// PrimitiveMeshes: the triangles of the engine's primitive kinds, at unit
// size (a size-1 box, a sphere of diameter 1, a cylinder, cone or capsule of
// diameter 1 and height 1 standing on local y, a plane in x-z), as plain
// triangle lists of positions and normals. Instances scale them to their
// size; a capsule's rounded ends depend on its proportions, so capsules come
// in variants by height over diameter.
//
//   Build(kind, variant)        the triangles: 6 floats per vertex (position, normal)
//   CapsuleVariant(size)        the variant for a capsule of that size (0 for other kinds)
//   kCapsuleVariants            how many there are

#include <vector>

#include "platform/engine/render/Mesh.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class PrimitiveMeshes {
 public:
  static constexpr int kCapsuleVariants = 24;  // height / diameter from 1 to 12 in halves
  static std::vector<float> Build(MeshKind kind, int variant = 0);
  static int CapsuleVariant(Vector3 size);
};

}  // namespace hunt
