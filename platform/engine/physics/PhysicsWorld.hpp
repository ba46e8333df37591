#pragma once
// PhysicsWorld: the engine's physics, one per running engine
// (Engine::current().System<PhysicsWorld>()): the registry of enabled
// colliders and bodies, the broad phase, ray casts, the physics step and the
// trigger entries. Game code uses the Physics static API and the components;
// this is what they stand on.
//
//   gravity, queriesHitTriggers          world settings
//   Raycast(ray, maxDistance, mask, triggers, hit?), RaycastAll(..., out)
//   SyncTransforms()                     every collider reads its transform and
//                                        shape fields now
//   layer names: SetLayerName, LayerName, LayerIndex
//   counters(), colliderCount(), bodyCount()   for benchmarks and tests
//
// At the start of every frame and physics step, colliders whose transforms
// changed (their own or a parent's: the transform's change counter) read
// them again, and so do colliders with a body or a controller, fields too;
// a collider moved under another parent also finds its body again, and a
// body that comes or goes is given to the colliders below it at the next
// physics step;
// resting colliders cost nothing. A collider that just joined is read again
// at the next sync (its fields are often set right after AddComponent); later
// changes of a resting collider's shape fields (and isTrigger, for entries)
// are read at its next move or at SyncTransforms().
//
// The broad phase is rebuilt when it has worn or the world is small; in a
// large world a collider that comes or goes is inserted or removed alone.
//
// The physics step (FixedStep, before the behaviours' FixedUpdate):
//   1. colliders read their transforms
//   2. bodies integrate (forces, gravity, drag; pose), resting on terrains
//   3. new overlaps that involve a trigger, with a body or a controller on
//      one side, send OnTriggerEnter (3D) and OnTriggerEnter2D (2D) to every
//      behaviour of both objects, in the order the colliders were created
// A pair that stays overlapped sends nothing more; a collider that is
// disabled, deactivated or destroyed leaves its pairs silently, so a later
// entry sends again. Colliders on one object, under one body, or under the
// controller that carries them never pair with each other.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/physics/BoundingVolumeTree.hpp"
#include "platform/engine/physics/Geometry.hpp"
#include "platform/engine/physics/Physics.hpp"

namespace hunt {

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kPhysics;

  PhysicsWorld();

  // ---- settings ----
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;

