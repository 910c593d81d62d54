// Emitting the primitives of each component kind from the current arrays: cube face grids
// as quads, sphere and cylinder bands as closed quad strips, geodesic spheres as
// triangles, cylinder caps and mesh faces as polygons. Index patterns follow the vertex
// layouts of Tessellation.h; every primitive runs counter-clockwise seen from outside.
#include <algorithm>
#include <climits>

#include "anim8or/Components.h"
#include "anim8or/DrawTarget.h"
#include "anim8or/Drawing.h"
#include "anim8or/Tessellation.h"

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

// Point step of quarter q of a geodesic ring of m steps per quarter, the quarter's end
// being the next quarter's start.
int RingPoint(int m, int q, int step) { return m == 0 ? 0 : ((q + step / m) % 4) * m + step % m; }

// The triangles between each pair of neighbouring geodesic rings from first on. In each
// quarter the smaller ring (m steps) and the larger (m + 1) form m + 1 triangles on an
// edge of the larger and m on an edge of the smaller; the upper half mirrors the lower
// and so turns its triangles round.
void EmitGeodesicBands(TRenderContext& rc, int first, int n) {
  rc.Target->Begin(TPrimitiveMode::Triangles);
  int ring = first;
  for (int k = 0; k < 2 * n; ++k) {
    const int next = ring + GeodesicRingSize(n, k);
    const bool lower = k < n;
    const int m = lower ? k : 2 * n - k - 1;
    const int small = lower ? ring : next, large = lower ? next : ring;
    auto triangle = [&](int a, int b, int c) {
      EmitElement(rc, lower ? a : c);
      EmitElement(rc, b);
      EmitElement(rc, lower ? c : a);
    };
    for (int q = 0; q < 4; ++q) {
      for (int t = 0; t <= m; ++t)
        triangle(large + RingPoint(m + 1, q, t), large + RingPoint(m + 1, q, t + 1), small + RingPoint(m, q, t));
      for (int t = 0; t < m; ++t)
        triangle(small + RingPoint(m, q, t), large + RingPoint(m + 1, q, t + 1), small + RingPoint(m, q, t + 1));
    }
    ring = next;
  }
  rc.Target->End();
}
}  // namespace

void SetDrawArrays(TRenderContext& rc, const std::vector<TVector3>& vertices,
                   const std::vector<TVector3>& normals) {
  rc.ArrayCount = ClampedCount(std::min(vertices.size(), normals.size()));
  rc.Target->SetArrays(vertices.data(), normals.data(), rc.ArrayCount);
  if (rc.TexCoordArray) rc.Target->SetTexCoords(nullptr, 0);
  rc.TexCoordArray = rc.TexCoords = false;
}

void SetDrawArrays(TRenderContext& rc, const std::vector<TVector3>& vertices, const std::vector<TVector3>& normals,
                   const std::vector<TVector2>& texCoords) {
  SetDrawArrays(rc, vertices, normals);
  if (rc.ArrayCount == 0 || texCoords.size() < static_cast<size_t>(rc.ArrayCount)) return;
  rc.Target->SetTexCoords(texCoords.data(), rc.ArrayCount);
  rc.TexCoordArray = rc.TexCoords = true;
}

void SetElementRange(TRenderContext& rc, const TCustomMesh& component, int first) {
  rc.RangeBegin = std::max(first, 0);
  rc.RangeEnd = static_cast<int>(std::min<int64_t>(int64_t(first) + component.VertexCount(), rc.ArrayCount));
  // Shared skin arrays carry texture coordinates for all their components; only those
  // with coordinates of their own are textured.
  rc.TexCoords = rc.TexCoordArray && !component.DrawnTexCoords().empty();
  rc.Target->BeginComponent(component, first);
}

void EmitElement(TRenderContext& rc, int64_t v) {
  if (v >= rc.RangeBegin && v < rc.RangeEnd) rc.Target->Element(static_cast<int>(v));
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
  // Subdivision 0 has the octahedron's corners and no faces.
  if (Geodesic > 0) EmitGeodesicBands(rc, first, Geodesic);
  else if (Geodesic < 0) EmitRingStrips(rc, first, Longitude, Latitude);
  return first + VertexCount();
}

int TCylinder::DrawPrimitives(TRenderContext& rc, int first) {
  ApplyPrimitiveMaterial(rc, *this);
  SetElementRange(rc, *this, first);
  // The cap rings follow the last side ring: the one at Length first.
  int b = EmitRingStrips(rc, first, Longitude, Latitude) + Longitude;
  if (HasEndCap(*this)) {
    b += Longitude;
    rc.Target->Begin(TPrimitiveMode::Polygon);
    for (int i = 1; i <= Longitude; ++i) EmitElement(rc, b - i);
    rc.Target->End();
  }
  if (HasStartCap(*this)) {
    rc.Target->Begin(TPrimitiveMode::Polygon);
    for (int i = 0; i < Longitude; ++i) EmitElement(rc, b + i);
    rc.Target->End();
  }
  return first + VertexCount();
}
