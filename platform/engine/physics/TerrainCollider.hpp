#pragma once
// TerrainCollider: solid ground over a height field. The field's corner is
// the object's world position; the terrain does not turn or scale. It is a
// ray target (hit from above only: a ray from under the ground passes
// through) and ground for character controllers and resting bodies.
//
//   terrainData, setTerrainData(data)   the shared height field (null: no ground)
//   SampleHeight(worldPosition)          the world height of the ground under the
//                                        point (its x and z clamped to the field),
//                                        the object's own height included
//   Contains(worldPosition)              whether the point's x and z lie over the field

#include <memory>

#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/TerrainData.hpp"

namespace hunt {

class TerrainCollider final : public Collider {
 public:
  const std::shared_ptr<const TerrainData>& terrainData() const { return terrainData_; }
  // The world reads the new field at once, so the old one may go.
  void setTerrainData(std::shared_ptr<const TerrainData> data);

  float SampleHeight(Vector3 worldPosition) const;
  bool Contains(Vector3 worldPosition) const;

  detail::Shape WorldShape() const override;
  ShapeInputs Inputs() const override;

 private:
  std::shared_ptr<const TerrainData> terrainData_;
};

}  // namespace hunt
