/*
 * Keeps one entry per registered collider, with its world shape cached, and answers rays, obstacle
 * searches and trigger entries from those entries and a tree over their bounds. An entry's index
 * is its identity in the tree, in the awake and trigger lists and in the collider itself, so
 * whatever moves an entry must renumber all of them. Cached shapes are brought up to date by
 * SyncMoved at the start of a frame or step, by SyncTransforms on demand, and by the refresh calls
 * after a body moves. The fixed step syncs first, then moves bodies, then compares the overlapping
 * pairs with the previous step's to send enter events.
 */
#include "platform/engine/physics/PhysicsWorld.hpp"

#include <algorithm>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace hunt {
namespace {

// A body resting on a terrain keeps this fraction of its sliding and turning
// speed per step: enough for dropped cases to come to rest within a second.
constexpr float kGroundGrip = 0.9f;

bool IsBuiltInLayer(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

const std::string& NoName() {
  // LayerName returns a reference, so the empty name for a bad index needs static storage to
  // outlive the call.
  static const std::string empty;
  return empty;
}

}  // namespace

// ------------------------------------------------------------ registration

void PhysicsWorld::Register(Collider& c) {
  if (c.worldIndex_ >= 0) return;
  Entry e;
  e.collider = &c;
  e.controller = dynamic_cast<CharacterController*>(&c);
  e.body = RegisteredBody(c);
  c.worldIndex_ = static_cast<int>(entries_.size());
  entries_.push_back(e);
  // Runs after the push because Reread updates the trigger list, which looks the entry up by
  // index.
  Reread(entries_.back(), c.worldIndex_);
  // Entries with a controller or a body are checked on every sync; the others wait for their
  // transform to be reported as moved.
  SetAwake(c.worldIndex_, e.controller || e.body);
  // Read once more at the next sync, so fields set after registration are picked up even when the
  // transform has not moved.
  fresh_.push_back(&c);
  Transform& t = c.transform();
  // Counted because several colliders can share one transform; the flag goes when the last of them
  // unregisters.
  ++t.watchers_;
  t.reach_ |= Transform::kWatched;
  if (dynamic_cast<TerrainCollider*>(&c)) terrains_.push_back(&c);
  // A current tree with enough entries takes the new one directly. Otherwise it is marked dirty,
  // and the next PrepareQueries builds it once for however many colliders were added.
  if (!treeDirty_ && entries_.size() >= kIncrementalFrom) {
    tree_.Insert(c.worldIndex_, entries_.back().shape.bounds);
  } else {
    treeDirty_ = true;
  }
}

// Adds an entry to an index list or removes it in constant time; `at` names the field that holds
// the entry's place in that list, -1 when it is absent. Calls that change nothing return early.
void PhysicsWorld::SetMember(std::vector<int>& list, int Entry::*at, int index, bool member) {
  Entry& e = entries_[static_cast<size_t>(index)];
  if (member == (e.*at >= 0)) return;
  if (member) {
    e.*at = static_cast<int>(list.size());
    list.push_back(index);
  } else {
    const int last = list.back();
    // The last element fills the gap: removing entry 4 from {4, 7, 9} leaves {9, 7}, and entry 9
    // records place 0.
    list[static_cast<size_t>(e.*at)] = last;
    entries_[static_cast<size_t>(last)].*at = e.*at;
    list.pop_back();
    // Must come last: when the removed entry is itself the last element, the line that updates the
    // moved entry has just written its old place back.
    e.*at = -1;
  }
}

void PhysicsWorld::SetAwake(int index, bool awake) { SetMember(awake_, &Entry::awakeAt, index, awake); }

void PhysicsWorld::SetTrigger(int index, bool trigger) {
  SetMember(triggers_, &Entry::triggerAt, index, trigger);
}

void PhysicsWorld::Unregister(Collider& c) {
  const int index = c.worldIndex_;
  if (index < 0) return;
  // Both lists are left while `index` still names this collider; after the swap below it names
  // another one.
  SetAwake(index, false);
  SetTrigger(index, false);
  // SyncMoved uses the world index of each fresh collider without checking it, so none may stay
  // here once unregistered.
  if (!fresh_.empty()) std::erase(fresh_, &c);
  const int last = static_cast<int>(entries_.size()) - 1;
  // The size still includes the leaving entry, so this asks whether enough remain afterwards, the
  // same threshold Register applies after adding.
  const bool incremental = !treeDirty_ && entries_.size() > kIncrementalFrom;
  if (incremental) {
    tree_.Remove(index);
    // Mirrors the swap below: with six entries, removing 2 moves entry 5 into slot 2, so leaf 5
    // has to become leaf 2.
    if (index != last) tree_.Relabel(last, index);
  }
  entries_[static_cast<size_t>(index)] = entries_.back();
  const Entry& moved = entries_[static_cast<size_t>(index)];
  moved.collider->worldIndex_ = index;
  // The moved entry keeps its places in the two lists, but the lists still hold its old index
  // there.
  if (moved.awakeAt >= 0) awake_[static_cast<size_t>(moved.awakeAt)] = index;
  if (moved.triggerAt >= 0) triggers_[static_cast<size_t>(moved.triggerAt)] = index;
  entries_.pop_back();
  // Set after the moved entry is renumbered, since for the last entry that is this same collider
  // and it would get its index back.
  c.worldIndex_ = -1;
  Transform& t = c.transform();
  if (t.watchers_ > 0 && --t.watchers_ == 0)
    t.reach_ &= static_cast<uint8_t>(~(Transform::kWatched | Transform::kReparented));
  std::erase(terrains_, &c);
  const uint32_t id = static_cast<uint32_t>(c.GetInstanceID());
  // Forgets the pairs this collider was part of, on either half of the key, so coming back while
  // still overlapping counts as a new entry.
  std::erase_if(pairs_, [id](uint64_t k) {
    return static_cast<uint32_t>(k >> 32) == id || static_cast<uint32_t>(k) == id;
  });
  if (!incremental) treeDirty_ = true;
}

void PhysicsWorld::Register(Rigidbody& b) {
  if (b.worldIndex_ >= 0) return;
  b.worldIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&b);
  // Only noted here; the colliders below get their new body in RefreshBodies at the next fixed
  // step. The Ref lets that step skip an object destroyed in between.
  bodyChanges_.emplace_back(&b.gameObject());
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  const int index = b.worldIndex_;
  if (index < 0) return;
  bodies_[static_cast<size_t>(index)] = bodies_.back();
  // For the last body this rewrites its own index, which the reset to -1 below then overrides.
  bodies_[static_cast<size_t>(index)]->worldIndex_ = index;
  bodies_.pop_back();
  b.worldIndex_ = -1;
  bodyChanges_.emplace_back(&b.gameObject());
}

