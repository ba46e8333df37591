/*
 * Keeps ground heights in world units and answers point queries on the two triangles of each cell.
 * The setters clamp their input, write heights_ and then call Refresh, which rebuilds the minimum,
 * maximum and cell tops and raises the version. Queries use Locate to find a cell and the
 * fractions inside it, then read its four corners through GetHeight.
 */
#include "platform/engine/physics/TerrainData.hpp"

#include <algorithm>

namespace hunt {

// The vectors are sized from the clamped resolution_, which is declared before them: a resolution
// of 1 becomes 2, giving four samples and one cell.
TerrainData::TerrainData(int resolution, Vector3 size)
    : resolution_(std::max(resolution, 2)),
      size_(std::max(size.x, 0.0f), std::max(size.y, 0.0f), std::max(size.z, 0.0f)),
      heights_(static_cast<size_t>(resolution_) * static_cast<size_t>(resolution_), 0.0f),
      cellTops_(static_cast<size_t>(resolution_ - 1) * static_cast<size_t>(resolution_ - 1), 0.0f) {
  // There is one cell fewer than samples, so 5 samples over 100 units give cells 25 wide.
  cellX_ = size_.x / static_cast<float>(resolution_ - 1);
  cellZ_ = size_.z / static_cast<float>(resolution_ - 1);
}

void TerrainData::SetHeight(int x, int z, float fraction) {
  // An index outside the grid changes nothing, not even the version.
  if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) return;
  heights_[static_cast<size_t>(z) * static_cast<size_t>(resolution_) + static_cast<size_t>(x)] =
      Mathf::Clamp01(fraction) * size_.y;
  // This rescans the whole grid for one sample; the bulk setters refresh once after all their
  // writes.
  Refresh();
}

void TerrainData::SetHeights(std::span<const float> fractions) {
  const size_t n = std::min(fractions.size(), heights_.size());
  for (size_t i = 0; i < n; ++i) heights_[i] = Mathf::Clamp01(fractions[i]) * size_.y;
  Refresh();
}

void TerrainData::SetHeightsFrom(const std::function<float(float, float)>& height) {
  for (int z = 0; z < resolution_; ++z) {
    for (int x = 0; x < resolution_; ++x) {
      const float h = height(static_cast<float>(x) * cellX_, static_cast<float>(z) * cellZ_);
      heights_[static_cast<size_t>(z) * static_cast<size_t>(resolution_) + static_cast<size_t>(x)] =
          Mathf::Clamp(h, 0.0f, size_.y);
    }
  }
  Refresh();
}

void TerrainData::SetHeightsInUnits(std::span<const float> heights) {
  const size_t n = std::min(heights.size(), heights_.size());
  for (size_t i = 0; i < n; ++i) heights_[i] = Mathf::Clamp(heights[i], 0.0f, size_.y);
  Refresh();
}

float TerrainData::GetHeight(int x, int z) const {
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  return heights_[static_cast<size_t>(z) * static_cast<size_t>(resolution_) + static_cast<size_t>(x)];
}

void TerrainData::Locate(float localX, float localZ, int& i, int& j, float& fx, float& fz) const {
  // A field of zero width has cells of zero width, so the division is skipped and the first sample
  // is used.
  const float gx = cellX_ > 0 ? Mathf::Clamp(localX, 0.0f, size_.x) / cellX_ : 0.0f;
  const float gz = cellZ_ > 0 ? Mathf::Clamp(localZ, 0.0f, size_.z) / cellZ_ : 0.0f;
  // Keeps corner i + 1 inside the grid at the far edge: with 5 samples and gx = 4, i is 3 and fx
  // is 1.
  i = std::min(static_cast<int>(gx), resolution_ - 2);
  j = std::min(static_cast<int>(gz), resolution_ - 2);
  fx = gx - static_cast<float>(i);
  fz = gz - static_cast<float>(j);
}

float TerrainData::HeightAt(float localX, float localZ) const {
  int i, j;
  float fx, fz;
  Locate(localX, localZ, i, j, fx, fz);
  const float h00 = GetHeight(i, j), h10 = GetHeight(i + 1, j);
  const float h01 = GetHeight(i, j + 1), h11 = GetHeight(i + 1, j + 1);
  // Picks the triangle by its side of the diagonal. With h00 = 0, h10 = 4, h11 = 8, fx = 0.75 and
  // fz = 0.25, the height is 0 + 3 + 1 = 4. Where fx equals fz both formulas agree, so the surface
  // has no step there.
  if (fx >= fz) return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
  return h00 + (h11 - h01) * fx + (h01 - h00) * fz;
}

Vector3 TerrainData::NormalAt(float localX, float localZ) const {
  int i, j;
  float fx, fz;
  Locate(localX, localZ, i, j, fx, fz);
  const float h00 = GetHeight(i, j), h10 = GetHeight(i + 1, j);
  const float h01 = GetHeight(i, j + 1), h11 = GetHeight(i + 1, j + 1);
  // Slopes of the triangle's plane along x and z.
  const float sx = (fx >= fz ? h10 - h00 : h11 - h01) / (cellX_ > 0 ? cellX_ : 1.0f);
  const float sz = (fx >= fz ? h11 - h10 : h01 - h00) / (cellZ_ > 0 ? cellZ_ : 1.0f);
  return Vector3(-sx, 1.0f, -sz).normalized();
}

void TerrainData::SurfaceAt(float localX, float localZ, float& height, Vector3& normal) const {
  int i, j;
  float fx, fz;
  Locate(localX, localZ, i, j, fx, fz);
  const float h00 = GetHeight(i, j), h10 = GetHeight(i + 1, j);
  const float h01 = GetHeight(i, j + 1), h11 = GetHeight(i + 1, j + 1);
  // The same arithmetic as HeightAt and NormalAt, term for term.
  if (fx >= fz) {
    height = h00 + (h10 - h00) * fx + (h11 - h10) * fz;
  } else {
    height = h00 + (h11 - h01) * fx + (h01 - h00) * fz;
  }
  const float sx = (fx >= fz ? h10 - h00 : h11 - h01) / (cellX_ > 0 ? cellX_ : 1.0f);
  const float sz = (fx >= fz ? h11 - h10 : h01 - h00) / (cellZ_ > 0 ? cellZ_ : 1.0f);
  normal = Vector3(-sx, 1.0f, -sz).normalized();
}

void TerrainData::Refresh() {
  const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
  const size_t n = static_cast<size_t>(resolution_);
  for (size_t j = 0; j + 1 < n; ++j) {
    for (size_t i = 0; i + 1 < n; ++i) {
      const float* row = &heights_[j * n + i];
      // With n = 3, cell (1, 1) starts at sample 4 and reads samples 4, 5, 7 and 8.
      cellTops_[j * (n - 1) + i] = std::max({row[0], row[1], row[n], row[n + 1]});
    }
  }
  ++version_;
}

}  // namespace hunt
