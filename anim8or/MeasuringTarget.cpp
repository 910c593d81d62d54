/*
 * Measures a draw instead of drawing it. Each emitted vertex is transformed by the last loaded
 * matrix and widens the box, and at End each primitive's element count becomes faces and
 * triangles. Calls for arrays, lighting and materials do nothing. BeginDraw resets only the
 * matrix, so the box and counts add up over every draw through one target.
 */
#include "anim8or/MeasuringTarget.h"

#include <algorithm>
#include <cmath>

#include "GLTypes/VectorMath.h"

// Starting from identity puts the box in the draw's own space.
TMatrix4 TMeasuringTarget::BeginDraw() {
  Modelview = IdentityMatrix();
  return Modelview;
}

void TMeasuringTarget::EndDraw(const TMatrix4&) {}
void TMeasuringTarget::EnableArray(TClientArray) {}
void TMeasuringTarget::DisableArray(TClientArray) {}

// Only positions are kept; they must be set before any Element.
void TMeasuringTarget::SetArrays(const TVector3* vertices, const TVector3*, int) { Vertices = vertices; }

void TMeasuringTarget::LoadMatrix(const TMatrix4& m) { Modelview = m; }

void TMeasuringTarget::Begin(TPrimitiveMode mode) {
  Mode = mode;
  PrimitiveElements = 0;
}

void TMeasuringTarget::Element(int index) {
  ++PrimitiveElements;
  TVector3 p;
  TransformPoint(Vertices[index], Modelview, p);
  // A point of no finite place cannot be boxed; the rest of the shape still can.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
  if (Empty) {
    Min = Max = p;
    Empty = false;
    return;
  }
  Min = {std::min(Min.x, p.x), std::min(Min.y, p.y), std::min(Min.z, p.z)};
  Max = {std::max(Max.x, p.x), std::max(Max.y, p.y), std::max(Max.z, p.z)};
}

void TMeasuringTarget::End() {
  // Incomplete primitives add nothing: a strip of 6 gives (6 − 2) / 2 = 2 faces and 4 triangles, a
  // polygon of 5 gives 1 face and 3 triangles.
  const int64_t n = PrimitiveElements;
  switch (Mode) {
    case TPrimitiveMode::Triangles:
      Faces += n / 3;
      Triangles += n / 3;
      break;
    case TPrimitiveMode::Quads:
      Faces += n / 4;
      Triangles += n / 4 * 2;
      break;
    case TPrimitiveMode::QuadStrip:
      if (n >= 4) {
        Faces += (n - 2) / 2;
        Triangles += (n - 2) / 2 * 2;
      }
      break;
    case TPrimitiveMode::Polygon:
      if (n >= 3) {
        Faces += 1;
        Triangles += n - 2;
      }
      break;
  }
}

void TMeasuringTarget::EnableLighting() {}
void TMeasuringTarget::EnableLight0() {}
void TMeasuringTarget::Material(TMaterialParameter, const float*) {}
