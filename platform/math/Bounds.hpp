#pragma once
// Bounds: an axis-aligned box in world space, kept as its centre and its
// extents (half the size). Colliders report their world bounds with it; the
// broad phase and the trigger search compare them.
//
//   Bounds(center, size), center, extents, size(), min(), max(), SetMinMax()
//   Contains(point), Intersects(other), Encapsulate(point | bounds), Expand()
//   SqrDistance(point), ClosestPoint(point)
//
// Invariants:
//  - Contains and Intersects include the faces: a box that only touches
//    another intersects it, and a point on a face is contained.
//  - Extents are never negative when built through the constructor or
//    SetMinMax; Encapsulate only grows a box.

#include "platform/math/Mathf.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  // -- Construction
  constexpr Bounds() = default;
  constexpr Bounds(Vector3 centerValue, Vector3 size) : center(centerValue), extents(size * 0.5f) {}
  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
  }

  // -- Measures
  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  // -- Tests
  constexpr bool Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  constexpr Vector3 ClosestPoint(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
  }
  constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

  // -- Growing
  constexpr void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  constexpr void Encapsulate(const Bounds& o) {
    SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
  }
  // Grows the size by `amount` on every axis (the extents by half of it).
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

}  // namespace hunt
