/*
 * Builds and combines 4 x 4 transforms that act on column vectors: in a * b, b is applied first,
 * so a full transform reads projection * view * model. The builders fill elements through at(row,
 * column), which hides the column-major storage. TRS is the base for Scale, Translate and the
 * camera pose in View. View's result looks down -z, which is what Perspective and Orthographic
 * expect.
 */
#include "platform/render/Matrix4.hpp"

#include <cmath>

#include "platform/math/Mathf.hpp"

namespace hunt {

Matrix4 Matrix4::Identity() {
  Matrix4 r;
  for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
  return r;
}

// Each of the first three columns is a rotated axis times its scale, so scale acts first, then
// rotation, then translation. The quaternion must have unit length. For 90 degrees about y (y = w
// = 0.7071) column 0 becomes (0, 0, -1) and column 2 (1, 0, 0): local z turns to x.
Matrix4 Matrix4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4 r;
  r.at(0, 0) = (1 - 2 * (y * y + z * z)) * scale.x;
  r.at(1, 0) = (2 * (x * y + w * z)) * scale.x;
  r.at(2, 0) = (2 * (x * z - w * y)) * scale.x;
  r.at(0, 1) = (2 * (x * y - w * z)) * scale.y;
  r.at(1, 1) = (1 - 2 * (x * x + z * z)) * scale.y;
  r.at(2, 1) = (2 * (y * z + w * x)) * scale.y;
  r.at(0, 2) = (2 * (x * z + w * y)) * scale.z;
  r.at(1, 2) = (2 * (y * z - w * x)) * scale.z;
  r.at(2, 2) = (1 - 2 * (x * x + y * y)) * scale.z;
  r.at(0, 3) = position.x;
  r.at(1, 3) = position.y;
  r.at(2, 3) = position.z;
  r.at(3, 3) = 1;
  return r;
}

Matrix4 Matrix4::Scale(Vector3 s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }

Matrix4 Matrix4::Translate(Vector3 p) { return TRS(p, Quaternion::identity(), Vector3::one()); }

// Needs a positive near plane, a different far plane and a nonzero aspect. With near 1 and far 3
// the depth terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  // Starts from zeros, not the identity, as element (3, 3) must stay 0 for w to be exactly -z.
  Matrix4 r;
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  r.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
  r.at(3, 2) = -1;
  return r;
}

// Opposite sides must differ. With left 0 and right 1280, x = 0 lands on -1 and x = 1280 on 1;
// passing the larger value as bottom makes y run downward.
Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane) {
  Matrix4 r = Identity();
  r.at(0, 0) = 2 / (right - left);
  r.at(1, 1) = 2 / (top - bottom);
  r.at(2, 2) = -2 / (farPlane - nearPlane);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Matrix4 Matrix4::View(Vector3 eye, Quaternion rotation) {
  // The inverse of the camera's pose, then z turned round.
  const Matrix4 pose = TRS(eye, rotation, Vector3::one());
  // The pose has scale 1, so its rotation part is inverted by transposing it; the translation is
  // then the eye position rotated by that inverse and negated.
  Matrix4 inverse = Identity();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) inverse.at(r, c) = pose.at(c, r);
  for (int r = 0; r < 3; ++r)
    inverse.at(r, 3) = -(inverse.at(r, 0) * eye.x + inverse.at(r, 1) * eye.y + inverse.at(r, 2) * eye.z);
  // A point 5 units in front of the camera ends at z = -5. Column 3 is included so that the
  // translation is mirrored too.
  for (int c = 0; c < 4; ++c) inverse.at(2, c) = -inverse.at(2, c);
  return inverse;
}

// When w is 0 the point has no finite image, and the undivided value is returned.
Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  const Vector3 v = MultiplyPoint3x4(p);
  return w != 0 ? v / w : v;
}

// Ignores the bottom row, so it is exact only for affine matrices, not for a projection.
Vector3 Matrix4::MultiplyPoint3x4(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation, but scale still applies, so a unit vector may not stay one.
Vector3 Matrix4::MultiplyDirection(Vector3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

// Gives a magnitude: a scale of -2 reads as 2.
float Matrix4::ColumnLength(int column) const {
  return std::sqrt(at(0, column) * at(0, column) + at(1, column) * at(1, column) +
                   at(2, column) * at(2, column));
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, c);
      r.at(row, c) = sum;
    }
  return r;
}

// Each row operation that reduces a to the identity is repeated on inv, which starts as the
// identity and so ends as the inverse.
Matrix4 Matrix4::Inverse() const {
  // Gauss-Jordan elimination with partial pivoting.
  Matrix4 a = *this;
  Matrix4 inv = Identity();
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a.at(r, col)) > std::fabs(a.at(pivot, col))) pivot = r;
    // No usable pivot means the matrix is singular, or so small in scale that it counts as such;
    // the partial work is dropped.
    if (std::fabs(a.at(pivot, col)) < 1e-12f) return Identity();
    if (pivot != col)
      for (int c = 0; c < 4; ++c) {
        std::swap(a.at(col, c), a.at(pivot, c));
        std::swap(inv.at(col, c), inv.at(pivot, c));
      }
    // Copied first, because the loop overwrites this element while other columns still need it; f
    // below is copied for the same reason.
    const float d = a.at(col, col);
    for (int c = 0; c < 4; ++c) {
      a.at(col, c) /= d;
      inv.at(col, c) /= d;
    }
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const float f = a.at(r, col);
      if (f == 0) continue;
      for (int c = 0; c < 4; ++c) {
        a.at(r, c) -= f * a.at(col, c);
        inv.at(r, c) -= f * inv.at(col, c);
      }
    }
  }
  return inv;
}

}  // namespace hunt
