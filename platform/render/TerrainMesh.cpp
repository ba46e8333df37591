/*
 * Turns a height grid into one shared vertex array and one index array, cut into square chunks
 * that each hold a range of indices for every detail level. The vertices are written twice, first
 * the surface and then a lowered copy, so a sample's skirt vertex is its own index plus the grid's
 * total. Coarser levels skip samples instead of adding vertices. The vertex layout, the index
 * formula and that offset must change together.
 */
#include "platform/render/TerrainMesh.hpp"

#include <algorithm>
#include <cmath>

namespace hunt {
namespace {

// Unsigned arithmetic wraps on overflow, so the result is well defined and the same sample gets
// the same value on every build. The low 16 bits divided by 65535 give 0 to 1 inclusive.
float Hash01(int x, int z) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(z) * 0xD8163841u;
  h = (h ^ (h >> 13)) * 0x85EBCA6Bu;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

Color Mix(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace

Color TerrainMesh::Palette(Color base, float height01, float flatness, float noise) {
  // Rock and highland colours follow the ground: grey-blue under snow,
  // red-brown under sand, grey-brown among grass.
  const float luma = Luma(base);
  Color rock, high;
  if (luma > 0.8f) {
    rock = {0.5f, 0.53f, 0.58f, 1};
    high = {0.97f, 0.98f, 1.0f, 1};
  } else if (base.r > base.g && base.g > base.b) {
    rock = {base.r * 0.78f, base.g * 0.58f, base.b * 0.5f, 1};
    high = {base.r * 1.06f, base.g * 0.96f, base.b * 0.86f, 1};
  } else {
    rock = {0.42f, 0.39f, 0.34f, 1};
    high = {base.r * 0.78f, base.g * 0.85f, base.b * 0.7f, 1};
  }
  // Highland colour begins at a height of about 0.14 and is complete at about 0.86; halfway up,
  // 0.5 * 1.4 - 0.2 = 0.5 mixes the two evenly.
  Color c = Mix(base * 0.92f, high, height01 * 1.4f - 0.2f);
  // Flatness is the normal's y. At 0.72 or below the ground is all rock, at 0.88 or above none
  // shows, and 0.8 is an even mix.
  c = Mix(rock, c, (flatness - 0.72f) / 0.16f);
  // Varies brightness between 0.93 and 1.07 to break up even areas.
  c = c * (0.93f + 0.14f * noise);
  c.a = 1;
  return c;
}

// Each limit belongs to the coarser level, so exactly 180 already gives level 1.
int TerrainMesh::LevelFor(float distance) {
  if (distance < 180) return 0;
  if (distance < 360) return 1;
  if (distance < 720) return 2;
  return 3;
}

TerrainMesh::TerrainMesh(const TerrainData& data, Vector3 origin, Color base) {
  const int n = data.heightmapResolution();
  const float cx = data.cellSizeX(), cz = data.cellSizeZ();
  const float lo = data.minHeight(), hi = data.maxHeight();
  // A level terrain has no height range; 1 avoids dividing by zero and puts every sample at height
  // 0.
  const float span = hi > lo ? hi - lo : 1;
  const auto index = [n](int x, int z) { return static_cast<uint32_t>(z * n + x); };
  const auto total = static_cast<uint32_t>(n * n);
  // Two copies of the grid at nine floats a vertex: position, normal and colour.
  vertices_.reserve(static_cast<size_t>(total) * 2 * 9);
  for (int pass = 0; pass < 2; ++pass) {
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        // The clamped neighbour indices keep the reads below inside the grid at its borders.
        const float h = data.GetHeight(x, z);
        // A smooth normal from the neighbouring samples.
        const float hl = data.GetHeight(std::max(x - 1, 0), z),
                    hr = data.GetHeight(std::min(x + 1, n - 1), z);
        const float hd = data.GetHeight(x, std::max(z - 1, 0)),
                    hu = data.GetHeight(x, std::min(z + 1, n - 1));
        const Vector3 normal = Vector3{(hl - hr) / (2 * cx), 1, (hd - hu) / (2 * cz)}.normalized();
        const Color c = Palette(base, (h - lo) / span, normal.y, Hash01(x, z));
        // Skirts hang 8 m below the edge they close.
        const float y = origin.y + h - (pass == 1 ? 8.0f : 0.0f);
        vertices_.insert(vertices_.end(),
                         {origin.x + static_cast<float>(x) * cx, y, origin.z + static_cast<float>(z) * cz,
                          normal.x, normal.y, normal.z, c.r, c.g, c.b});
      }
  }

  const int cells = n - 1;
  for (int cz0 = 0; cz0 < cells; cz0 += kChunkCells)
    for (int cx0 = 0; cx0 < cells; cx0 += kChunkCells) {
      const int cx1 = std::min(cx0 + kChunkCells, cells), cz1 = std::min(cz0 + kChunkCells, cells);
      Chunk chunk;
      // Starts from the terrain's opposite extremes so the first sample replaces both.
      float minH = hi, maxH = lo;
      for (int z = cz0; z <= cz1; ++z)
        for (int x = cx0; x <= cx1; ++x) {
          minH = std::min(minH, data.GetHeight(x, z));
          maxH = std::max(maxH, data.GetHeight(x, z));
        }
      // The extra 8 takes in the skirts, which would otherwise stick out below the box.
      chunk.min = {origin.x + static_cast<float>(cx0) * cx, origin.y + minH - 8,
                   origin.z + static_cast<float>(cz0) * cz};
      chunk.max = {origin.x + static_cast<float>(cx1) * cx, origin.y + maxH,
                   origin.z + static_cast<float>(cz1) * cz};
      for (int level = 0; level < kLevels; ++level) {
        const int step = 1 << level;
        Range& range = chunk.levels[static_cast<size_t>(level)];
        range.first = static_cast<uint32_t>(indices_.size());
        // Steps are cut short at the chunk's edge, so every level ends exactly on it. At step 8, a
        // last stretch of 5 cells becomes one narrower cell.
        const auto next = [step](int v, int end) { return std::min(v + step, end); };
        for (int z = cz0; z < cz1; z = next(z, cz1))
          for (int x = cx0; x < cx1; x = next(x, cx1)) {
            const int x1 = next(x, cx1), z1 = next(z, cz1);
            // Split along the cell's (0,0)-(1,1) diagonal, as the height reads are.
            indices_.insert(indices_.end(), {index(x, z), index(x1, z1), index(x1, z), index(x, z),
                                             index(x, z1), index(x1, z1)});
          }
        // The skirt: a strip down from each edge.
        const auto skirt = [&](int ax, int az, int bx, int bz) {
          const uint32_t a = index(ax, az), b = index(bx, bz);
          indices_.insert(indices_.end(), {a, b, b + total, a, b + total, a + total});
        };
        for (int x = cx0; x < cx1; x = next(x, cx1)) {
          skirt(x, cz0, next(x, cx1), cz0);
          skirt(x, cz1, next(x, cx1), cz1);
        }
        for (int z = cz0; z < cz1; z = next(z, cz1)) {
          skirt(cx0, z, cx0, next(z, cz1));
          skirt(cx1, z, cx1, next(z, cz1));
        }
        range.count = static_cast<uint32_t>(indices_.size()) - range.first;
      }
      chunks_.push_back(chunk);
    }
}

}  // namespace hunt
