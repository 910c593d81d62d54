// A modelview-style matrix stack with OpenGL's semantics: every operation multiplies the
// current matrix on the right (current := current * operation). It has no depth limit,
// so bone trees and nested groups never run out of entries.
#pragma once
#include <vector>

#include "GLTypes/VectorTypes.h"

class TMatrixStack {
 public:
  TMatrixStack();  // one entry, the identity

  void Push();
  void Pop();  // popping the last entry is a programming error
  void LoadIdentity();
  void Load(const TMatrix4& m);
  void Translate(float x, float y, float z);
  // As glScalef.
  void Scale(float x, float y, float z);
  // As glRotatef: angle in degrees about the axis, normalised here however short it is; a
  // zero or non-finite axis leaves the matrix unchanged.
  void Rotate(float angle, float x, float y, float z);
  void Multiply(const TMatrix4& m);
  const TMatrix4& Current() const { return Entries.back(); }
  int Depth() const { return static_cast<int>(Entries.size()); }

 private:
  std::vector<TMatrix4> Entries;
};

TMatrix4 IdentityMatrix();
// a * b, each entry summed in double and rounded to float once; the identity times b
// equals b.
TMatrix4 MatrixProduct(const TMatrix4& a, const TMatrix4& b);
