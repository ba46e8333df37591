#include "platform/engine/physics/CharacterController.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/PhysicsWorld.hpp"

namespace hunt {
namespace {

// Within this distance a surface counts as touched: a controller resting on
// the ground stays grounded when asked to move by nothing.
constexpr float kContactOffset = 0.01f;
// Below this share of horizontal direction a contact normal is treated as a
// floor or a ceiling rather than as a wall.
constexpr float kWallShare = 0.3f;

enum class Pass { Up, Side, Down };

// One Move: the capsule is swept in small steps and pushed out of whatever it
// overlaps after each one. Steps of at most half the radius cannot carry the
// capsule's core through a wall, so every push goes back the way it came.
struct Solver {
  PhysicsWorld& world;
  const CharacterController& mover;
  Vector3 offset;     // from the transform's position to the capsule's centre
  float halfSegment;  // half the distance between the end spheres' centres
  float radius;       // with the skin
  float cosLimit;     // of the slope limit
  Vector3 position;
  float stepTop = Mathf::NegativeInfinity;  // edges this low count as ground when coming down
  CollisionFlags flags = CollisionFlags::None;
  bool landed = false;  // touched walkable ground in the down pass
  // One search of the tree serves the move's sweeps: a box around all of the
  // move, searched once, from which each sweep picks its own obstacles. A
  // sweep that push-outs carried outside it searches again.
  Bounds around{};
  Bounds searched{};
  bool haveSearched = false;
  detail::SurfaceMemo surface{};  // nothing changes the terrains during a move

  detail::CapsuleShape Capsule() const {
    const Vector3 c = position + offset;
    return {c - Vector3::up() * halfSegment, c + Vector3::up() * halfSegment, radius};
  }

  Bounds CapsuleBounds() const { return detail::CapsuleOf(Capsule()).bounds; }

  void Sweep(Vector3 motion, Pass pass) {
    const float length = motion.magnitude();
    if (length == 0 && pass != Pass::Down) return;
    Bounds reach = CapsuleBounds();
    Bounds end = reach;
    end.center += motion;
    reach.Encapsulate(end);
    reach.Expand(4 * kContactOffset);
    const Vector3 lo = reach.min(), hi = reach.max();
    const Vector3 wideLo = searched.min(), wideHi = searched.max();
    if (!haveSearched || lo.x < wideLo.x || lo.y < wideLo.y || lo.z < wideLo.z || hi.x > wideHi.x ||
        hi.y > wideHi.y || hi.z > wideHi.z) {
      searched = around;
      searched.Encapsulate(reach);
      world.CollectObstacles(searched, mover, world.nearbyScratch());
      haveSearched = true;
    }
    std::vector<int>& obstacles = world.obstacleScratch();
    world.PickObstacles(reach, world.nearbyScratch(), obstacles);
    const float maxStep = std::max(radius * 0.5f, 0.01f);
    // Long falls end early, on the first ground they meet.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, 4096);
    const Vector3 step = motion / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
      position += step;
      Resolve(pass, obstacles);
      if (pass == Pass::Down && landed) return;  // the rest of the descent is absorbed by the ground
    }
  }

