/*
 * Keeps a vector of matrices whose last entry is the current one: Push duplicates it, Pop drops
 * it, and every other operation rewrites it in place by multiplying on the right. Products are
 * accumulated in double and rounded to float once per element.
 */
#include "GLTypes/MatrixStack.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "GLTypes/VectorMath.h"

TMatrix4 IdentityMatrix() {
  TMatrix4 r;
  // A TMatrix4 starts all zero, so only the diagonal needs setting.
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

TMatrixStack::TMatrixStack() { Entries.push_back(IdentityMatrix()); }

void TMatrixStack::Push() { Entries.push_back(Entries.back()); }

void TMatrixStack::Pop() {
  // With assertions on, this keeps the constructor's identity entry at the bottom, so Current()
  // always has an entry to return.
  assert(Entries.size() > 1);
  Entries.pop_back();
}

void TMatrixStack::LoadIdentity() { Entries.back() = IdentityMatrix(); }

void TMatrixStack::Load(const TMatrix4& m) { Entries.back() = m; }

TMatrix4 MatrixProduct(const TMatrix4& a, const TMatrix4& b) {
  TMatrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      // Element (row, c) of a * b is row of a times column c of b; with column-major storage
      // a(row, k) is a.m[4k + row].
      for (int k = 0; k < 4; ++k) sum += double(a.m[4 * k + row]) * double(b.m[4 * c + k]);
      r.m[4 * c + row] = static_cast<float>(sum);
    }
  return r;
}

void TMatrixStack::Multiply(const TMatrix4& b) { Entries.back() = MatrixProduct(Entries.back(), b); }

void TMatrixStack::Translate(float x, float y, float z) {
  TMatrix4& r = Entries.back();
  // Only the last column changes: m[12..15] += x*col0 + y*col1 + z*col2.
  for (int row = 0; row < 4; ++row)
    r.m[12 + row] = static_cast<float>(double(r.m[row]) * x + double(r.m[4 + row]) * y +
                                       double(r.m[8 + row]) * z + double(r.m[12 + row]));
}

void TMatrixStack::Scale(float x, float y, float z) {
  TMatrix4& r = Entries.back();
  for (int row = 0; row < 4; ++row) {
    r.m[row] = static_cast<float>(double(r.m[row]) * x);
    r.m[4 + row] = static_cast<float>(double(r.m[4 + row]) * y);
    r.m[8 + row] = static_cast<float>(double(r.m[8 + row]) * z);
  }
}

void TMatrixStack::Rotate(float angle, float x, float y, float z) {
  const TVector3 axis{x, y, z};
  const double len = std::sqrt(DotProduct(axis, axis));
  if (!(len > 0) || !std::isfinite(len)) return;  // a zero or undefined axis turns nothing
  const double ux = x / len, uy = y / len, uz = z / len;
  const double rad = double(angle) * std::numbers::pi / 180.0;
  const double c = std::cos(rad), s = std::sin(rad), t = 1.0 - c;
  // Axis-angle rotation of the unit axis, stored column-major; for example 90 degrees about (0, 0,
  // 1) gives c = 0, s = 1, m[1] = 1 and m[4] = -1, turning the x axis onto y.
  TMatrix4 rot = IdentityMatrix();
  rot.m[0] = static_cast<float>(ux * ux * t + c);
  rot.m[1] = static_cast<float>(uy * ux * t + uz * s);
  rot.m[2] = static_cast<float>(ux * uz * t - uy * s);
  rot.m[4] = static_cast<float>(ux * uy * t - uz * s);
  rot.m[5] = static_cast<float>(uy * uy * t + c);
  rot.m[6] = static_cast<float>(uy * uz * t + ux * s);
  rot.m[8] = static_cast<float>(ux * uz * t + uy * s);
  rot.m[9] = static_cast<float>(uy * uz * t - ux * s);
  rot.m[10] = static_cast<float>(uz * uz * t + c);
  Multiply(rot);
}
