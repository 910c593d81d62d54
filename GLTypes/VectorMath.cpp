#include "GLTypes/VectorMath.h"

#include <cmath>
#include <numbers>

#include "GLTypes/MatrixStack.h"

void AddToVector(TVector3& a, const TVector3& b) {
  a.x = static_cast<float>(double(a.x) + b.x);
  a.y = static_cast<float>(double(a.y) + b.y);
  a.z = static_cast<float>(double(a.z) + b.z);
}

void AddVectors(const TVector3& a, const TVector3& b, TVector3& c) {
  c.x = static_cast<float>(double(a.x) + b.x);
  c.y = static_cast<float>(double(a.y) + b.y);
  c.z = static_cast<float>(double(a.z) + b.z);
}

void SubtractVectors(const TVector3& a, const TVector3& b, TVector3& c) {
  c.x = static_cast<float>(double(a.x) - b.x);
  c.y = static_cast<float>(double(a.y) - b.y);
  c.z = static_cast<float>(double(a.z) - b.z);
}

void ScaleVector(const TVector3& a, TVector3& b, float s) {
  b.x = static_cast<float>(double(a.x) * s);
  b.y = static_cast<float>(double(a.y) * s);
  b.z = static_cast<float>(double(a.z) * s);
}

void TransformPoint(const TVector3& p, const TMatrix4& m, TVector3& q) {
  const double x = p.x, y = p.y, z = p.z;
  q.x = static_cast<float>(((x * m.m[0] + y * m.m[4]) + z * m.m[8]) + m.m[12]);
  q.y = static_cast<float>(((x * m.m[1] + y * m.m[5]) + z * m.m[9]) + m.m[13]);
  q.z = static_cast<float>(((x * m.m[2] + y * m.m[6]) + z * m.m[10]) + m.m[14]);
}

void RotateDirection(const TVector3& p, const TMatrix4& m, TVector3& q) {
  const double x = p.x, y = p.y, z = p.z;
  q.x = static_cast<float>((x * m.m[0] + y * m.m[4]) + z * m.m[8]);
  q.y = static_cast<float>((x * m.m[1] + y * m.m[5]) + z * m.m[9]);
  q.z = static_cast<float>((x * m.m[2] + y * m.m[6]) + z * m.m[10]);
}

void NormalizeVector(const TVector3& a, TVector3& b) {
  const float len =
      static_cast<float>(std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z));
  if (len > 0) {
    const float k = static_cast<float>(1.0 / len);
    ScaleVector(a, b, k);
  } else {
    b = a;
  }
}

float PointDistance(const TVector3& a, const TVector3& b) {
  TVector3 d;
  SubtractVectors(b, a, d);
  return static_cast<float>(std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z));
}

void ApplyQuaternion(TMatrixStack& stack, const TQuaternion& q) {
  const double w = q.w;
  // acos as atan2(sqrt(1 - w*w), w): |w| > 1 gives NaN, which means no rotation.
  const float angle = static_cast<float>(2.0 * std::atan2(std::sqrt(1.0 - w * w), w));
  if (angle == 0 || std::isnan(angle)) return;
  const float s = static_cast<float>(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
  if (s == 0 || std::isnan(s)) return;
  const float k = static_cast<float>(1.0 / s);
  const float degrees = static_cast<float>(double(angle) * 180.0 / std::numbers::pi);
  stack.Rotate(degrees, static_cast<float>(double(q.x) * k), static_cast<float>(double(q.y) * k),
               static_cast<float>(double(q.z) * k));
}