void PhysicsWorld::Register(Collider2D& c) {
  if (c.worldIndex_ >= 0) return;
  c.worldIndex_ = static_cast<int>(entries2D_.size());
  entries2D_.push_back({&c, c.bounds()});
}

void PhysicsWorld::Unregister(Collider2D& c) {
  const int index = c.worldIndex_;
  if (index < 0) return;
  entries2D_[static_cast<size_t>(index)] = entries2D_.back();
  entries2D_[static_cast<size_t>(index)].collider->worldIndex_ = index;
  entries2D_.pop_back();
  c.worldIndex_ = -1;
  const uint32_t id = static_cast<uint32_t>(c.GetInstanceID());
  std::erase_if(pairs2D_, [id](uint64_t k) {
    return static_cast<uint32_t>(k >> 32) == id || static_cast<uint32_t>(k) == id;
  });
}

// The nearest object with a Rigidbody decides, even when that body is not registered: the result
// is then null, and bodies further up are not considered.
Rigidbody* PhysicsWorld::RegisteredBody(const Collider& c) {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
    if (Rigidbody* body = o->GetComponent<Rigidbody>()) return body->worldIndex_ >= 0 ? body : nullptr;
  }
  return nullptr;
}

void PhysicsWorld::RefreshBodies() {
  // A body that came or went changes only the colliders below its object
  // that no nearer body-bearing object claims.
  for (const Ref<GameObject>& changed : bodyChanges_) {
    if (GameObject* o = changed.get()) RefreshBodiesBelow(*o, true);
  }
  bodyChanges_.clear();
}

