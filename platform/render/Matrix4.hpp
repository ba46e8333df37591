#pragma once
// Matrix4: a 4 x 4 float matrix in column-major order, as GL reads it, for
// the renderer's model, view and projection transforms.
//
//   Matrix4::Identity(), TRS(position, rotation, scale), Scale(s), Translate(p)
//   Perspective(fovY degrees, aspect, near, far)   GL clip space
//   Orthographic(left, right, bottom, top, near, far)
//   View(eye, rotation)       world to view: the engine's left-handed view
//                             (x right, y up, z forward) turned into GL's
//                             right-handed one (looking down -z)
//   a * b, MultiplyPoint(p), MultiplyDirection(d), Inverse()
//   ColumnLength(i)           the scale along column i (0 x, 1 y, 2 z)

#include <array>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

struct Matrix4 {
  std::array<float, 16> m{};  // m[column * 4 + row]

  float& at(int row, int column) { return m[static_cast<size_t>(column) * 4 + static_cast<size_t>(row)]; }
  float at(int row, int column) const {
    return m[static_cast<size_t>(column) * 4 + static_cast<size_t>(row)];
  }

  static Matrix4 Identity();
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4 Scale(Vector3 scale);
  static Matrix4 Translate(Vector3 position);
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane);
  static Matrix4 View(Vector3 eye, Quaternion rotation);

  Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyDirection(Vector3 d) const;
  Matrix4 Inverse() const;  // a singular matrix gives the identity
  float ColumnLength(int column) const;

  friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
};

}  // namespace hunt
