#pragma once
// Mesh: the shape a MeshRenderer draws, as a primitive kind and its size in
// the object's local units. Headless runs draw nothing; a renderer turns a
// kind and a size into triangles.
//
//   Mesh{MeshKind::Box, {1.2f, 0.6f, 0.5f}}   a box 1.2 x 0.6 x 0.5 around the local origin
//   Mesh{MeshKind::Cone, {3, 6, 3}, {0, 5, 0}} a cone around the local point (0, 5, 0)
//
// Sizes are full extents: a Sphere of size (1, 1, 1) has radius 0.5; a
// Cylinder, Capsule or Cone stands along local y, size.x and size.z its
// diameters, size.y its height; a Plane lies in local x-z. `center` places
// the primitive in the object's space, so one object can carry several.

#include "platform/math/Vector3.hpp"

namespace hunt {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Cone, Plane };

const char* MeshKindName(MeshKind kind);

struct Mesh {
  MeshKind kind = MeshKind::Box;
  Vector3 size = Vector3::one();
  Vector3 center = Vector3::zero();
  friend bool operator==(const Mesh&, const Mesh&) = default;
};

}  // namespace hunt