void PhysicsWorld::RefreshBodiesBelow(GameObject& o, bool top) {
  // `top` exempts the changed object itself, which still carries the body when one has just been
  // added.
  if (!top && o.GetComponent<Rigidbody>()) return;
  for (size_t i = 0; i < o.componentCount(); ++i) {
    Collider* c = o.component(i)->AsCollider();
    if (c && c->worldIndex_ >= 0) RefreshBody(c->worldIndex_);
  }
  for (size_t i = 0; i < o.childCount(); ++i) RefreshBodiesBelow(*o.child(i), false);
}

void PhysicsWorld::RefreshBody(int index) {
  Entry& e = entries_[static_cast<size_t>(index)];
  e.body = RegisteredBody(*e.collider);
  // Gaining or losing a body also decides whether the entry is checked on every sync.
  SetAwake(index, e.controller || e.body);
}

// ------------------------------------------------------------------ syncing

void PhysicsWorld::Reread(Entry& e, int index) {
  // Records the shape together with everything it was derived from, so that Unchanged can later
  // tell whether it still holds.
  SetTrigger(index, e.collider->isTrigger);
  e.shape = e.collider->WorldShape();
  e.inputs = e.collider->Inputs();
  e.depth = 0;
  const Transform* t = &e.collider->transform();
  for (int level = 0; level < kPoseDepth && t; ++level, t = t->parent()) {
    e.poses[level] = {t->localPosition(), t->localRotation(), t->localScale(), t->parent()};
    // Depth is set only when the root is reached within kPoseDepth levels: a collider two levels
    // below its root gets 3. A longer chain leaves 0, which Unchanged treats as changed, so such a
    // collider is read every time.
    if (!t->parent()) e.depth = level + 1;
  }
  // A dirty tree is left alone, as its next build copies the bounds of all entries anyway.
  if (!treeDirty_) tree_.Update(index, e.shape.bounds);
}

namespace {

// Exact on purpose of the cache: the smallest difference counts as a move, and a NaN differs from
// itself and so forces a new read.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

bool PhysicsWorld::Unchanged(const Entry& e) {
  // Comparing the local values up the chain costs a fraction of composing
  // the world pose, and most colliders stand still.
  if (e.depth == 0) return false;
  const Transform* t = &e.collider->transform();
  for (int level = 0; level < e.depth; ++level, t = t->parent()) {
    const Pose& p = e.poses[level];
    // The parent is compared too, because the same local pose under another parent is another
    // world pose.
    if (!t || t->parent() != p.parent || !Same(t->localPosition(), p.position) ||
        !Same(t->localRotation(), p.rotation) || !Same(t->localScale(), p.scale))
      return false;
  }
  return e.collider->Inputs() == e.inputs;
}

void PhysicsWorld::Refresh(Collider& c) {
  if (c.worldIndex_ < 0) return;
  Reread(entries_[static_cast<size_t>(c.worldIndex_)], c.worldIndex_);
}

// Checks every entry, not just moved, fresh and awake ones, so it also finds a changed shape field
// on a collider that stood still.
void PhysicsWorld::SyncTransforms() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    SetTrigger(static_cast<int>(i), entries_[i].collider->isTrigger);
    if (!Unchanged(entries_[i])) Reread(entries_[i], static_cast<int>(i));
  }
}

// Rereads the registered colliders of an object and its active descendants, and returns whether
// there were any. `united` is written only in that case; callers must not read it after false.
bool PhysicsWorld::RefreshHierarchy(GameObject& o, Bounds* united) {
  bool any = false;
  for (size_t i = 0; i < o.componentCount(); ++i) {
    Collider* c = o.component(i)->AsCollider();
    if (!c || c->worldIndex_ < 0) continue;
    Entry& e = entries_[static_cast<size_t>(c->worldIndex_)];
    Reread(e, c->worldIndex_);
    if (united) {
      // The first bounds replace what `united` held and later ones extend it, so its initial value
      // never leaks into the result.
      if (any) {
        united->Encapsulate(e.shape.bounds);
      } else {
        *united = e.shape.bounds;
      }
    }
    any = true;
  }
  for (size_t i = 0; i < o.childCount(); ++i) {
    GameObject& child = *o.child(i);
    if (!child.activeInHierarchy()) continue;
    Bounds inner;
    if (!RefreshHierarchy(child, united ? &inner : nullptr)) continue;
    if (united) {
      if (any) {
        united->Encapsulate(inner);
      } else {
        *united = inner;
      }
    }
    any = true;
  }
  return any;
}

