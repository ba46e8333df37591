#include "platform/engine/physics/TerrainCollider.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

namespace hunt {

void TerrainCollider::setTerrainData(std::shared_ptr<const TerrainData> data) {
  terrainData_ = std::move(data);
  if (PhysicsWorld* world = Engine::current().FindSystem<PhysicsWorld>()) world->Refresh(*this);
}

float TerrainCollider::SampleHeight(Vector3 worldPosition) const {
  const Vector3 origin = transform().position();
  if (!terrainData_) return origin.y;
  return origin.y + terrainData_->HeightAt(worldPosition.x - origin.x, worldPosition.z - origin.z);
}

bool TerrainCollider::Contains(Vector3 worldPosition) const {
  if (!terrainData_) return false;
  const Vector3 l = worldPosition - transform().position();
  const Vector3 size = terrainData_->size();
  return l.x >= 0 && l.z >= 0 && l.x <= size.x && l.z <= size.z;
}

detail::Shape TerrainCollider::WorldShape() const {
  const Vector3 origin = transform().position();
  if (!terrainData_) {
    detail::Shape none;
    none.kind = detail::ShapeKind::Terrain;
    none.origin = origin;
    none.bounds = Bounds(origin, Vector3::zero());
    return none;
  }
  return detail::TerrainShape(*terrainData_, origin);
}

}  // namespace hunt
