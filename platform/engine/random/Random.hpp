#pragma once
// Random: the engine's static API over the game's one seeded random source.
//   Range(int min, int max)      [min, max); min when min == max
//   Range(float min, float max)  [min, max], both ends included
//   value()                      [0, 1]
//   rotation()                   uniform over unit quaternions
//   insideUnitSphere(), onUnitSphere(), insideUnitCircle()
//   InitState(seed)
// Simulated outside services draw from their own streams, never from this.

#include <cstdint>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class Random {
 public:
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static Quaternion rotation();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static void InitState(uint64_t seed);
};

}  // namespace hunt
