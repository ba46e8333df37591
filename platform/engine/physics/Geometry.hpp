#pragma once
// The physics folder's own geometry (not for other folders): the world-space
// shapes colliders become, and the ray, closest-point, overlap and contact
// tests between them.
//
//   Shape            a box (oriented), a capsule (a sphere when both ends
//                    meet) or a height field, with its world bounds
//   Raycast          the first entry into a shape along a ray
//   Overlap          whether two shapes share any point
//   CapsuleContact   how deep a capsule sits in a shape, and which way out
//
// Rays only enter shapes: a ray that starts inside a box or a capsule, or
// below a height field, does not hit it.

#include <cstdint>

#include "platform/math/Bounds.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class TerrainData;

namespace detail {

struct Obb {
  Vector3 center;
  Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // unit, orthogonal
  Vector3 half;                                                             // half extents along the axes
};

struct CapsuleShape {
  Vector3 a;  // centres of the end spheres; equal for a sphere
  Vector3 b;
  float radius = 0;
};

enum class ShapeKind : uint8_t { Box, Capsule, Terrain };

struct Shape {
  ShapeKind kind = ShapeKind::Box;
  Obb box;
  CapsuleShape capsule;
  const TerrainData* terrain = nullptr;  // kept alive by its collider
  Vector3 origin;                        // the terrain's corner
  Bounds bounds;
};

Shape BoxShape(const Obb& box);
Shape CapsuleOf(const CapsuleShape& capsule);
Shape TerrainShape(const TerrainData& terrain, Vector3 origin);

struct RayResult {
  float distance = 0;
  Vector3 normal;
};

// `direction` is a unit vector.
bool Raycast(const Shape& shape, Vector3 origin, Vector3 direction, float maxDistance, RayResult& out);
bool Overlap(const Shape& a, const Shape& b);

struct Contact {
  Vector3 normal;   // out of the shape, toward the capsule
  float depth = 0;  // positive when they overlap
  Vector3 point;    // the shape's point nearest the capsule's core
};
// The last terrain surface point read, by its exact local coordinates: a
// capsule pushed or stepped straight up or down reads the same point again.
// Valid while the terrains it names stay unchanged.
struct SurfaceMemo {
  const TerrainData* terrain = nullptr;
  uint32_t x = 0, z = 0;  // the coordinates' bits
  float height = 0;
  Vector3 normal;
};
// False when the capsule is farther than `reach` from the shape.
bool CapsuleContact(const Shape& shape, const CapsuleShape& capsule, float reach, Contact& out,
                    SurfaceMemo* memo = nullptr);

// -- Closest points
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p);
void ClosestSegmentSegment(Vector3 a1, Vector3 b1, Vector3 a2, Vector3 b2, Vector3& c1, Vector3& c2);
Vector3 ClosestOnObb(const Obb& box, Vector3 p);
void ClosestSegmentObb(const Obb& box, Vector3 a, Vector3 b, Vector3& onSegment, Vector3& onBox);
bool ObbsOverlap(const Obb& a, const Obb& b);

}  // namespace detail
}  // namespace hunt
