#pragma once
// TerrainData: a height field, the ground of a hunting ground. A square grid
// of resolution x resolution height samples spread evenly over size.x by
// size.z world units; heights are given as fractions of size.y. Each grid
// cell is two triangles split along its (0,0)-(1,1) diagonal, and every
// height read interpolates on those triangles, so the ground the controller
// stands on, the ground a ray hits and SampleHeight always agree.
//
//   TerrainData(resolution, size)          flat, height 0
//   heightmapResolution(), size(), cellSize()
//   SetHeight(x, z, fraction), SetHeights(fractions row by row, z outer)
//   SetHeightsFrom(f(localX, localZ) -> height in units)   fills by a function
//   SetHeightsInUnits(heights row by row, z outer)          as a function would
//   GetHeight(x, z)                        a sample, in units above the origin
//   HeightAt(localX, localZ)               interpolated, clamped to the edges
//   NormalAt(localX, localZ)               the up-facing normal of that triangle
//   SurfaceAt(localX, localZ, h, n)        both at once, as the two give them
//   minHeight(), maxHeight()               over all samples
//   cellTop(i, j)                          the highest corner of cell (i, j)
//
// Coordinates here are local: metres from the terrain's corner (its object's
// position), x across and z along. Terrains are not rotated or scaled.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/math/Vector3.hpp"

namespace hunt {

class TerrainData {
 public:
  // resolution is clamped to at least 2; size components to at least 0.
  TerrainData(int resolution, Vector3 size);

  int heightmapResolution() const { return resolution_; }
  Vector3 size() const { return size_; }
  // Width and length of one grid cell.
  float cellSizeX() const { return cellX_; }
  float cellSizeZ() const { return cellZ_; }

  void SetHeight(int x, int z, float fraction);
  // resolution x resolution fractions; extra values are ignored, missing ones
  // leave the samples as they were.
  void SetHeights(std::span<const float> fractions);
  void SetHeightsFrom(const std::function<float(float localX, float localZ)>& height);
  // Heights in units, clamped to 0..size.y as SetHeightsFrom clamps them:
  // for a maker that computes the whole grid at once, sampled at
  // x * cellSizeX(), z * cellSizeZ().
  void SetHeightsInUnits(std::span<const float> heights);

  float GetHeight(int x, int z) const;
  float HeightAt(float localX, float localZ) const;
  Vector3 NormalAt(float localX, float localZ) const;
  // HeightAt and NormalAt of one point, finding its cell once.
  void SurfaceAt(float localX, float localZ, float& height, Vector3& normal) const;
  float minHeight() const { return minHeight_; }
  float maxHeight() const { return maxHeight_; }
  // The highest of the four samples of cell (i, j), 0 <= i, j < resolution - 1:
  // a ray above it over the whole cell cannot meet the ground there.
  float cellTop(int i, int j) const {
    return cellTops_[static_cast<size_t>(j) * static_cast<size_t>(resolution_ - 1) + static_cast<size_t>(i)];
  }
  // Counts the changes of the heights.
  uint32_t version() const { return version_; }

 private:
  void Refresh();
  // Cell (i, j) and the fractions inside it, for a clamped local point.
  void Locate(float localX, float localZ, int& i, int& j, float& fx, float& fz) const;

  int resolution_;
  Vector3 size_;
  float cellX_ = 0;
  float cellZ_ = 0;
  std::vector<float> heights_;   // units, row by row (z outer)
  std::vector<float> cellTops_;  // by cell, row by row
  float minHeight_ = 0;
  float maxHeight_ = 0;
  uint32_t version_ = 0;
};

}  // namespace hunt