void PhysicsWorld::PrepareQueries() {
  // Builds are put off until a query or step needs the tree, so a burst of changes costs one
  // build.
  if (!treeDirty_ && !tree_.worn()) return;
  // Box i belongs to entry i, which makes the items the tree reports usable as entry indices.
  treeBoxes_.resize(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) treeBoxes_[i] = entries_[i].shape.bounds;
  tree_.Build(treeBoxes_);
  treeDirty_ = false;
  ++counters_.treeBuilds;
}

void PhysicsWorld::SyncMoved() {
  // Visits three groups: transforms reported as moved, colliders registered since the last sync,
  // and awake entries. Colliders that stand still outside these groups cost nothing.
  Engine::current().TakeMoved([this](Transform& t) {
    // Moved to another parent: its colliders may have gained or lost a body.
    const bool reparented = (t.reach_ & Transform::kReparented) != 0;
    t.reach_ &= static_cast<uint8_t>(~Transform::kReparented);
    GameObject& o = t.gameObject();
    for (size_t i = 0; i < o.componentCount(); ++i) {
      Collider* c = o.component(i)->AsCollider();
      if (!c || c->worldIndex_ < 0) continue;
      if (reparented) RefreshBody(c->worldIndex_);
      // A controller's move has read its hierarchy already, and a transform
      // set to where it was changes nothing: the shape read from the same
      // local poses and inputs is the same.
      Entry& e = entries_[static_cast<size_t>(c->worldIndex_)];
      if (Unchanged(e)) {
        SetTrigger(c->worldIndex_, c->isTrigger);
      } else {
        Reread(e, c->worldIndex_);
      }
    }
  });
  for (Collider* c : fresh_) Reread(entries_[static_cast<size_t>(c->worldIndex_)], c->worldIndex_);
  fresh_.clear();
  // Neither SetTrigger nor Reread alters the awake list, so it can be walked directly.
  for (int index : awake_) {
    Entry& e = entries_[static_cast<size_t>(index)];
    SetTrigger(index, e.collider->isTrigger);
    if (!Unchanged(e)) Reread(e, index);
  }
}

void PhysicsWorld::BeginFrame() { SyncMoved(); }

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Passes(const Entry& e, int layerMask, bool hitTriggers) const {
  const int layer = e.collider->gameObject().layer();
  // The range check keeps the shift valid and the unsigned cast keeps layer 31 usable. With the
  // mask ~4, bit 2 is clear, so layer 2 is rejected.
  if (layer < 0 || layer > 31 || ((static_cast<uint32_t>(layerMask) >> layer) & 1u) == 0) return false;
  if (!hitTriggers && e.collider->isTrigger) return false;
  if (e.controller && !e.controller->detectCollisions) return false;
  return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                           RaycastHit* hit) {
  ++counters_.rays;
  // Written as negated comparisons so that NaN fails as well; an infinite distance passes.
  if (!(maxDistance >= 0) || !(ray.direction.sqrMagnitude() > 0)) return false;
  PrepareQueries();
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  int best = -1;
  detail::RayResult bestResult;
  tree_.Ray(ray.origin, ray.direction, maxDistance, [&](int item, float& limit) {
    const Entry& e = entries_[static_cast<size_t>(item)];
    if (!Passes(e, layerMask, hitTriggers)) return;
    ++counters_.shapeTests;
    detail::RayResult r;
    if (!detail::Raycast(e.shape, ray.origin, ray.direction, limit, r)) return;
    // On equal distances the first shape found stays.
    if (best >= 0 && !(r.distance < bestResult.distance)) return;
    best = item;
    bestResult = r;
    // Shortens the ray for the rest of the search: after a hit at 8, later shapes are tested only
    // up to 8.
    limit = r.distance;
  });
  if (best < 0) return false;
  if (hit) {
    Collider* c = entries_[static_cast<size_t>(best)].collider;
    hit->point = ray.GetPoint(bestResult.distance);
    hit->normal = bestResult.normal;
    hit->distance = bestResult.distance;
    hit->collider = c;
    hit->transform = &c->transform();
  }
  return true;
}