  void Resolve(Pass pass, const std::vector<int>& obstacles) {
    for (int iteration = 0; iteration < 4; ++iteration) {
      bool pushed = false;
      for (int entry : obstacles) {
        const detail::Shape& shape = world.shape(entry);
        detail::Contact contact;
        if (!detail::CapsuleContact(shape, Capsule(), kContactOffset, contact, &surface)) continue;
        if (contact.depth < -kContactOffset) continue;
        const Vector3 n = contact.normal;
        const bool terrain = shape.kind == detail::ShapeKind::Terrain;
        // Coming down onto the edge of a step the capsule's round base meets
        // it at a slant; within the step height that edge is ground.
        const bool walkable = n.y >= cosLimit - 1e-4f || (pass == Pass::Down && !terrain && n.y > 0 &&
                                                          contact.point.y <= stepTop + 1e-3f);
        if (walkable) {
          flags |= CollisionFlags::Below;
          if (pass == Pass::Down) landed = true;
        } else if (n.y < -kWallShare) {
          flags |= CollisionFlags::Above;
        } else {
          flags |= CollisionFlags::Sides;
        }
        if (contact.depth <= 0) continue;
        pushed = true;
        if (walkable && (pass == Pass::Down || terrain)) {
          // Stand on it: straight up, so the controller does not creep down slopes.
          position.y += contact.depth / n.y;
          continue;
        }
        const Vector3 across{n.x, 0, n.z};
        const float share = across.magnitude();
        if (share >= kWallShare) {
          // A wall (or ground too steep to stand on) pushes back sideways only.
          position += across / share * (contact.depth / share);
        } else {
          position += n * contact.depth;
        }
      }
      if (!pushed) return;
    }
  }
};

}  // namespace

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("CharacterController.Move called on inactive controller");
    return CollisionFlags::None;
  }
  PhysicsWorld& world = Engine::current().System<PhysicsWorld>();
  Transform& t = transform();
  const Vector3 start = t.position();
  const Vector3 scale = t.lossyScale();
  const float r = Mathf::Abs(radius) * Mathf::Max(Mathf::Abs(scale.x), Mathf::Abs(scale.z));
  const float h = Mathf::Abs(height) * Mathf::Abs(scale.y);
  Solver solver{world,
                *this,
                t.TransformPoint(center) - start,
                Mathf::Max(h * 0.5f - r, 0.0f),
                r + Mathf::Max(skinWidth, 0.0f),
                std::cos(Mathf::Clamp(slopeLimit, 0.0f, 180.0f) * Mathf::Deg2Rad),
                start};

  const Vector3 across{motion.x, 0, motion.z};
  const float rise = Mathf::Max(motion.y, 0.0f);
  const float descent = Mathf::Max(-motion.y, 0.0f);
  const float climb = grounded_ && across.sqrMagnitude() > 0 ? Mathf::Max(stepOffset, 0.0f) : 0.0f;
  solver.stepTop = solver.Capsule().a.y - solver.radius + climb;
  {
    // Where the passes below can go, with room for their push-outs.
    const Bounds at = solver.CapsuleBounds();
    solver.around = at;
    for (const float dy : {rise + climb, -(descent + 2 * climb)}) {
      Bounds moved = at;
      moved.center += Vector3{0, dy, 0};
      solver.around.Encapsulate(moved);
      moved.center += across;
      solver.around.Encapsulate(moved);
    }
    solver.around.Expand(0.1f);
  }

  solver.Sweep({0, rise + climb, 0}, Pass::Up);
  const float climbed = Mathf::Max(solver.position.y - start.y - rise, 0.0f);
  solver.Sweep(across, Pass::Side);
  solver.Sweep({0, -(descent + climbed), 0}, Pass::Down);
  if (climb > 0 && !solver.landed) {
    // Walking down a slope or a stair the ground drops away under the stride:
    // reach down as far as a step for it, and stay in the air when it is not there.
    const Vector3 there = solver.position;
    const CollisionFlags flags = solver.flags;
    solver.Sweep({0, -climb, 0}, Pass::Down);
    if (!solver.landed) {
      solver.position = there;
      solver.flags = flags;
    }
  }

  // A step that ends higher than the motion asked for, without ground to
  // stand on, went up something too steep: take the move again without it.
  if (climbed > 0 && !solver.landed && solver.position.y > start.y + rise + 1e-4f) {
    solver.position = start;
    solver.flags = CollisionFlags::None;
    solver.landed = false;
    solver.stepTop = Mathf::NegativeInfinity;
    solver.Sweep({0, rise, 0}, Pass::Up);
    solver.Sweep(across, Pass::Side);
    solver.Sweep({0, -descent, 0}, Pass::Down);
  }

  t.setPosition(solver.position);
  const float dt = Time::deltaTime();
  velocity_ = dt > 0 ? (solver.position - start) / dt : Vector3::zero();
  flags_ = solver.flags;
  grounded_ = (flags_ & CollisionFlags::Below) != CollisionFlags::None;
  world.RefreshHierarchy(gameObject());
  return flags_;
}

detail::Shape CharacterController::WorldShape() const {
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  const float r = Mathf::Abs(radius) * Mathf::Max(Mathf::Abs(scale.x), Mathf::Abs(scale.z));
  const float half = Mathf::Max(Mathf::Abs(height) * Mathf::Abs(scale.y) * 0.5f - r, 0.0f);
  const Vector3 c = t.TransformPoint(center);
  return detail::CapsuleOf({c - Vector3::up() * half, c + Vector3::up() * half, r});
}

Collider::ShapeInputs CharacterController::Inputs() const {
  ShapeInputs in;
  const float f[5] = {center.x, center.y, center.z, radius, height};
  for (int i = 0; i < 5; ++i) in.words[i] = Word(f[i]);
  return in;
}

}  // namespace hunt
