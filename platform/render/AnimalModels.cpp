/*
 * Turns body proportions and a moment of animation into a flat list of placed primitives. Pose
 * first takes one of three branches (dying, moving, standing) that only set angles and offsets;
 * one shared section then builds the body from them, joint by joint from the root outward. Each
 * joint matrix contains its parent's, so a change near the root moves what hangs from it. No state
 * is kept between frames: equal inputs give equal poses.
 */
#include "platform/render/AnimalModels.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.hpp"
#include "platform/math/Quaternion.hpp"

namespace hunt {
namespace {

constexpr float kTau = 6.2831853f;

// Places a joint in its parent's space without scaling it. Sizes enter only in Add, so a stretched
// torso does not distort the limbs attached to it.
Matrix4 Joint(const Matrix4& parent, Vector3 at, Vector3 euler) {
  return parent * Matrix4::TRS(at, Quaternion::Euler(euler), Vector3::one());
}

bool Present(Vector3 size) { return size.x > 0 && size.y > 0 && size.z > 0; }

void Add(std::vector<PosedPart>& out, MeshKind kind, const Matrix4& joint, Vector3 offset, Vector3 size,
         Color shade, bool fixed = false) {
  // One side of zero or less is enough to leave the part out.
  if (!Present(size)) return;
  out.push_back({kind, joint * Matrix4::TRS(offset, Quaternion::identity(), size), size, shade, fixed});
}

// Eases from 0 to 1 with a flat start and end: 0.25 gives 0.0625 * 2.5 = 0.156. Clamping first
// lets callers pass times before or after the transition.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// How one leg stands this frame: its swing at the hip and the bend below.
struct LegPose {
  float swing = 0;  // degrees; negative reaches forward
  float bend = 0;   // degrees at the knee
  float splay = 0;  // degrees outward
};

}  // namespace

AnimalShape AnimalModels::Deer() { return AnimalShape{}; }

AnimalShape AnimalModels::Wolf() {
  // Starts from the deer's values and replaces all but antlerColor, which goes unused while the
  // antlers are zero. A field added to AnimalShape keeps the deer's value until it is set here.
  AnimalShape s;
  s.pivotHeight = 0.55f;
  s.torso = {0.36f, 0.4f, 1.05f};
  s.neck = {0.2f, 0.34f, 0.22f};
  s.neckTilt = 58;
  s.head = {0.2f, 0.19f, 0.26f};
  s.muzzle = {0.1f, 0.09f, 0.2f};
  s.ears = {0.07f, 0.12f, 0.03f};
  s.antlers = Vector3::zero();
  s.tail = {0.11f, 0.42f, 0.11f};
  s.tailTilt = 125;
  s.legThickness = 0.09f;
  s.hipHeight = -0.04f;
  s.legSpread = 0.11f;
  s.frontLegs = 0.38f;
  s.hindLegs = -0.4f;
  s.strideDegrees = 28;
  s.runSpeed = 4.2f;
  s.belly = {1.25f, 1.25f, 1.25f, 1};
  s.dark = {0.35f, 0.35f, 0.36f, 1};
  s.tailColor = {0.9f, 0.9f, 0.92f, 1};
  return s;
}

AnimalModels AnimalModels::BuiltIn() {
  AnimalModels models;
  models.Set("Deer", Deer());
  models.Set("Wolf", Wolf());
  return models;
}

// The pointer leads into this object's map, so a later Set of the same name changes what it shows;
// null means the name is unknown.
const AnimalShape* AnimalModels::Find(const std::string& name) const {
  const auto it = shapes_.find(name);
  return it == shapes_.end() ? nullptr : &it->second;
}

void AnimalModels::Pose(const AnimalShape& s, const PoseInput& in, std::vector<PosedPart>& out) {
  out.clear();
  const Color coat{1, 1, 1, 1};
  const float t = in.stateSeconds;
  const bool dying = in.state == PoseInput::State::Die;
  // A Walk state at 0.2 m/s or less gets the standing pose.
  const bool moving = !dying && in.state == PoseInput::State::Walk && in.speed > 0.2f;
  const bool running = moving && in.speed > s.runSpeed;

  // The whole body: bob and pitch while moving; the fall while dying.
  float bob = 0, pitch = 0, roll = 0, drop = 0;
  float neckTilt = s.neckTilt, headPitch = 8, tailSwing = 0;
  LegPose legs[4];  // front left, front right, hind left, hind right
  const float legLength = s.pivotHeight + s.hipHeight;
  if (dying) {
    // A zero length jumps to the final pose; past the end, Smooth stays at 1 and the body lies
    // still.
    const float e = Smooth(in.stateLength > 0 ? t / in.stateLength : 1);
    roll = 86 * e;
    // Brings the centre to half the torso's width above the ground, as the body ends on its side:
    // the deer sinks 1.0 - 0.25 = 0.75.
    drop = (s.pivotHeight - s.torso.x * 0.5f) * e;
    neckTilt = s.neckTilt + 40 * e;
    headPitch = 8 + 20 * e;
    for (LegPose& leg : legs) {
      leg.swing = -10 * e;
      leg.splay = 8 * e;
    }
    legs[2].swing = legs[3].swing = 18 * e;
  } else if (moving) {
    // Strides: about 1.4 m at a walk, 3 m in a gallop.
    const float stride = running ? 3.0f : 1.4f * s.pivotHeight;
    // Counts strides since the state began. The walking stride grows with pivotHeight: the wolf at
    // 0.55 takes 0.77 m, so 1.54 m/s gives two strides a second.
    const float phase = t * in.speed / stride;
    const float amplitude = running ? 45.0f : s.strideDegrees;
    // Walk: four beats (left hind, left fore, right hind, right fore);
    // gallop: the fore pair together, then the hind pair.
    const float walkOffsets[4] = {0.25f, 0.75f, 0.0f, 0.5f};
    const float runOffsets[4] = {0.0f, 0.08f, 0.5f, 0.58f};
    for (int i = 0; i < 4; ++i) {
      const float p = (phase + (running ? runOffsets[i] : walkOffsets[i])) * kTau;
      legs[i].swing = -amplitude * std::sin(p);
      // The cosine is positive while the leg swings forward, so the knee folds then and stays
      // straight on the backward push. Fore shins fold back and hind shins forward, hence the sign
      // below.
      const float lift = std::max(0.0f, std::cos(p));
      legs[i].bend = (i < 2 ? 1.0f : -1.0f) * (running ? 70.0f : 40.0f) * lift;
    }
    const float body = phase * kTau;
    bob = running ? 0.06f * std::fabs(std::sin(body)) : 0.02f * std::sin(2 * body);
    pitch = running ? 7 * std::sin(body) : 0;
    neckTilt = s.neckTilt + (running ? 22.0f : 6.0f * std::sin(body));
    tailSwing = running ? -30.0f : 8 * std::sin(body);
  } else {
    // Standing: every few seconds the head goes down to graze.
    const float cycle = std::fmod(t, 8.0f);
    // In each 8 s cycle the head starts down at 3.5 s, is fully down from 4.3 to 6.5, and is up
    // again at 7.3.
    const float graze = Smooth((cycle - 3.5f) / 0.8f) * (1 - Smooth((cycle - 6.5f) / 0.8f));
    neckTilt = s.neckTilt + 4 * std::sin(t * 0.9f) + (110 - s.neckTilt) * graze;
    headPitch = 8 + 30 * graze;
    tailSwing = 12 * std::sin(t * 3.1f);
  }

  const Matrix4 root = Matrix4::TRS({0, bob - drop, 0}, Quaternion::Euler(pitch, 0, roll), Vector3::one());
  const Vector3& torso = s.torso;
  Add(out, MeshKind::Sphere, root, Vector3::zero(), torso, coat);
  // Chest and haunch give the body its line.
  Add(out, MeshKind::Sphere, root, {0, 0.04f * torso.y, torso.z * 0.3f}, torso * 0.78f, coat);
  Add(out, MeshKind::Sphere, root, {0, -0.28f * torso.y, 0}, {torso.x * 0.8f, torso.y * 0.5f, torso.z * 0.8f},
      s.belly);

  // Neck, head, muzzle, ears, antlers.
  const Matrix4 neck = Joint(root, {0, torso.y * 0.2f, torso.z * 0.36f}, {neckTilt, 0, 0});
  Add(out, MeshKind::Capsule, neck, {0, s.neck.y * 0.5f, 0}, s.neck, coat);
  if (Present(s.head)) {
    // Takes the neck's tilt back out, so headPitch is measured against the body: when grazing, 110
    // - 72 leaves 38 degrees.
    const Matrix4 head = Joint(neck, {0, s.neck.y, 0}, {headPitch - neckTilt, 0, 0});
    Add(out, MeshKind::Sphere, head, {0, 0, s.head.z * 0.2f}, s.head, coat);
    Add(out, MeshKind::Box, head, {0, -s.head.y * 0.1f, s.head.z * 0.5f + s.muzzle.z * 0.35f}, s.muzzle,
        coat);
    Add(out, MeshKind::Sphere, head, {0, -s.head.y * 0.05f, s.head.z * 0.5f + s.muzzle.z * 0.85f},
        s.muzzle * 0.45f, s.dark);
    for (int side = -1; side <= 1; side += 2) {
      const auto f = static_cast<float>(side);
      const Matrix4 ear =
          Joint(head, {f * s.head.x * 0.35f, s.head.y * 0.35f, -s.head.z * 0.1f}, {-15, 0, -f * 35});
      Add(out, MeshKind::Cone, ear, {0, s.ears.y * 0.5f, 0}, s.ears, coat);
      if (Present(s.antlers)) {
        const Matrix4 beam =
            Joint(head, {f * s.head.x * 0.2f, s.head.y * 0.45f, -s.head.z * 0.05f}, {-18, 0, -f * 24});
        Add(out, MeshKind::Cylinder, beam, {0, s.antlers.y * 0.5f, 0}, s.antlers, s.antlerColor, true);
        const Matrix4 tine = Joint(beam, {0, s.antlers.y * 0.55f, 0}, {35, 0, 0});
        Add(out, MeshKind::Cylinder, tine, {0, s.antlers.y * 0.22f, 0},
            {s.antlers.x * 0.8f, s.antlers.y * 0.45f, s.antlers.z * 0.8f}, s.antlerColor, true);
      }
    }
  }

  // Tail.
  const Matrix4 tail = Joint(root, {0, torso.y * 0.25f, -torso.z * 0.47f}, {s.tailTilt, tailSwing, 0});
  Add(out, MeshKind::Capsule, tail, {0, s.tail.y * 0.5f, 0}, s.tail, s.tailColor);

  // Legs: thigh, shin and hoof.
  const float thick = s.legThickness;
  for (int i = 0; i < 4; ++i) {
    const float side = (i % 2 == 0) ? -1.0f : 1.0f;
    const bool front = i < 2;
    const Matrix4 hip = Joint(root, {side * s.legSpread, s.hipHeight, front ? s.frontLegs : s.hindLegs},
                              {legs[i].swing, 0, side * legs[i].splay});
    const float upper = legLength * 0.5f, lower = legLength * 0.5f;
    const float thighWidth = front ? thick : thick * 1.5f;
    Add(out, MeshKind::Capsule, hip, {0, -upper * 0.5f, 0},
        {thighWidth, upper + thick * 0.5f, thighWidth * 1.2f}, coat);
    const Matrix4 knee = Joint(hip, {0, -upper, 0}, {legs[i].bend, 0, 0});
    Add(out, MeshKind::Cylinder, knee, {0, -lower * 0.5f, 0}, {thick * 0.55f, lower, thick * 0.55f}, coat);
    // Rests the sole at the shin's end: with thickness 0.12 the hoof's centre sits 0.03 above it,
    // half of its 0.06 height.
    Add(out, MeshKind::Box, knee, {0, -lower + thick * 0.25f, thick * 0.1f},
        {thick * 0.7f, thick * 0.5f, thick * 0.9f}, s.dark);
  }
}

}  // namespace hunt