void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
  ++counters_.rays;
  out.clear();
  if (!(maxDistance >= 0) || !(ray.direction.sqrMagnitude() > 0)) return;
  PrepareQueries();
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  // The limit is left as it is, since lowering it would lose the farther hits.
  tree_.Ray(ray.origin, ray.direction, maxDistance, [&](int item, float&) {
    const Entry& e = entries_[static_cast<size_t>(item)];
    if (!Passes(e, layerMask, hitTriggers)) return;
    ++counters_.shapeTests;
    detail::RayResult r;
    if (!detail::Raycast(e.shape, ray.origin, ray.direction, maxDistance, r)) return;
    RaycastHit h;
    h.point = ray.GetPoint(r.distance);
    h.normal = r.normal;
    h.distance = r.distance;
    h.collider = e.collider;
    h.transform = &e.collider->transform();
    out.push_back(std::move(h));
  });
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    // Equal distances fall back to the instance ID, so the order does not depend on how the tree
    // was walked.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
}

// Lists the entries a moving controller may bump into, judged by bounds alone. The indices hold
// only until a collider is registered or unregistered, which can renumber entries.
void PhysicsWorld::CollectObstacles(const Bounds& box, const CharacterController& mover,
                                    std::vector<int>& out) {
  PrepareQueries();
  out.clear();
  const Transform& own = mover.transform();
  tree_.Overlap(box, [&](int item) {
    const Entry& e = entries_[static_cast<size_t>(item)];
    if (e.collider == &mover || e.collider->isTrigger) return;
    if (e.controller && !e.controller->detectCollisions) return;
    // Colliders carried below the mover travel with it and must not block it.
    if (e.collider->transform().IsChildOf(own)) return;
    out.push_back(item);
  });
}

// `candidates` has to come from CollectObstacles with a box that encloses this one, and the tree
// must not have changed since.
void PhysicsWorld::PickObstacles(const Bounds& box, const std::vector<int>& candidates,
                                 std::vector<int>& out) const {
  out.clear();
  // The tree lists leaves in one fixed order whatever the box, and a leaf that
  // meets `box` has ancestors that do too: filtering the wider search by the
  // leaf test alone gives the narrow search's list exactly.
  for (int item : candidates) {
    if (tree_.LeafMeets(item, box)) out.push_back(item);
  }
}

// ------------------------------------------------------------- layer names

PhysicsWorld::PhysicsWorld() {
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
}

bool PhysicsWorld::SetLayerName(int layer, std::string name) {
  // Names are not checked for duplicates; LayerIndex returns the lowest layer that carries the
  // name.
  if (layer < 0 || layer > 31 || IsBuiltInLayer(layer)) return false;
  layerNames_[layer] = std::move(name);
  return true;
}

const std::string& PhysicsWorld::LayerName(int layer) const {
  if (layer < 0 || layer > 31) return NoName();
  return layerNames_[layer];
}

int PhysicsWorld::LayerIndex(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise find the first free layer.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i) {
    if (layerNames_[i] == name) return i;
  }
  return -1;
}

// -------------------------------------------------------------------- step

void PhysicsWorld::FixedStep() {
  ++counters_.steps;
  // The order matters: pair tests need current bodies, and PrepareQueries has to leave a built
  // tree that the rereads during integration keep up to date, because the trigger search uses it
  // without preparing it again.
  RefreshBodies();
  SyncMoved();
  PrepareQueries();
  IntegrateBodies();
  FindEntries3D();
  FindEntries2D();
}

void PhysicsWorld::IntegrateBodies() {
  const float dt = Time::fixedDeltaTime();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& body = *bodies_[i];
    body.Integrate(dt, gravity);
    // Kinematic bodies are still integrated but are not lifted onto terrain.
    if (body.isKinematic) continue;
    Bounds extent;
    const bool hasColliders = RefreshHierarchy(body.gameObject(), &extent);
    if (hasColliders) body.colliderSize_ = extent.size();
    RestOnTerrains(body, extent, hasColliders);
  }
}

