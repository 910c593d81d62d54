// Emitting the primitives of each component kind from the current arrays: cube face grids
// as quads, sphere and cylinder bands as closed quad strips, cylinder caps and mesh faces
// as polygons. Index patterns follow the vertex layouts of Tessellation.h.
#include <algorithm>
#include <climits>

#include "anim8or/Components.h"
#include "anim8or/DrawTarget.h"
#include "anim8or/Drawing.h"

namespace {
int ClampedCount(size_t n) { return static_cast<int>(std::min<size_t>(n, INT_MAX)); }

// Latitude strips between neighbouring rings of longitude vertices from first on, each
// closed by repeating its first two elements; returns the first vertex of the last ring.
// Rings without vertices have nothing to join: no strips then, however large latitude is.
int EmitRingStrips(TRenderContext& rc, int first, int longitude, int latitude) {
  int b = first;
  if (longitude <= 0) return b;
  for (int band = 0; band < latitude; ++band) {
    rc.Target->Begin(TPrimitiveMode::QuadStrip);
    for (int i = 0; i < longitude; ++i) {
      EmitElement(rc, b + i);
      EmitElement(rc, b + i + longitude);
    }
    EmitElement(rc, b);
    EmitElement(rc, b + longitude);
    rc.Target->End();
    b += longitude;
  }
  return b;
}
}  // namespace

void SetDrawArrays(TRenderContext& rc, const std::vector<TVector3>& vertices,
                   const std::vector<TVector3>& normals) {
  rc.ArrayCount = ClampedCount(std::min(vertices.size(), normals.size()));
  rc.Target->SetArrays(vertices.data(), normals.data(), rc.ArrayCount);
}

void SetElementRange(TRenderContext& rc, const TCustomMesh& component, int first) {
  rc.RangeBegin = std::max(first, 0);
  rc.RangeEnd = static_cast<int>(std::min<int64_t>(int64_t(first) + component.VertexCount(), rc.ArrayCount));
  rc.Target->BeginComponent(component, first);
}

void EmitElement(TRenderContext& rc, int64_t v) {
  if (v >= rc.RangeBegin && v < rc.RangeEnd) rc.Target->Element(static_cast<int>(v));
}

void DrawFace(TRenderContext& rc, const TFace& face, int first) {
  rc.Target->Begin(TPrimitiveMode::Polygon);
  for (auto p = face.Points.rbegin(); p != face.Points.rend(); ++p) EmitElement(rc, int64_t(first) + *p);
  rc.Target->End();
}

void TCustomMesh::EmitQuadGrid(TRenderContext& rc, int& v, int A, int N) {
  for (int row = 0; row < N; ++row) {
    int b = v;
    for (int column = 0; column < A; ++column) {
      EmitElement(rc, b);
      EmitElement(rc, b + 1);
      EmitElement(rc, b + A + 2);
      EmitElement(rc, b + A + 1);
      ++b;
    }
    v += A + 1;
  }
  v += A + 1;
}

int TGroup::DrawPrimitives(TRenderContext& rc, int first) {
  int v = first;
  for (const auto& child : Children) v = child->DrawPrimitives(rc, v);
  return v;
}

int TCube::DrawPrimitives(TRenderContext& rc, int first) {
  ApplyPrimitiveMaterial(rc, *this);
  SetElementRange(rc, *this, first);
  const int X = Divisions[0], Y = Divisions[1], Z = Divisions[2];
  rc.Target->Begin(TPrimitiveMode::Quads);
  int v = first;
  EmitQuadGrid(rc, v, X, Y);
  EmitQuadGrid(rc, v, Z, Y);
  EmitQuadGrid(rc, v, X, Y);
  EmitQuadGrid(rc, v, Z, Y);
  EmitQuadGrid(rc, v, X, Z);
  EmitQuadGrid(rc, v, X, Z);
  rc.Target->End();
  return first + VertexCount();
}

int TSphere::DrawPrimitives(TRenderContext& rc, int first) {
  ApplyPrimitiveMaterial(rc, *this);
  SetElementRange(rc, *this, first);
  EmitRingStrips(rc, first, Longitude, Latitude);
  return first + VertexCount();
}

int TCylinder::DrawPrimitives(TRenderContext& rc, int first) {
  ApplyPrimitiveMaterial(rc, *this);
  SetElementRange(rc, *this, first);
  // The top cap ring ends where the bottom cap ring begins.
  const int b = EmitRingStrips(rc, first, Longitude, Latitude) + 2 * Longitude;
  rc.Target->Begin(TPrimitiveMode::Polygon);
  for (int i = 1; i <= Longitude; ++i) EmitElement(rc, b - i);
  rc.Target->End();
  rc.Target->Begin(TPrimitiveMode::Polygon);
  for (int i = 0; i < Longitude; ++i) EmitElement(rc, b + i);
  rc.Target->End();
  return first + VertexCount();
}
