#pragma once
// AnimalModels: the four-legged models the renderer draws for a
// ModelRenderer, built in code from low-poly primitives, and their poses.
//
//   AnimalModels::BuiltIn()         "Deer" and "Wolf"
//   Find(name), Set(name, shape)    a model's shape by name; Set adds or replaces
//   Pose(shape, input, out)         the posed parts in the model's own space
//
// A shape is proportions, not geometry: the pose builds the parts from it
// every frame (torso, neck, head with muzzle, ears or antlers, tail, four
// two-part legs). A part of size zero is left out. The model's space is the
// animal's pivot: x right, y up, z forward, the ground at -pivotHeight.
//
// Poses, by the Animator's state and the animal's ground speed: standing
// (head and tail moving a little), walking (a four-beat gait), running (a
// bounding gallop, above runSpeed), dying (falling onto its side over the
// state's length, then lying still).

#include <map>
#include <string>
#include <vector>

#include "platform/engine/render/Mesh.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/Matrix4.hpp"

namespace hunt {

struct AnimalShape {
  float pivotHeight = 1.0f;             // body centre above the ground
  Vector3 torso{0.5f, 0.6f, 1.5f};      // ellipsoid
  Vector3 neck{0.2f, 0.62f, 0.22f};     // length along y
  float neckTilt = 43;                  // degrees forward from upright
  Vector3 head{0.22f, 0.24f, 0.4f};     // length along z
  Vector3 muzzle{0.13f, 0.13f, 0.18f};  // in front of the head
  Vector3 ears{0.07f, 0.16f, 0.04f};
  Vector3 antlers{0.04f, 0.42f, 0.04f};  // zero: none
  Vector3 tail{0.1f, 0.18f, 0.08f};
  float tailTilt = 150;  // degrees from straight up
  float legThickness = 0.12f;
  float hipHeight = -0.1f;                     // hip joints below the pivot
  float legSpread = 0.15f;                     // half the distance between left and right
  float frontLegs = 0.52f, hindLegs = -0.55f;  // z of the shoulders and hips
  float strideDegrees = 24;                    // leg swing while walking
  float runSpeed = 4.2f;                       // m/s: faster is a run
  Color belly{1.35f, 1.3f, 1.25f, 1};          // shades of the coat
  Color dark{0.25f, 0.22f, 0.2f, 1};
  Color antlerColor{0.82f, 0.76f, 0.64f, 1};  // fixed, not a shade
  Color tailColor{1.6f, 1.6f, 1.6f, 1};
};

struct PoseInput {
  enum class State { Idle, Walk, Die };
  State state = State::Idle;
  float stateSeconds = 0;  // time in the state
  float stateLength = 1;   // the state's length (dying takes this long)
  float speed = 0;         // ground speed, m/s
};

struct PosedPart {
  MeshKind kind = MeshKind::Box;
  Matrix4 local;       // unit primitive to model space (size included)
  Vector3 size;        // for capsules: their proportions
  Color shade;         // multiplies the coat
  bool fixed = false;  // `shade` is the colour itself
};

class AnimalModels {
 public:
  static AnimalModels BuiltIn();
  static AnimalShape Deer();
  static AnimalShape Wolf();

  const AnimalShape* Find(const std::string& name) const;
  void Set(const std::string& name, AnimalShape shape) { shapes_[name] = shape; }

  static void Pose(const AnimalShape& shape, const PoseInput& input, std::vector<PosedPart>& out);

 private:
  std::map<std::string, AnimalShape, std::less<>> shapes_;
};

}  // namespace hunt
