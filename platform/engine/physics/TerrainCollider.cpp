/*
 * Answers height and extent questions from shared terrain data placed at the transform's position;
 * its rotation and scale play no part. Without data the shape is an empty box at the origin that
 * contains no point.
 */
#include "platform/engine/physics/TerrainCollider.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

namespace hunt {

void TerrainCollider::setTerrainData(std::shared_ptr<const TerrainData> data) {
  terrainData_ = std::move(data);
  // A resting collider's changed fields would otherwise wait for its next move or a full sync.
  if (PhysicsWorld* world = Engine::current().FindSystem<PhysicsWorld>()) world->Refresh(*this);
}

float TerrainCollider::SampleHeight(Vector3 worldPosition) const {
  const Vector3 origin = transform().position();
  if (!terrainData_) return origin.y;
  // Heights are relative to the origin: origin y 5 and a sample of 3 give 8.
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

Collider::ShapeInputs TerrainCollider::Inputs() const {
  ShapeInputs in;
  const auto address = reinterpret_cast<uintptr_t>(terrainData_.get());
  in.words[0] = static_cast<uint32_t>(address);
  // Widened before the shift, since shifting a 32-bit address by 32 is undefined.
  in.words[1] = static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32);
  in.words[2] = terrainData_ ? terrainData_->version() : 0;
  return in;
}

}  // namespace hunt
