#include "content/World.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Engine.hpp"

namespace hunt::content::world {
namespace {

uint32_t Hash(int seed, int x, int z) {
  uint32_t h = static_cast<uint32_t>(seed) * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h ^ (h >> 13)) * 0xC2B2AE3Du;
  h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
  h = (h ^ (h >> 16)) * 0x165667B1u;
  return h ^ (h >> 15);
}

float Lattice(int seed, int x, int z) { return static_cast<float>(Hash(seed, x, z) >> 8) / 16777215.0f; }

float Smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise in [0, 1] with features about `scale` metres wide.
float Noise(int seed, float x, float z, float scale) {
  const float gx = x / scale, gz = z / scale;
  const float fx0 = std::floor(gx), fz0 = std::floor(gz);
  const int ix = static_cast<int>(fx0), iz = static_cast<int>(fz0);
  const float tx = Smooth(gx - fx0), tz = Smooth(gz - fz0);
  const float a = Lattice(seed, ix, iz), b = Lattice(seed, ix + 1, iz);
  const float c = Lattice(seed, ix, iz + 1), d = Lattice(seed, ix + 1, iz + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// Metres outside the hunting area (0 inside).
float OutsideArea(float x, float z) {
  const float dx = std::fmax(std::fmax(kAreaMinX - x, x - kAreaMaxX), 0.0f);
  const float dz = std::fmax(std::fmax(kAreaMinZ - z, z - kAreaMaxZ), 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

float Height(const GroundSpec& g, float x, float z) {
  const int seed = g.seed;
  // Gentle land inside the area, hills rising around it.
  const float meadow = 1.6f * (Noise(seed + 1, x, z, 160) - 0.5f) + 0.6f * (Noise(seed + 2, x, z, 60) - 0.5f);
  const float hills = g.relief * (0.6f * Noise(seed + 3, x, z, 180) + 0.3f * Noise(seed + 4, x, z, 70) +
                                  0.1f * Noise(seed + 5, x, z, 25));
  const float out = OutsideArea(x, z);
  const float rise = out >= 120 ? 1.0f : Smooth(out / 120.0f);
  const float r2 = x * x + z * z;
  // Beyond six radii the hill is flat; exp would only underflow slowly.
  const float hill = r2 < 36 * kHillRadius * kHillRadius
                         ? kHillHeight * std::exp(-r2 / (2 * kHillRadius * kHillRadius))
                         : 0.0f;
  return 10.0f + meadow + hill + hills * rise;
}

}  // namespace

namespace {

// The height fields made in this run, by ground: the gameplay scene and the
// ground both need one at every load, and it depends on the ground's data
// alone.
class TerrainCache final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kPhysics;
  struct Made {
    int buildIndex, seed;
    float relief;
    std::shared_ptr<const TerrainData> data;
  };
  std::vector<Made> made;
};

}  // namespace

std::shared_ptr<const TerrainData> GroundTerrain(const GroundSpec& ground) {
  TerrainCache& cache = Engine::current().System<TerrainCache>();
  for (const TerrainCache::Made& m : cache.made)
    if (m.buildIndex == ground.build_index && m.seed == ground.seed && m.relief == ground.relief)
      return m.data;
  auto data = std::make_shared<TerrainData>(kResolution, Vector3{kSize, kMaxHeight, kSize});
  data->SetHeightsFrom(
      [&ground](float lx, float lz) { return Height(ground, lx + kCornerX, lz + kCornerZ); });
  cache.made.push_back({ground.build_index, ground.seed, ground.relief, data});
  return data;
}

float SurfaceHeight(const TerrainData& terrain, float x, float z) {
  return terrain.HeightAt(x - kCornerX, z - kCornerZ);
}

bool InArea(float x, float z, float margin) {
  return x >= kAreaMinX + margin && x <= kAreaMaxX - margin && z >= kAreaMinZ + margin &&
         z <= kAreaMaxZ - margin;
}

}  // namespace hunt::content::world