void PhysicsWorld::RestOnTerrains(Rigidbody& body, const Bounds& extent, bool hasColliders) {
  if (terrains_.empty()) return;
  Transform& t = body.transform();
  const Vector3 at = hasColliders ? extent.center : t.position();
  const float lowest = hasColliders ? extent.min().y : t.position().y;
  // Where no terrain contains the point this stays at negative infinity and the test below leaves
  // the body alone. Where several do, the highest ground wins.
  float ground = Mathf::NegativeInfinity;
  for (Collider* c : terrains_) {
    auto& terrain = static_cast<TerrainCollider&>(*c);
    if (terrain.Contains(at)) ground = Mathf::Max(ground, terrain.SampleHeight(at));
  }
  if (!(lowest < ground)) return;
  // Lifts by exactly the sunken amount: a lowest point of 1.8 on ground at 2 rises by 0.2.
  t.setPosition(t.position() + Vector3(0, ground - lowest, 0));
  // Falling stops while upward speed is kept, so a velocity of (2, -3, 0) becomes (1.8, 0, 0).
  body.velocity = {body.velocity.x * kGroundGrip, Mathf::Max(body.velocity.y, 0.0f),
                   body.velocity.z * kGroundGrip};
  body.angularVelocity *= kGroundGrip;
  // The shapes were read before the lift, and the trigger search needs them at the final position.
  if (hasColliders) RefreshHierarchy(body.gameObject());
}

// ------------------------------------------------------------ trigger entries

uint64_t PhysicsWorld::Key(int a, int b) {
  // The smaller ID goes into the high half, so both orders give one key: 7 and 3, like 3 and 7,
  // give 3 << 32 | 7.
  const auto lo = static_cast<uint32_t>(std::min(a, b)), hi = static_cast<uint32_t>(std::max(a, b));
  return (static_cast<uint64_t>(lo) << 32) | hi;
}

bool PhysicsWorld::Pairs(const Entry& a, const Entry& b) const {
  if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
  if (a.body && a.body == b.body) return false;
  if (a.controller && !a.controller->detectCollisions) return false;
  if (b.controller && !b.controller->detectCollisions) return false;
  // At least one side needs a body or a controller; two fixed colliders do not trigger each other.
  if (!a.body && !b.body && !a.controller && !b.controller) return false;
  if (a.controller && b.collider->transform().IsChildOf(a.collider->transform())) return false;
  if (b.controller && a.collider->transform().IsChildOf(b.collider->transform())) return false;
  return true;
}

// Puts into `enters` what was found now but not in the previous step, then stores the current
// keys. `pairs` must be sorted, which holds because it is written from sorted finds and Unregister
// erases without reordering.
template <class E>
void PhysicsWorld::NewEntries(std::vector<E>& found, std::vector<uint64_t>& pairs, std::vector<E>& enters) {
  std::sort(found.begin(), found.end(), [](const E& x, const E& y) { return x.key < y.key; });
  enters.clear();
  size_t p = 0;
  for (const E& f : found) {
    while (p < pairs.size() && pairs[p] < f.key) ++p;
    // With stored pairs {3, 5, 9} and finds {5, 7, 9} only 7 enters. Key 3 is dropped, so that
    // pair can enter again later.
    if (p == pairs.size() || pairs[p] != f.key) enters.push_back(f);
  }
  pairs.clear();
  for (const E& f : found) pairs.push_back(f.key);
}

