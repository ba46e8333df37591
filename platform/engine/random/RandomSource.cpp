#include "platform/engine/random/RandomSource.hpp"

namespace hunt {
namespace {

// xoshiro256** over a state filled by splitmix64: fast, 2^256 - 1 period,
// and splitmix64 spreads even neighbouring seeds into unrelated states (and
// never yields the all-zero state).
constexpr uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }

// Unit draws are 24-bit integers over 2^24 - 1, so 0 and 1 are both reachable
// and every value is exactly a float.
constexpr uint32_t kUnitSteps = (1u << 24) - 1u;

// Geometric draws use integer coordinates on a grid of radius 2^31, so the
// accept/reject tests are exact integer comparisons.
constexpr uint64_t kRadiusSquared = 1ULL << 62;
constexpr double kCoordinateScale = 1.0 / 2147483648.0;        // 2^-31
constexpr double kSquaredScale = 1.0 / 4611686018427387904.0;  // 2^-62

constexpr uint64_t Square(int64_t c) { return static_cast<uint64_t>(c * c); }

}  // namespace

RandomSource::RandomSource(uint64_t seed) { Seed(seed); }

void RandomSource::Seed(uint64_t seed) {
  for (uint64_t& word : state_) word = SplitMix64(seed);
}

uint64_t RandomSource::NextU64() {
  const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

uint32_t RandomSource::NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }

double RandomSource::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

uint32_t RandomSource::Below(uint32_t bound) {
  // Multiply-and-shift, rejecting the few low products that would favour
  // some results (Lemire's method): unbiased, and usually one draw.
  uint64_t product = static_cast<uint64_t>(NextU32()) * bound;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < bound) {
    const uint32_t threshold = (0u - bound) % bound;  // 2^32 mod bound
    while (low < threshold) {
      product = static_cast<uint64_t>(NextU32()) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (minInclusive == maxExclusive) return minInclusive;
  const int64_t min = minInclusive;
  const int64_t max = maxExclusive;
  if (min < max) return static_cast<int>(min + Below(static_cast<uint32_t>(max - min)));
  return static_cast<int>(min - Below(static_cast<uint32_t>(min - max)));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  const uint32_t step = NextU32() >> 8;
  // The ends are returned as given: min + (max - min) * 1 need not round to max.
  if (step == 0) return minInclusive;
  if (step == kUnitSteps) return maxInclusive;
  // In double so that even the widest float span cannot overflow. Separate
  // statements, so no compiler fuses them into one differently rounded
  // multiply-add.
  const double min = minInclusive;
  const double span = static_cast<double>(maxInclusive) - min;
  const double offset = span * static_cast<double>(step);
  const double scaled = offset / static_cast<double>(kUnitSteps);
  const float result = static_cast<float>(min + scaled);
  // Rounding cannot leave the interval in practice; the clamp makes it certain.
  return Mathf::Clamp(result, Mathf::Min(minInclusive, maxInclusive), Mathf::Max(minInclusive, maxInclusive));
}

float RandomSource::value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>(kUnitSteps); }

int64_t RandomSource::Coordinate() { return 2 * static_cast<int64_t>(NextU32() >> 1) - 2147483647; }

// The rejection loops below accept with probability pi/4 (disc) or pi/6
// (ball), so they end after a couple of rounds on average.

Quaternion RandomSource::rotation() {
  // Marsaglia: two points in the unit disc give a uniform point on the unit
  // 3-sphere, with only a square root on top of exact arithmetic.
  int64_t x1 = 0, x2 = 0, x3 = 0, x4 = 0;
  uint64_t s1 = 0, s2 = 0;
  do {
    x1 = Coordinate();
    x2 = Coordinate();
    s1 = Square(x1) + Square(x2);
  } while (s1 >= kRadiusSquared);
  do {
    x3 = Coordinate();
    x4 = Coordinate();
    s2 = Square(x3) + Square(x4);  // never zero: coordinates are odd
  } while (s2 >= kRadiusSquared);
  const double ratio = static_cast<double>(kRadiusSquared - s1) / static_cast<double>(s2);
  const double factor = std::sqrt(ratio);
  const double z = static_cast<double>(x3) * factor;
  const double w = static_cast<double>(x4) * factor;
  return {static_cast<float>(static_cast<double>(x1) * kCoordinateScale),
          static_cast<float>(static_cast<double>(x2) * kCoordinateScale),
          static_cast<float>(z * kCoordinateScale), static_cast<float>(w * kCoordinateScale)};
}

Vector3 RandomSource::insideUnitSphere() {
  int64_t x = 0, y = 0, z = 0;
  do {
    x = Coordinate();
    y = Coordinate();
    z = Coordinate();
  } while (Square(x) + Square(y) + Square(z) > kRadiusSquared);
  return {static_cast<float>(static_cast<double>(x) * kCoordinateScale),
          static_cast<float>(static_cast<double>(y) * kCoordinateScale),
          static_cast<float>(static_cast<double>(z) * kCoordinateScale)};
}

Vector3 RandomSource::onUnitSphere() {
  // Marsaglia: a point (a, b) in the unit disc with s = a^2 + b^2 maps to
  // (2a sqrt(1 - s), 2b sqrt(1 - s), 1 - 2s), uniform on the sphere.
  int64_t a = 0, b = 0;
  uint64_t s = 0;
  do {
    a = Coordinate();
    b = Coordinate();
    s = Square(a) + Square(b);
  } while (s >= kRadiusSquared);
  const double root = std::sqrt(static_cast<double>(kRadiusSquared - s) * kSquaredScale);
  const double twiceScale = 2.0 * kCoordinateScale;
  const double x = static_cast<double>(a) * twiceScale;
  const double y = static_cast<double>(b) * twiceScale;
  const int64_t height = static_cast<int64_t>(kRadiusSquared) - 2 * static_cast<int64_t>(s);
  return {static_cast<float>(x * root), static_cast<float>(y * root),
          static_cast<float>(static_cast<double>(height) * kSquaredScale)};
}

Vector2 RandomSource::insideUnitCircle() {
  int64_t x = 0, y = 0;
  do {
    x = Coordinate();
    y = Coordinate();
  } while (Square(x) + Square(y) > kRadiusSquared);
  return {static_cast<float>(static_cast<double>(x) * kCoordinateScale),
          static_cast<float>(static_cast<double>(y) * kCoordinateScale)};
}

}  // namespace hunt
