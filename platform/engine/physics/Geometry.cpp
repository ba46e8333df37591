/*
 * Does the shape arithmetic under the colliders: it builds world-space boxes, capsules and
 * terrains with their bounds, and answers ray, overlap and capsule-contact questions about them.
 * Raycast, Overlap and CapsuleContact pick a routine by the shape's kind. A capsule is a core
 * segment with a radius, so its tests against boxes and other capsules find the closest points
 * first and then compare a distance. Terrains are read through TerrainData, in coordinates
 * relative to the shape's origin. Nothing is kept between calls except in the SurfaceMemo a caller
 * may pass to CapsuleContact.
 */
#include "platform/engine/physics/Geometry.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/physics/TerrainData.hpp"

namespace hunt::detail {
namespace {

// One threshold for direction components, squared lengths and the segment pair's denominator;
// below it the code takes a branch without the division.
constexpr float kParallel = 1e-8f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Box-space coordinates of a world point.
Vector3 ToLocal(const Obb& box, Vector3 p) {
  const Vector3 d = p - box.center;
  return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}

// Solves |m + d t| = radius for the nearer t. The quadratic has no leading factor, which holds for
// a d of unit length. A centre 5 ahead with radius 1 gives b = -5, c = 24, disc = 1 and t = 4.
bool RaySphere(Vector3 center, float radius, Vector3 o, Vector3 d, float& t, Vector3& normal) {
  const Vector3 m = o - center;
  const float b = Vector3::Dot(m, d);
  const float c = Vector3::Dot(m, m) - radius * radius;
  // The origin is outside and the ray points away from the centre.
  if (c > 0 && b > 0) return false;
  const float disc = b * b - c;
  if (disc < 0) return false;
  t = std::max(-b - std::sqrt(disc), 0.0f);
  normal = radius > 0 ? (o + d * t - center) / radius : -d;
  return true;
}

// Slab test along the box's own axes: the ray is inside the box between its latest entry and its
// earliest exit. From x = -5 along +x with half extent 1, that axis gives t0 = 4 and t1 = 6, and
// the normal is that of the -x face.
bool RayObb(const Obb& box, Vector3 o, Vector3 d, float maxDistance, RayResult& out) {
  const Vector3 lo = ToLocal(box, o);
  const Vector3 ld{Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
  if (std::fabs(lo.x) <= box.half.x && std::fabs(lo.y) <= box.half.y && std::fabs(lo.z) <= box.half.z)
    return false;  // starts inside
  // Starting exit at maxDistance makes a box beyond reach fail the enter > exit test below.
  float enter = Mathf::NegativeInfinity, exit = maxDistance;
  int enterAxis = -1;
  float enterSign = 1;
  for (int k = 0; k < 3; ++k) {
    const float h = box.half[k];
    // A ray parallel to a pair of faces is between them for its whole length or misses the box.
    if (std::fabs(ld[k]) < kParallel) {
      if (std::fabs(lo[k]) > h) return false;
      continue;
    }
    float t0 = (-h - lo[k]) / ld[k];
    float t1 = (h - lo[k]) / ld[k];
    float sign = -1;  // entering through the -h face
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = k;
      enterSign = sign;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  // With the origin outside, a negative entry means the box lies behind it. No entry axis at all
  // means a direction of about zero.
  if (enterAxis < 0 || enter < 0) return false;
  out.distance = enter;
  out.normal = box.axis[enterAxis] * enterSign;
  return true;
}

// Tests the two end spheres and the cylinder between them, and keeps the nearest hit. The early
// return for an inner start also keeps RaySphere's clamp to 0 from reporting a hit there.
bool RayCapsule(const CapsuleShape& c, Vector3 o, Vector3 d, float maxDistance, RayResult& out) {
  const Vector3 onAxis = ClosestOnSegment(c.a, c.b, o);
  if ((o - onAxis).sqrMagnitude() <= c.radius * c.radius) return false;  // starts inside
  float best = maxDistance;
  bool hit = false;
  Vector3 normal;
  auto consider = [&](float t, Vector3 n) {
    if (t >= 0 && t <= best) {
      best = t;
      normal = n;
      hit = true;
    }
  };
  float t;
  Vector3 n;
  if (RaySphere(c.a, c.radius, o, d, t, n)) consider(t, n);
  const Vector3 axis = c.b - c.a;
  const float length = axis.magnitude();
  // With both ends on one point the capsule is a ball, and the first sphere was enough.
  if (length > 0) {
    if (RaySphere(c.b, c.radius, o, d, t, n)) consider(t, n);
    const Vector3 u = axis / length;
    const Vector3 m = o - c.a;
    // Taking away the parts along the axis leaves a ray against a circle. dp can be shorter than
    // d, so this quadratic does need its leading factor A.
    const Vector3 dp = d - u * Vector3::Dot(d, u);
    const Vector3 mp = m - u * Vector3::Dot(m, u);
    const float A = Vector3::Dot(dp, dp);
    // A ray running along the axis can meet the capsule from outside just at its end spheres.
    if (A > kParallel) {
      const float B = Vector3::Dot(mp, dp);
      const float C = Vector3::Dot(mp, mp) - c.radius * c.radius;
      const float disc = B * B - A * C;
      if (disc >= 0) {
        const float tc = (-B - std::sqrt(disc)) / A;
        const float s = Vector3::Dot(m + d * tc, u);
        // The quadratic is for an endless cylinder; hits past either end of the segment are left
        // to the spheres.
        if (s >= 0 && s <= length) consider(tc, ((o + d * tc) - (c.a + u * s)) / c.radius);
      }
    }
  }
  if (!hit) return false;
  out.distance = best;
  out.normal = normal.normalized();
  return true;
}

// One triangle of cell (i, j): the plane y = h0 + sx (x - x0) + sz (z - z0)
// over the part of the cell where `upper` says (fx >= fz, or fx < fz).
bool RayCellTriangle(const TerrainData& t, int i, int j, bool lowerRight, Vector3 o, Vector3 d, float tMin,
                     float tMax, RayResult& out) {
  const float cx = t.cellSizeX(), cz = t.cellSizeZ();
  const float h00 = t.GetHeight(i, j), h10 = t.GetHeight(i + 1, j);
  const float h01 = t.GetHeight(i, j + 1), h11 = t.GetHeight(i + 1, j + 1);
  // The slopes come from the triangle's two edges along x and z. Both planes pass through the
  // corners (i, j) and (i + 1, j + 1), so the two triangles meet along the diagonal without a gap.
  const float sx = (lowerRight ? h10 - h00 : h11 - h01) / cx;
  const float sz = (lowerRight ? h11 - h10 : h01 - h00) / cz;
  const float x0 = static_cast<float>(i) * cx, z0 = static_cast<float>(j) * cz;
  // f is the origin's height above the plane and slope is how fast that height changes along the
  // ray. With f = 2 over flat ground and d.y = -0.5, the hit is at 2 / 0.5 = 4.
  const float f = o.y - (h00 + sx * (o.x - x0) + sz * (o.z - z0));
  const float slope = d.y - sx * d.x - sz * d.z;
  if (slope >= 0 || f < 0) return false;  // parallel, leaving, or below: one-sided
  const float hitT = -f / slope;
  if (hitT < tMin || hitT > tMax) return false;
  const Vector3 p = o + d * hitT;
  const float fx = (p.x - x0) / cx, fz = (p.z - z0) / cz;
  // The tolerance lets both triangles claim their shared edge, so rounding cannot let a ray slip
  // through between them.
  constexpr float e = 1e-4f;
  if (fx < -e || fx > 1 + e || fz < -e || fz > 1 + e) return false;
  if (lowerRight ? fx + e < fz : fx > fz + e) return false;
  out.distance = hitT;
  out.normal = Vector3(-sx, 1.0f, -sz).normalized();
  return true;
}

// Height above a cell's highest corner beyond which a ray passes it by.
constexpr float kCellClearance = 0.05f;

// Clips the ray to the terrain's box, then visits the grid cells along it in order and stops at
// the first one with a hit, which is the nearest. Subtracting the origin is the whole change of
// space: a terrain is neither turned nor scaled here.
bool RayTerrain(const TerrainData& t, Vector3 origin, Vector3 o, Vector3 d, float maxDistance,
                RayResult& out) {
  const Vector3 lo = o - origin;
  const Vector3 size = t.size();
  if (size.x <= 0 || size.z <= 0) return false;
  // Clip to the terrain's box.
  const Vector3 bmin{0, t.minHeight() - 0.01f, 0}, bmax{size.x, t.maxHeight() + 0.01f, size.z};
  // t0 starts at 0, so a ray that begins inside the box is walked from its own origin.
  float t0 = 0, t1 = maxDistance;
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(d[k]) < kParallel) {
      if (lo[k] < bmin[k] || lo[k] > bmax[k]) return false;
      continue;
    }
    float a = (bmin[k] - lo[k]) / d[k], b = (bmax[k] - lo[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  const int cells = t.heightmapResolution() - 1;
  const float cx = t.cellSizeX(), cz = t.cellSizeZ();
  const Vector3 start = lo + d * t0;
  // Rounding, or a start right on the far edge, can give an index just outside the grid.
  int i = std::clamp(static_cast<int>(std::floor(start.x / cx)), 0, cells - 1);
  int j = std::clamp(static_cast<int>(std::floor(start.z / cz)), 0, cells - 1);
  // Walk the cells the ray crosses in x-z order (a grid traversal).
  const int stepI = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
  const int stepJ = d.z > 0 ? 1 : (d.z < 0 ? -1 : 0);
  const float inf = Mathf::Infinity;
  // Going forward the next border is the cell's far side, going backward its near side.
  auto boundary = [](int cell, int step, float cellSize) {
    return static_cast<float>(cell + (step > 0 ? 1 : 0)) * cellSize;
  };
  // nextI and nextJ are the ray distances to the next cell border in x and z, and the deltas are
  // the distances between borders. With cells 2 wide, lo.x = 1 and d.x = 0.5, the borders are met
  // at 2, 6, 10. An axis the ray does not move along gets infinity, so a vertical ray ends at t1
  // in its first cell.
  float nextI = stepI != 0 ? (boundary(i, stepI, cx) - lo.x) / d.x : inf;
  float nextJ = stepJ != 0 ? (boundary(j, stepJ, cz) - lo.z) / d.z : inf;
  const float deltaI = stepI != 0 ? cx / std::fabs(d.x) : inf;
  const float deltaJ = stepJ != 0 ? cz / std::fabs(d.z) : inf;
  float cellEnter = t0;
  // A straight walk crosses at most about one border per cell on each axis, so this bound lies
  // beyond any real one.
  for (int guard = 0; guard < 2 * (cells + 2); ++guard) {
    const float cellExit = std::min({nextI, nextJ, t1});
    // Widened a little on both sides so that a hit right on a border is not lost to rounding by
    // both cells.
    const float a = std::max(t0, cellEnter - 1e-4f), b = std::min(t1, cellExit + 1e-4f);
    // A ray clear above the cell's highest corner over the whole cell meets
    // neither triangle: the margin covers the triangles' edge tolerance and
    // rounding, so only cells that could never hit are passed over.
    const float top = t.cellTop(i, j);
    // Height changes linearly along the ray, so its lowest point over the cell is at one of the
    // two ends.
    const float low = std::min(lo.y + d.y * a, lo.y + d.y * b);
    const bool clear = low > top + kCellClearance + 1e-3f * (top - t.minHeight());
    RayResult r1, r2;
    const bool h1 = !clear && RayCellTriangle(t, i, j, true, lo, d, a, b, r1);
    const bool h2 = !clear && RayCellTriangle(t, i, j, false, lo, d, a, b, r2);
    if (h1 || h2) {
      // Both triangles can be hit inside one cell; the nearer hit wins.
      out = (h1 && (!h2 || r1.distance <= r2.distance)) ? r1 : r2;
      return true;
    }
    if (cellExit >= t1) return false;
    cellEnter = cellExit;
    if (nextI <= nextJ) {
      i += stepI;
      nextI += deltaI;
    } else {
      j += stepJ;
      nextJ += deltaJ;
    }
    if (i < 0 || j < 0 || i >= cells || j >= cells) return false;
  }
  return false;
}

// Contact of a sphere with the height field, treating the ground under the
// sphere's centre as a plane.
bool SphereTerrain(const TerrainData& t, Vector3 origin, Vector3 c, float r, float reach, Contact& out,
                   SurfaceMemo* memo = nullptr) {
  const Vector3 lc = c - origin;
  const Vector3 size = t.size();
  // The centre decides: once it is past the terrain's edge there is no ground for the sphere.
  if (lc.x < 0 || lc.z < 0 || lc.x > size.x || lc.z > size.z) return false;
  float h;
  Vector3 n;
  const uint32_t x = std::bit_cast<uint32_t>(lc.x), z = std::bit_cast<uint32_t>(lc.z);
  // Height and normal depend on x and z alone, so a vertical sweep can reuse them. Comparing bits
  // accepts just the very same spot. The memo holds as long as the terrain's heights do not
  // change.
  if (memo && memo->terrain == &t && memo->x == x && memo->z == z) {
    h = memo->height;
    n = memo->normal;
  } else {
    t.SurfaceAt(lc.x, lc.z, h, n);
    if (memo) *memo = {&t, x, z, h, n};
  }
  // On a 45 degree slope n.y is about 0.707, so a centre 1 above the ground is 0.707 away from the
  // plane.
  const float distance = (lc.y - h) * n.y;  // to the plane, along its normal
  if (distance > r + reach) return false;
  out.normal = n;
  // A centre below the ground has a negative distance and gets a depth above r: 1 under flat
  // ground with r = 0.5 gives 1.5, enough to lift the sphere clear.
  out.depth = r - distance;
  out.point = c - n * distance;
  return true;
}

}  // namespace

// ------------------------------------------------------------------ shapes

Shape BoxShape(const Obb& box) {
  Shape s;
  s.kind = ShapeKind::Box;
  s.box = box;
  // Each world extent adds up what the three half axes contribute to it. A box of half extent 1
  // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along world x.
  const Vector3 e =
      Abs(box.axis[0]) * box.half.x + Abs(box.axis[1]) * box.half.y + Abs(box.axis[2]) * box.half.z;
  s.bounds.center = box.center;
  s.bounds.extents = e;
  return s;
}

Shape CapsuleOf(const CapsuleShape& capsule) {
  Shape s;
  s.kind = ShapeKind::Capsule;
  s.capsule = capsule;
  const Vector3 r{capsule.radius, capsule.radius, capsule.radius};
  s.bounds.SetMinMax(Vector3::Min(capsule.a, capsule.b) - r, Vector3::Max(capsule.a, capsule.b) + r);
  return s;
}

Shape TerrainShape(const TerrainData& terrain, Vector3 origin) {
  Shape s;
  s.kind = ShapeKind::Terrain;
  // The shape only points at the terrain data, which must outlive it. The bounds below use the
  // height range as it is at this call.
  s.terrain = &terrain;
  s.origin = origin;
  const Vector3 size = terrain.size();
  s.bounds.SetMinMax(origin + Vector3(0, terrain.minHeight(), 0),
                     origin + Vector3(size.x, terrain.maxHeight(), size.z));
  return s;
}

// --------------------------------------------------------------- closest

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // A segment of no length would divide by zero; its one point is the answer.
  if (len2 <= 0) return a;
  return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
}

// s and t are the fractions along the first and second segment. Segments shorter than the
// threshold are treated as points, so each division below has a divisor above zero.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kParallel && e <= kParallel) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kParallel) {
    t = Mathf::Clamp01(f / e);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= kParallel) {
      s = Mathf::Clamp01(-c / a);
    } else {
      const float b = Vector3::Dot(d1, d2);
      const float denom = a * e - b * b;
      // Closest point on the endless second line, with s held to the first segment. Parallel lines
      // have no single answer, so s = 0 is taken and t follows from it.
      s = denom > kParallel ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves the second segment it is pinned to that end and s is found again for the end
      // point. For (0,0,0)-(2,0,0) and (1,1,0)-(1,3,0), t comes out as -0.5, becomes 0, and s = 2
      // / 4 = 0.5.
      if (t < 0) {
        t = 0;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vector3 ClosestOnObb(const Obb& box, Vector3 p) {
  const Vector3 l = ToLocal(box, p);
  Vector3 q = box.center;
  // Clamping each box coordinate moves an outside point onto the surface and leaves an inside
  // point where it is, so its distance is about 0.
  for (int k = 0; k < 3; ++k) q += box.axis[k] * Mathf::Clamp(l[k], -box.half[k], box.half[k]);
  return q;
}

void ClosestSegmentObb(const Obb& box, Vector3 a, Vector3 b, Vector3& onSegment, Vector3& onBox) {
  // The squared distance to a convex set is convex along the segment: a
  // golden-section search finds its minimum to well under a micrometre.
  auto distance = [&](float t) {
    const Vector3 p = Vector3::LerpUnclamped(a, b, t);
    return (ClosestOnObb(box, p) - p).sqrMagnitude();
  };
  float lo = 0, hi = 1;
  if ((b - a).sqrMagnitude() > 0) {
    constexpr float kRatio = 0.618034f;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = distance(x1), f2 = distance(x2);
    // Each round keeps one of the two samples and computes one new one, shrinking the interval to
    // 0.618 of its length.
    for (int i = 0; i < 40; ++i) {
      if (f1 <= f2) {
        hi = x2;
        x2 = x1;
        f2 = f1;
        x1 = hi - kRatio * (hi - lo);
        f1 = distance(x1);
      } else {
        lo = x1;
        x1 = x2;
        f1 = f2;
        x2 = lo + kRatio * (hi - lo);
        f2 = distance(x2);
      }
    }
  }
  float t = 0.5f * (lo + hi);
  // The search closes in on an end without quite reaching it, so both ends are tried directly.
  // Ties go to the start, which also covers a segment of no length.
  if (distance(0) <= distance(t)) t = 0;
  if (distance(1) < distance(t)) t = 1;
  onSegment = Vector3::LerpUnclamped(a, b, t);
  onBox = ClosestOnObb(box, onSegment);
}

bool ObbsOverlap(const Obb& a, const Obb& b) {
  // Separating axes: the 3 + 3 face normals and the 9 edge cross products.
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
      // The cross product of nearly parallel edges is close to zero, and rounding alone could then
      // look like a separation. The small addition prevents that.
      AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  }
  const Vector3 d = b.center - a.center;
  const float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
  const float ea[3] = {a.half.x, a.half.y, a.half.z}, eb[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      // The axis a.axis[i] x b.axis[j] is not normalized: both sides of the comparison scale with
      // its length.
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// ------------------------------------------------------------ ray, overlap

bool Raycast(const Shape& shape, Vector3 origin, Vector3 direction, float maxDistance, RayResult& out) {
  // out is written just on a hit, whichever routine runs.
  switch (shape.kind) {
    case ShapeKind::Box:
      return RayObb(shape.box, origin, direction, maxDistance, out);
    case ShapeKind::Capsule:
      return RayCapsule(shape.capsule, origin, direction, maxDistance, out);
    case ShapeKind::Terrain:
      return shape.terrain && RayTerrain(*shape.terrain, shape.origin, origin, direction, maxDistance, out);
  }
  return false;
}

namespace {

bool BoxBelowTerrain(const Shape& terrain, const Obb& box) {
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 p = box.center;
    // Bit k of corner picks the side on axis k: corner 5, binary 101, is +x, -y, +z.
    for (int k = 0; k < 3; ++k) p += box.axis[k] * (((corner >> k) & 1) ? box.half[k] : -box.half[k]);
    const Vector3 l = p - terrain.origin;
    const Vector3 size = terrain.terrain->size();
    // A corner outside the terrain's footprint has no ground under it.
    if (l.x < 0 || l.z < 0 || l.x > size.x || l.z > size.z) continue;
    if (l.y <= terrain.terrain->HeightAt(l.x, l.z)) return true;
  }
  return false;
}

bool TerrainOverlap(const Shape& terrain, const Shape& other) {
  if (!terrain.terrain) return false;
  switch (other.kind) {
    case ShapeKind::Box:
      return BoxBelowTerrain(terrain, other.box);
    case ShapeKind::Capsule: {
      const CapsuleShape& c = other.capsule;
      Contact contact;
      // The lower end sphere stands for the whole capsule, here as in CapsuleContact.
      const Vector3 low = c.a.y <= c.b.y ? c.a : c.b;
      return SphereTerrain(*terrain.terrain, terrain.origin, low, c.radius, 0, contact) && contact.depth >= 0;
    }
    case ShapeKind::Terrain:
      return false;
  }
  return false;
}

}  // namespace

bool Overlap(const Shape& a, const Shape& b) {
  // The cheap bounds test comes first and spares most of the work for distant pairs.
  if (!a.bounds.Intersects(b.bounds)) return false;
  if (a.kind == ShapeKind::Terrain) return TerrainOverlap(a, b);
  if (b.kind == ShapeKind::Terrain) return TerrainOverlap(b, a);
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return ObbsOverlap(a.box, b.box);
  if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule) {
    Vector3 c1, c2;
    ClosestSegmentSegment(a.capsule.a, a.capsule.b, b.capsule.a, b.capsule.b, c1, c2);
    const float r = a.capsule.radius + b.capsule.radius;
    return (c1 - c2).sqrMagnitude() <= r * r;
  }
  // Terrains and pairs of one kind have returned by now, so one shape is a box and the other a
  // capsule.
  const Shape& box = a.kind == ShapeKind::Box ? a : b;
  const Shape& capsule = a.kind == ShapeKind::Box ? b : a;
  Vector3 onSegment, onBox;
  ClosestSegmentObb(box.box, capsule.capsule.a, capsule.capsule.b, onSegment, onBox);
  return (onSegment - onBox).sqrMagnitude() <= capsule.capsule.radius * capsule.capsule.radius;
}

// The normal points from the shape towards the capsule. Depth is positive for an overlap and
// negative for a gap of up to reach: radius 0.5 at distance 0.505 from a box with reach 0.01 gives
// -0.005, a touch that needs no push.
bool CapsuleContact(const Shape& shape, const CapsuleShape& c, float reach, Contact& out, SurfaceMemo* memo) {
  switch (shape.kind) {
    case ShapeKind::Terrain: {
      if (!shape.terrain) return false;
      const Vector3 low = c.a.y <= c.b.y ? c.a : c.b;
      return SphereTerrain(*shape.terrain, shape.origin, low, c.radius, reach, out, memo);
    }
    case ShapeKind::Capsule: {
      Vector3 mine, theirs;
      ClosestSegmentSegment(c.a, c.b, shape.capsule.a, shape.capsule.b, mine, theirs);
      const Vector3 between = mine - theirs;
      const float distance = between.magnitude();
      const float gap = distance - c.radius - shape.capsule.radius;
      if (gap > reach) return false;
      // Core segments that cross give no direction to part in, so up is used.
      out.normal = distance > 1e-6f ? between / distance : Vector3::up();
      out.depth = -gap;
      out.point = theirs + out.normal * shape.capsule.radius;
      return true;
    }
    case ShapeKind::Box: {
      Vector3 mine, theirs;
      ClosestSegmentObb(shape.box, c.a, c.b, mine, theirs);
      const Vector3 between = mine - theirs;
      const float distance = between.magnitude();
      if (distance > 1e-6f) {
        if (distance - c.radius > reach) return false;
        out.normal = between / distance;
        out.depth = c.radius - distance;
        out.point = theirs;
        return true;
      }
      // The core segment is inside the box: leave through the nearest face.
      const Vector3 l = ToLocal(shape.box, mine);
      int best = 0;
      float bestGap = Mathf::Infinity;
      for (int k = 0; k < 3; ++k) {
        // The way from the point to the nearer of the two faces on this axis; the smallest is the
        // shortest way out.
        const float gap = shape.box.half[k] - std::fabs(l[k]);
        if (gap < bestGap) {
          bestGap = gap;
          best = k;
        }
      }
      out.normal = shape.box.axis[best] * (l[best] >= 0 ? 1.0f : -1.0f);
      // The point must reach the face and then clear it by the radius: a gap of 0.2 with radius
      // 0.5 gives 0.7.
      out.depth = c.radius + bestGap;
      out.point = mine + out.normal * bestGap;
      return true;
    }
  }
  return false;
}

}  // namespace hunt::detail
