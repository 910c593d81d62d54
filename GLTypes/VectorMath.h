// Vector arithmetic and transforms. Intermediates are computed in double; every output
// component is rounded to float where it is stored. The small operations are defined here,
// inline: the normals of a large mesh make millions of calls to them.
#pragma once
#include <cmath>

#include "GLTypes/VectorTypes.h"

class TMatrixStack;

inline void AddToVector(TVector3& a, const TVector3& b) {
  a.x = static_cast<float>(double(a.x) + b.x);
  a.y = static_cast<float>(double(a.y) + b.y);
  a.z = static_cast<float>(double(a.z) + b.z);
}

inline void AddVectors(const TVector3& a, const TVector3& b, TVector3& c) {
  c.x = static_cast<float>(double(a.x) + b.x);
  c.y = static_cast<float>(double(a.y) + b.y);
  c.z = static_cast<float>(double(a.z) + b.z);
}

inline void SubtractVectors(const TVector3& a, const TVector3& b, TVector3& c) {
  c.x = static_cast<float>(double(a.x) - b.x);
  c.y = static_cast<float>(double(a.y) - b.y);
  c.z = static_cast<float>(double(a.z) - b.z);
}

inline void ScaleVector(const TVector3& a, TVector3& b, float s) {
  b.x = static_cast<float>(double(a.x) * s);
  b.y = static_cast<float>(double(a.y) * s);
  b.z = static_cast<float>(double(a.z) * s);
}

// a.x*b.x + a.y*b.y + a.z*b.z, summed in that order, left in double for the caller to round.
inline double DotProduct(const TVector3& a, const TVector3& b) {
  return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

// c := a x b. c must not be a or b.
inline void CrossProduct(const TVector3& a, const TVector3& b, TVector3& c) {
  c.x = static_cast<float>(double(a.y) * b.z - double(b.y) * a.z);
  c.y = static_cast<float>(double(a.z) * b.x - double(b.z) * a.x);
  c.z = static_cast<float>(double(a.x) * b.y - double(b.x) * a.y);
}

// |a|, the square root of DotProduct(a, a).
inline float VectorLength(const TVector3& a) { return static_cast<float>(std::sqrt(DotProduct(a, a))); }

// q := M * (p, 1). q must not be p.
void TransformPoint(const TVector3& p, const TMatrix4& m, TVector3& q);
// q := upper-left 3x3 of M * p. q must not be p.
void RotateDirection(const TVector3& p, const TMatrix4& m, TVector3& q);
// b := a / |a|; a vector of zero or NaN length is copied bit for bit. b may be a.
inline void NormalizeVector(const TVector3& a, TVector3& b) {
  const float len = VectorLength(a);
  if (len > 0) {
    const float k = static_cast<float>(1.0 / len);
    ScaleVector(a, b, k);
  } else {
    b = a;
  }
}
float PointDistance(const TVector3& a, const TVector3& b);
// Multiplies the stack's current matrix on the right by the rotation of q; nothing when
// the angle 2*acos(w) or the axis is zero or not a number.
void ApplyQuaternion(TMatrixStack& stack, const TQuaternion& q);
// The unit quaternion (w >= 0) of the rotation in m's upper-left 3x3, which must be one.
TQuaternion RotationOf(const TMatrix4& m);