  // ---- queries ----
  // The nearest hit, written to `hit` when given.
  bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
               RaycastHit* hit);
  // Every hit, nearest first, into `out` (cleared first).
  void RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                  std::vector<RaycastHit>& out);
  void SyncTransforms();

  // ---- layer names (built-in ones are fixed) ----
  bool SetLayerName(int layer, std::string name);
  const std::string& LayerName(int layer) const;
  int LayerIndex(std::string_view name) const;

  // ---- counters ----
  struct Counters {
    uint64_t rays = 0;        // ray casts asked for
    uint64_t shapeTests = 0;  // colliders a ray was tested against exactly
    uint64_t treeBuilds = 0;  // broad-phase rebuilds
    uint64_t steps = 0;       // physics steps
  };
  const Counters& counters() const { return counters_; }
  void ResetCounters() { counters_ = {}; }
  size_t colliderCount() const { return entries_.size(); }
  size_t bodyCount() const { return bodies_.size(); }

  // ---- the components' side (not for game code) ----
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  // One collider read its transform and fields again.
  void Refresh(Collider& collider);
  // Colliders on `root` and below read their transforms again; returns the
  // union of their bounds (false when there is none).
  bool RefreshHierarchy(GameObject& root, Bounds* united = nullptr);
  // Solid colliders a controller can meet inside `box`: entry numbers, into `out`.
  void CollectObstacles(const Bounds& box, const CharacterController& mover, std::vector<int>& out);
  // The entries of `candidates` (collected over a box that holds `box`, with
  // the tree unchanged since) that CollectObstacles would give for `box`, in
  // the same order: a move's sweeps share one search of the tree.
  void PickObstacles(const Bounds& box, const std::vector<int>& candidates, std::vector<int>& out) const;
  const detail::Shape& shape(int entry) const { return entries_[static_cast<size_t>(entry)].shape; }
  std::vector<int>& obstacleScratch() { return obstacles_; }
  std::vector<int>& nearbyScratch() { return nearby_; }

  // ---- EngineSystem ----
  void BeginFrame() override;
  void FixedStep() override;

 private:
  // The local pose of one transform on a collider's way to the root, as
  // the shape was last read.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    const Transform* parent = nullptr;
  };
  static constexpr int kPoseDepth = 4;  // deeper colliders are read every time

  struct Entry {
    Collider* collider = nullptr;
    CharacterController* controller = nullptr;  // when the collider is one
    Rigidbody* body = nullptr;                  // attached body, cached
    detail::Shape shape;
    Collider::ShapeInputs inputs;
    Pose poses[kPoseDepth];
    int depth = 0;       // poses in use; 0: read every time
    int awakeAt = -1;    // its place in awake_, when it has a body or a controller
    int triggerAt = -1;  // its place in triggers_, when it was a trigger when last read
  };
  struct Entry2D {
    Collider2D* collider = nullptr;
    Bounds bounds;
  };
  struct Enter {
    uint64_t key;
    Collider* a;  // the trigger (the first created when both are)
    Collider* b;
  };
  struct Enter2D {
    uint64_t key;
    Collider2D* a;
    Collider2D* b;
  };

  void PrepareQueries();  // rebuilds the broad phase when the set changed
  void SyncMoved();       // colliders whose transforms changed, and the awake ones
  // Adds the entry to, or takes it from, a list of entry numbers that
  // records each member's place in the member `at`.
  void SetMember(std::vector<int>& list, int Entry::*at, int index, bool member);
  void SetAwake(int index, bool awake);
  void SetTrigger(int index, bool trigger);
  void Reread(Entry& e, int index);
  static bool Unchanged(const Entry& e);
  void RefreshBodies();
  void RefreshBodiesBelow(GameObject& object, bool top);
  void RefreshBody(int index);
  static Rigidbody* RegisteredBody(const Collider& collider);
  void IntegrateBodies();
  void RestOnTerrains(Rigidbody& body, const Bounds& extent, bool hasColliders);
  void FindEntries3D();
  void FindEntries2D();
  bool Pairs(const Entry& a, const Entry& b) const;
  static bool Pairs2D(const Collider2D& a, const Collider2D& b);
  bool Passes(const Entry& e, int layerMask, bool hitTriggers) const;
  static void Send(GameObject& to, Collider& other);
  static void Send2D(GameObject& to, Collider2D& other);
  static uint64_t Key(int a, int b);
  template <class E>
  static void NewEntries(std::vector<E>& found, std::vector<uint64_t>& pairs, std::vector<E>& enters);

  // Below this many colliders a change rebuilds the broad phase, as cheap
  // as an insertion there.
  static constexpr size_t kIncrementalFrom = 256;

  std::vector<Entry> entries_;
  std::vector<int> awake_;         // entries with a body or a controller
  std::vector<int> triggers_;      // entries that were triggers when last read
  std::vector<Collider*> fresh_;   // registered since the last sync: read again there
  std::vector<Bounds> treeBoxes_;  // build scratch
  detail::BoundingVolumeTree tree_;
  bool treeDirty_ = true;
  std::vector<Ref<GameObject>> bodyChanges_;  // objects whose body came or went since the last step
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> terrains_;
  std::vector<Entry2D> entries2D_;

  std::vector<uint64_t> pairs_;  // overlapping after the last step, sorted
  std::vector<Enter> found_;     // overlapping in this step, sorted by key
  std::vector<Enter> enters_;    // of those, the new ones
  std::vector<uint64_t> pairs2D_;
  std::vector<Enter2D> found2D_;
  std::vector<Enter2D> enters2D_;
  std::vector<int> obstacles_;
  std::vector<int> nearby_;

  std::string layerNames_[32];
  Counters counters_;
};

}  // namespace hunt
