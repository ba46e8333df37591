#pragma once
// RandomSource: a seeded, deterministic stream of random draws. The game owns
// one and every simulated outside service owns its own, so draws in one never
// shift another's sequence.
//
//   RandomSource(seed), Seed(seed)   start (or restart) the stream for a seed
//   NextU64() NextU32() NextDouble() raw draws; NextDouble in [0, 1)
//   Range(int min, int max)          uniform in [min, max); min when equal;
//                                    in (max, min] when max < min
//   Range(float min, float max)      uniform in [min, max], both ends included
//   value()                          uniform in [0, 1], both ends included
//   rotation()                       uniform over unit quaternions
//   insideUnitSphere() onUnitSphere() insideUnitCircle()
//
// Invariants:
//  - A seed gives the same sequence on every platform, compiler and build
//    type: every draw is made from integers, and the few floating-point steps
//    are single correctly rounded operations (no library transcendentals).
//  - The state is the value: a copy continues the same stream independently,
//    so a copy is a snapshot and assigning it back restores it.
//  - Integer ranges have no modulo bias.

#include <array>
#include <cstdint>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed);
  void Seed(uint64_t seed);

  // -- Raw draws
  uint64_t NextU64();
  uint32_t NextU32();
  double NextDouble();

  // -- Ranges
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float value();

  // -- Geometry
  Quaternion rotation();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Vector2 insideUnitCircle();

  friend bool operator==(const RandomSource&, const RandomSource&) = default;

 private:
  uint32_t Below(uint32_t bound);  // uniform in [0, bound), bound > 0
  int64_t Coordinate();            // odd integer, uniform in [-(2^31 - 1), 2^31 - 1]

  std::array<uint64_t, 4> state_{};
};

}  // namespace hunt
