/*
 * Applies column-major matrices to points and directions and converts between quaternions and
 * rotations: ApplyQuaternion turns a quaternion into an angle and axis for TMatrixStack::Rotate,
 * and RotationOf reads a quaternion back out of a matrix's rotation part.
 */
#include "GLTypes/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "GLTypes/MatrixStack.h"

void TransformPoint(const TVector3& p, const TMatrix4& m, TVector3& q) {
  const double x = p.x, y = p.y, z = p.z;
  // The point's w is taken as 1 and the result's w row (m[3], m[7], m[11], m[15]) is never read,
  // so no perspective divide takes place.
  q.x = static_cast<float>(((x * m.m[0] + y * m.m[4]) + z * m.m[8]) + m.m[12]);
  q.y = static_cast<float>(((x * m.m[1] + y * m.m[5]) + z * m.m[9]) + m.m[13]);
  q.z = static_cast<float>(((x * m.m[2] + y * m.m[6]) + z * m.m[10]) + m.m[14]);
}

void RotateDirection(const TVector3& p, const TMatrix4& m, TVector3& q) {
  const double x = p.x, y = p.y, z = p.z;
  // The translation column m[12..14] is left out, so a direction is never moved.
  q.x = static_cast<float>((x * m.m[0] + y * m.m[4]) + z * m.m[8]);
  q.y = static_cast<float>((x * m.m[1] + y * m.m[5]) + z * m.m[9]);
  q.z = static_cast<float>((x * m.m[2] + y * m.m[6]) + z * m.m[10]);
}

float PointDistance(const TVector3& a, const TVector3& b) {
  TVector3 d;
  SubtractVectors(b, a, d);
  return VectorLength(d);
}

void ApplyQuaternion(TMatrixStack& stack, const TQuaternion& q) {
  const double w = q.w;
  // acos as atan2(sqrt(1 - w*w), w): |w| > 1 gives NaN, which means no rotation.
  const float angle = static_cast<float>(2.0 * std::atan2(std::sqrt(1.0 - w * w), w));
  if (angle == 0 || std::isnan(angle)) return;
  const TVector3 axis{q.x, q.y, q.z};
  const float s = static_cast<float>(DotProduct(axis, axis));
  if (s == 0 || std::isnan(s)) return;
  // Rotate normalises the axis itself, so this scale only changes its length; the checks above
  // keep it from dividing by zero.
  const float k = static_cast<float>(1.0 / s);
  const float degrees = static_cast<float>(double(angle) * 180.0 / std::numbers::pi);
  stack.Rotate(degrees, static_cast<float>(double(q.x) * k), static_cast<float>(double(q.y) * k),
               static_cast<float>(double(q.z) * k));
}

TQuaternion RotationOf(const TMatrix4& m) {
  // Shepperd's method: divide by the largest of the four candidates, never a small one.
  const double m00 = m.m[0], m11 = m.m[5], m22 = m.m[10];
  const double m01 = m.m[4], m02 = m.m[8], m10 = m.m[1], m12 = m.m[9], m20 = m.m[2], m21 = m.m[6];
  const double trace = m00 + m11 + m22;
  double x, y, z, w;
  if (trace >= m00 && trace >= m11 && trace >= m22) {
    // Each branch computes s as four times the largest component; the identity takes this branch
    // with trace 3, s = 4, w = 1 and x = y = z = 0, and max keeps rounding from going below zero.
    const double s = 2 * std::sqrt(std::max(1 + trace, 0.0));
    w = s / 4, x = (m21 - m12) / s, y = (m02 - m20) / s, z = (m10 - m01) / s;
  } else if (m00 >= m11 && m00 >= m22) {
    const double s = 2 * std::sqrt(std::max(1 + m00 - m11 - m22, 0.0));
    w = (m21 - m12) / s, x = s / 4, y = (m01 + m10) / s, z = (m02 + m20) / s;
  } else if (m11 >= m22) {
    const double s = 2 * std::sqrt(std::max(1 + m11 - m00 - m22, 0.0));
    w = (m02 - m20) / s, x = (m01 + m10) / s, y = s / 4, z = (m12 + m21) / s;
  } else {
    const double s = 2 * std::sqrt(std::max(1 + m22 - m00 - m11, 0.0));
    w = (m10 - m01) / s, x = (m02 + m20) / s, y = (m12 + m21) / s, z = s / 4;
  }
  const double length = std::sqrt(x * x + y * y + z * z + w * w);
  // q and -q are the same rotation; dividing by the length removes rounding drift and the sign
  // makes w non-negative.
  const double k = (w < 0 ? -1 : 1) / length;
  return TQuaternion{static_cast<float>(x * k), static_cast<float>(y * k), static_cast<float>(z * k),
                     static_cast<float>(w * k)};
}
