#pragma once
// Scene builders for the physics tests: an engine with colliders, terrains
// and controllers placed before they join the world.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {

// Writes "<object>.Enter(<other>)" for every 3D and 2D trigger entry.
class TriggerLog : public Behaviour {
 public:
  static inline std::vector<std::string>* sink = nullptr;
  void OnTriggerEnter(Collider& other) override {
    if (sink) sink->push_back(name() + ".Enter(" + other.name() + ")");
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    if (sink) sink->push_back(name() + ".Enter2D(" + other.name() + ")");
  }
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() { TriggerLog::sink = &entries_; }
  ~PhysicsTest() override { TriggerLog::sink = nullptr; }

  PhysicsWorld& world() { return engine().System<PhysicsWorld>(); }

  GameObject* Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    engine();
    GameObject* o = GameObject::Create(name, parent);
    o->transform().setPosition(position);
    return o;
  }

  BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(), int layer = 0) {
    GameObject* o = Object(name, position);
    o->setLayer(layer);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    Physics::SyncTransforms();
    return box;
  }

  SphereCollider* Sphere(const std::string& name, Vector3 position, float radius = 0.5f) {
    auto* sphere = Object(name, position)->AddComponent<SphereCollider>();
    sphere->radius = radius;
    Physics::SyncTransforms();
    return sphere;
  }

  // A terrain with its corner at `corner`, size.x by size.z metres, heights
  // from `height(localX, localZ)` (at most size.y).
  TerrainCollider* Terrain(Vector3 corner, Vector3 size, const std::function<float(float, float)>& height,
                           int resolution = 129) {
    auto data = std::make_shared<TerrainData>(resolution, size);
    data->SetHeightsFrom(height);
    auto* terrain = Object("Terrain", corner)->AddComponent<TerrainCollider>();
    terrain->setTerrainData(std::move(data));
    return terrain;
  }

  // An upright walker: capsule 2 m tall, radius 0.5, feet at the position.
  CharacterController* Controller(const std::string& name, Vector3 feet) {
    auto* cc = Object(name, feet)->AddComponent<CharacterController>();
    cc->center = {0, 1, 0};
    return cc;
  }

  std::vector<std::string> TakeEntries() { return std::exchange(entries_, {}); }

  std::vector<std::string> entries_;
};

}  // namespace hunt::test