void PhysicsWorld::FindEntries3D() {
  found_.clear();
  for (const int index : triggers_) {
    const auto i = static_cast<size_t>(index);
    const Entry& e = entries_[i];
    if (!e.collider->isTrigger) continue;
    // The tree narrows the search by bounds; the exact shape test comes last, after the cheaper
    // filters.
    tree_.Overlap(e.shape.bounds, [&](int j) {
      if (static_cast<size_t>(j) == i) return;
      const Entry& o = entries_[static_cast<size_t>(j)];
      if (o.collider->isTrigger && static_cast<size_t>(j) < i) return;  // that trigger's own search has it
      if (!Pairs(e, o) || !detail::Overlap(e.shape, o.shape)) return;
      Collider* a = e.collider;
      Collider* b = o.collider;
      // Between two triggers the lower ID goes first, so the order of delivery does not hang on
      // entry indices, which change on removal.
      if (b->isTrigger && b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
      found_.push_back({Key(a->GetInstanceID(), b->GetInstanceID()), a, b});
    });
  }
  NewEntries(found_, pairs_, enters_);
  // Handlers may switch colliders off (or on): each entry is checked again
  // just before it is sent, and the lists above are not touched meanwhile.
  for (const Enter& enter : enters_) {
    if (enter.a->worldIndex_ < 0 || enter.b->worldIndex_ < 0) continue;
    Send(enter.a->gameObject(), *enter.b);
    if (Rigidbody* body = enter.a->attachedRigidbody(); body && &body->gameObject() != &enter.a->gameObject())
      Send(body->gameObject(), *enter.b);
    // Checked again because the handlers just called may have unregistered either collider.
    if (enter.a->worldIndex_ < 0 || enter.b->worldIndex_ < 0) continue;
    Send(enter.b->gameObject(), *enter.a);
    if (Rigidbody* body = enter.b->attachedRigidbody(); body && &body->gameObject() != &enter.b->gameObject())
      Send(body->gameObject(), *enter.a);
  }
}

bool PhysicsWorld::Pairs2D(const Collider2D& a, const Collider2D& b) {
  if (&a.gameObject() == &b.gameObject()) return false;
  const Rigidbody2D* ra = a.attachedRigidbody();
  const Rigidbody2D* rb = b.attachedRigidbody();
  if (ra && ra == rb) return false;
  // A body whose counts() is false does not make a pair, though sharing it still rules the pair
  // out above.
  return (ra && ra->counts()) || (rb && rb->counts());
}

void PhysicsWorld::FindEntries2D() {
  // Leaving early keeps no stale pairs, since each Unregister has already erased its own.
  if (entries2D_.empty()) return;
  // Flat colliders have no change tracking here, so their bounds are read anew on each step.
  for (Entry2D& e : entries2D_) e.bounds = e.collider->bounds();
  found2D_.clear();
  for (size_t i = 0; i < entries2D_.size(); ++i) {
    const Entry2D& e = entries2D_[i];
    if (!e.collider->isTrigger) continue;
    const Vector3 a0 = e.bounds.min(), a1 = e.bounds.max();
    for (size_t j = 0; j < entries2D_.size(); ++j) {
      if (j == i) continue;
      const Entry2D& o = entries2D_[j];
      if (o.collider->isTrigger && j < i) continue;
      const Vector3 b0 = o.bounds.min(), b1 = o.bounds.max();
      // Only x and y are compared, and strictly: spans 0 to 1 and 1 to 2 merely touch and do not
      // count.
      if (!(a0.x < b1.x && a1.x > b0.x && a0.y < b1.y && a1.y > b0.y)) continue;
      if (!Pairs2D(*e.collider, *o.collider)) continue;
      Collider2D* a = e.collider;
      Collider2D* b = o.collider;
      if (b->isTrigger && b->GetInstanceID() < a->GetInstanceID()) std::swap(a, b);
      found2D_.push_back({Key(a->GetInstanceID(), b->GetInstanceID()), a, b});
    }
  }
  NewEntries(found2D_, pairs2D_, enters2D_);
  for (const Enter2D& enter : enters2D_) {
    if (enter.a->worldIndex_ < 0 || enter.b->worldIndex_ < 0) continue;
    Send2D(enter.a->gameObject(), *enter.b);
    if (enter.a->worldIndex_ < 0 || enter.b->worldIndex_ < 0) continue;
    Send2D(enter.b->gameObject(), *enter.a);
  }
}

void PhysicsWorld::Send(GameObject& to, Collider& other) {
  // The count is read on each pass because a handler may add or remove components.
  for (size_t i = 0; i < to.componentCount(); ++i) {
    Component* c = to.component(i);
    if (!c->alive()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->OnTriggerEnter(other);
  }
}

void PhysicsWorld::Send2D(GameObject& to, Collider2D& other) {
  for (size_t i = 0; i < to.componentCount(); ++i) {
    Component* c = to.component(i);
    if (!c->alive()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->OnTriggerEnter2D(other);
  }
}

}  // namespace hunt
