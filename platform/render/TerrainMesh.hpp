#pragma once
// TerrainMesh: the triangles of a height field, cut into square chunks that
// each come in several levels of detail, with its colours: the ground's
// palette by height and slope (grass or sand or snow on the flats, rock on
// steep ground, lighter or darker with height).
//
//   TerrainMesh(data, origin, base)   built once per height field and colour
//   vertices()         9 floats each: world position, normal, colour; the grid's
//                      samples first, then the same lowered into skirts
//   indices()          every chunk's triangles at every level, one range each
//   chunks()           bounds and the index range per level
//   LevelFor(distance) the level for a chunk this far away (0 finest)
//
// Each level halves the samples of the one before. Neighbouring chunks at
// different levels would leave cracks; every chunk hangs a skirt below its
// edges that fills them.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/physics/TerrainData.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

class TerrainMesh {
 public:
  static constexpr int kLevels = 4;
  static constexpr int kChunkCells = 16;

  struct Range {
    uint32_t first = 0;
    uint32_t count = 0;
  };
  struct Chunk {
    Vector3 min, max;
    std::array<Range, kLevels> levels;
  };

  TerrainMesh(const TerrainData& data, Vector3 origin, Color base);

  const std::vector<float>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Chunk>& chunks() const { return chunks_; }
  // Triangles of one chunk at one level.
  static uint32_t Triangles(const Range& range) { return range.count / 3; }
  static int LevelFor(float distance);

  static Color Palette(Color base, float height01, float flatness, float noise);

 private:
  std::vector<float> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Chunk> chunks_;
};

}  // namespace hunt
