#include "content/World.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <span>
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

// Value noise in [0, 1] with features about `scale` metres wide, over a
// grid of sample columns and rows: the lattice cell and blend of each column
// and row are found once, and each lattice value is hashed once.
class NoiseGrid {
 public:
  NoiseGrid(int seed, float scale, std::span<const float> xs, std::span<const float> zs)
      : xs_(Axis(xs, scale)), zs_(Axis(zs, scale)) {
    x0_ = Lowest(xs_);
    z0_ = Lowest(zs_);
    width_ = Highest(xs_) + 2 - x0_;
    const int depth = Highest(zs_) + 2 - z0_;
    lattice_.resize(static_cast<size_t>(width_) * static_cast<size_t>(depth));
    for (int z = 0; z < depth; ++z)
      for (int x = 0; x < width_; ++x) lattice_[Index(x, z)] = Lattice(seed, x0_ + x, z0_ + z);
    // From here on a column's index is its offset in a lattice row, and a
    // row's the offset of its lattice row.
    for (Cell& c : xs_) c.index -= x0_;
    for (Cell& c : zs_) c.index = (c.index - z0_) * width_;
  }

  float at(size_t column, size_t row) const {
    const Cell& cx = xs_[column];
    const Cell& cz = zs_[row];
    const float* near = lattice_.data() + cz.index + cx.index;
    const float* far = near + width_;
    const float a = near[0], b = near[1];
    const float c = far[0], d = far[1];
    const float tx = cx.blend, tz = cz.blend;
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
  }

 private:
  struct Cell {
    int index;
    float blend;
  };

  static std::vector<Cell> Axis(std::span<const float> at, float scale) {
    std::vector<Cell> cells;
    cells.reserve(at.size());
    for (const float v : at) {
      const float g = v / scale;
      const float floor = std::floor(g);
      cells.push_back({static_cast<int>(floor), Smooth(g - floor)});
    }
    return cells;
  }
  static int Lowest(const std::vector<Cell>& cells) {
    return std::min_element(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.index < b.index; })
        ->index;
  }
  static int Highest(const std::vector<Cell>& cells) {
    return std::max_element(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.index < b.index; })
        ->index;
  }
  size_t Index(int x, int z) const {
    return static_cast<size_t>(z) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  std::vector<Cell> xs_, zs_;
  int x0_ = 0, z0_ = 0, width_ = 0;
  std::vector<float> lattice_;
};

// Metres outside the hunting area (0 inside).
float OutsideArea(float x, float z) {
  // The ground's points are finite: the larger without fmax's care for NaN.
  const float dx = std::max({kAreaMinX - x, x - kAreaMaxX, 0.0f});
  const float dz = std::max({kAreaMinZ - z, z - kAreaMaxZ, 0.0f});
  return std::sqrt(dx * dx + dz * dz);
}

// The ground's noise layers: the meadow's two, then the hills' three.
struct Layer {
  int seedOffset;
  float scale;
};
constexpr Layer kLayers[] = {{1, 160}, {2, 60}, {3, 180}, {4, 70}, {5, 25}};
constexpr size_t kLayerCount = std::size(kLayers);

// `noise(k)` is layer k's value at x, z.
template <class Noise>
float Height(const GroundSpec& g, float x, float z, const Noise& noise) {
  // Gentle land inside the area, hills rising around it.
  const float meadow = 1.6f * (noise(0) - 0.5f) + 0.6f * (noise(1) - 0.5f);
  const float out = OutsideArea(x, z);
  const float rise = out >= 120 ? 1.0f : Smooth(out / 120.0f);
  // Inside the area the hills weigh nothing: finite hills times 0 add
  // nothing to the sum below, so their layers are not read there.
  const float hills = rise == 0 && std::isfinite(g.relief)
                          ? 0.0f
                          : g.relief * (0.6f * noise(2) + 0.3f * noise(3) + 0.1f * noise(4));
  const float r2 = x * x + z * z;
  // Beyond six radii the hill is flat; exp would only underflow slowly.
  const float hill = r2 < 36 * kHillRadius * kHillRadius
                         ? kHillHeight * std::exp(-r2 / (2 * kHillRadius * kHillRadius))
                         : 0.0f;
  return 10.0f + meadow + hill + hills * rise;
}

// Every sample of the ground's height field, row by row.
std::vector<float> Heights(const GroundSpec& g, const TerrainData& terrain) {
  const size_t n = static_cast<size_t>(terrain.heightmapResolution());
  std::vector<float> xs(n), zs(n);
  for (size_t i = 0; i < n; ++i) {
    xs[i] = static_cast<float>(i) * terrain.cellSizeX() + kCornerX;
    zs[i] = static_cast<float>(i) * terrain.cellSizeZ() + kCornerZ;
  }
  std::vector<NoiseGrid> layers;
  layers.reserve(kLayerCount);
  for (const Layer& layer : kLayers) layers.emplace_back(g.seed + layer.seedOffset, layer.scale, xs, zs);
  std::vector<float> heights(n * n);
  for (size_t row = 0; row < n; ++row) {
    for (size_t column = 0; column < n; ++column) {
      const auto noise = [&](size_t k) { return layers[k].at(column, row); };
      heights[row * n + column] = Height(g, xs[column], zs[row], noise);
    }
  }
  return heights;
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
  data->SetHeightsInUnits(Heights(ground, *data));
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
