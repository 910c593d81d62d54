// Vector arithmetic and transforms. Intermediates are computed in double; every output
// component is rounded to float where it is stored.
#pragma once
#include "GLTypes/VectorTypes.h"

class TMatrixStack;

void AddToVector(TVector3& a, const TVector3& b);
void AddVectors(const TVector3& a, const TVector3& b, TVector3& c);
void SubtractVectors(const TVector3& a, const TVector3& b, TVector3& c);
void ScaleVector(const TVector3& a, TVector3& b, float s);
// a.x*b.x + a.y*b.y + a.z*b.z, summed in that order, left in double for the caller to round.
double DotProduct(const TVector3& a, const TVector3& b);
// c := a x b. c must not be a or b.
void CrossProduct(const TVector3& a, const TVector3& b, TVector3& c);
// |a|, the square root of DotProduct(a, a).
float VectorLength(const TVector3& a);
// q := M * (p, 1). q must not be p.
void TransformPoint(const TVector3& p, const TMatrix4& m, TVector3& q);
// q := upper-left 3x3 of M * p. q must not be p.
void RotateDirection(const TVector3& p, const TMatrix4& m, TVector3& q);
// b := a / |a|; a vector of zero or NaN length is copied bit for bit. b may be a.
void NormalizeVector(const TVector3& a, TVector3& b);
float PointDistance(const TVector3& a, const TVector3& b);
// Multiplies the stack's current matrix on the right by the rotation of q; nothing when
// the angle 2*acos(w) or the axis is zero or not a number.
void ApplyQuaternion(TMatrixStack& stack, const TQuaternion& q);
// The unit quaternion (w >= 0) of the rotation in m's upper-left 3x3, which must be one.
TQuaternion RotationOf(const TMatrix4& m);
