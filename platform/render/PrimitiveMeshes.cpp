/*
 * Generates unit-size meshes as unindexed triangles, appending position and normal for each corner
 * to one float vector. Build picks the shape; boxes and planes go through Quad, round shapes
 * through Lathe, which sweeps a (radius, y) profile around the y axis, with Disc closing flat
 * ends. All of them end in Triangle, which takes the normal from the corner order, so that order
 * decides which way a face points.
 */
#include "platform/render/PrimitiveMeshes.hpp"

#include <algorithm>
#include <cmath>

namespace hunt {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 12;  // around: low-poly on purpose

void Vertex(std::vector<float>& v, Vector3 p, Vector3 n) {
  v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// The three corners share one flat normal, cross(b - a, c - a), so swapping two corners turns the
// face around.
void Triangle(std::vector<float>& v, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
  Vertex(v, a, n);
  Vertex(v, b, n);
  Vertex(v, c, n);
}

// Split along a-c; the corners must follow each other around the edge, not zigzag.
void Quad(std::vector<float>& v, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  Triangle(v, a, b, c);
  Triangle(v, a, c, d);
}

Vector3 Around(float angle, float radius, float y) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void Box(std::vector<float>& v) {
  const float h = 0.5f;
  const Vector3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                        {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  Quad(v, p[0], p[3], p[2], p[1]);  // back (-z)
  Quad(v, p[4], p[5], p[6], p[7]);  // front
  Quad(v, p[0], p[4], p[7], p[3]);  // left
  Quad(v, p[1], p[2], p[6], p[5]);  // right
  Quad(v, p[3], p[7], p[6], p[2]);  // top
  Quad(v, p[0], p[1], p[5], p[4]);  // bottom
}

// A surface of revolution around y through the profile's (radius, y) points,
// with smooth normals along the profile and facets around it.
void Lathe(std::vector<float>& v, const std::vector<std::pair<float, float>>& profile) {
  // The profile must run from bottom to top: a descending one would turn the normals inward.
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    const auto [r0, y0] = profile[k];
    const auto [r1, y1] = profile[k + 1];
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
      const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
      const Vector3 p00 = Around(a0, r0, y0), p01 = Around(a1, r0, y0);
      const Vector3 p10 = Around(a0, r1, y1), p11 = Around(a1, r1, y1);
      // At radius 0 two corners of this triangle coincide and it would have no area or normal, so
      // only the other half is kept. The tolerance is there because a cosine at a pole comes out
      // near zero, not exactly zero.
      if (r0 > 1e-6f) Triangle(v, p00, p10, p01);
      if (r1 > 1e-6f) Triangle(v, p01, p10, p11);
    }
  }
}

void Disc(std::vector<float>& v, float y, float radius, bool up) {
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
    const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
    const Vector3 c{0, y, 0};
    // Swapping the two rim points flips the normal between up and down.
    if (up)
      Triangle(v, c, Around(a1, radius, y), Around(a0, radius, y));
    else
      Triangle(v, c, Around(a0, radius, y), Around(a1, radius, y));
  }
}

// Rings of a rounded end, from its equator at y0 to its pole at y0 + sign * height.
void Cap(std::vector<std::pair<float, float>>& profile, float y0, float height, bool top) {
  const int rings = 4;
  for (int i = 0; i <= rings; ++i) {
    // The top end runs equator to pole and the bottom one pole to equator, so both rise in y as
    // Lathe needs.
    const float a = (kPi / 2) * static_cast<float>(top ? i : rings - i) / rings;
    profile.emplace_back(0.5f * std::cos(a), y0 + (top ? 1.0f : -1.0f) * height * std::sin(a));
  }
}

}  // namespace

// Rounds to the nearest half: height 2.6 at diameter 1 gives lround(3.2) = 3, which Build makes
// with ratio 2.5. Shapes flatter than a sphere use variant 0, and ratios above 12.5 use the last.
// The minimum diameter avoids a division by zero.
int PrimitiveMeshes::CapsuleVariant(Vector3 size) {
  const float diameter = std::max(1e-6f, std::max(size.x, size.z));
  const float ratio = size.y / diameter;
  return std::clamp(static_cast<int>(std::lround((ratio - 1) * 2)), 0, kCapsuleVariants - 1);
}

// Only capsules use variant, clamped to the valid range. A sphere has 2 * 12 + 6 * 24 = 168
// triangles, so 504 vertices and 3024 floats.
std::vector<float> PrimitiveMeshes::Build(MeshKind kind, int variant) {
  std::vector<float> v;
  switch (kind) {
    case MeshKind::Box:
      Box(v);
      break;
    case MeshKind::Sphere: {
      std::vector<std::pair<float, float>> profile;
      const int rings = 8;
      for (int i = 0; i <= rings; ++i) {
        const float a = kPi * static_cast<float>(i) / rings - kPi / 2;
        profile.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a));
      }
      Lathe(v, profile);
      break;
    }
    case MeshKind::Cylinder:
      Lathe(v, {{0.5f, -0.5f}, {0.5f, 0.5f}});
      Disc(v, 0.5f, 0.5f, true);
      Disc(v, -0.5f, 0.5f, false);
      break;
    case MeshKind::Cone:
      Lathe(v, {{0.5f, -0.5f}, {0.0f, 0.5f}});
      Disc(v, -0.5f, 0.5f, false);
      break;
    case MeshKind::Capsule: {
      // Height over diameter; the ends are half a diameter tall in true size.
      const float ratio = 1 + 0.5f * static_cast<float>(std::clamp(variant, 0, kCapsuleVariants - 1));
      // For ratio 2 each end is 0.25 of the unit height; scaled to a height of two diameters that
      // is half a diameter, which makes the ends round.
      const float end = 0.5f / ratio;
      std::vector<std::pair<float, float>> profile;
      Cap(profile, -0.5f + end, end, false);
      Cap(profile, 0.5f - end, end, true);
      // The two caps form one profile, so the step from the lower equator to the upper one becomes
      // the straight side.
      Lathe(v, profile);
      break;
    }
    case MeshKind::Plane:
      Quad(v, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
      break;
  }
  return v;
}

}  // namespace hunt
