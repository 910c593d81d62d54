#include "api/GeometryTarget.h"

#include <cstddef>

void TGeometryTarget::SetArrays(const TVector3* vertices, const TVector3* normals, int count) {
  Vertices = vertices;
  Normals = normals;
  Count = count;
}

void TGeometryTarget::SetTexCoords(const TVector2* texCoords, int count) {
  TexCoords = texCoords;
  TexCoordCount = texCoords ? count : 0;
}

void TGeometryTarget::BeginComponent(const TCustomMesh& component, int first) {
  TDrawnComponent drawn;
  drawn.Component = &component;
  drawn.First = first;
  drawn.Matrix = Modelview;
  drawn.Vertices = Vertices;
  drawn.Normals = Normals;
  drawn.Count = Count;
  drawn.TexCoords = TexCoords;
  drawn.TexCoordCount = TexCoordCount;
  Components.push_back(std::move(drawn));
}

void TGeometryTarget::Begin(TPrimitiveMode mode) {
  Mode = mode;
  Sent.clear();
}

// Cuts what was sent as OpenGL does: triangles three elements at a time, quads four at a
// time, a quad strip two at a time (quad i is 2i, 2i+1, 2i+3, 2i+2), a polygon as a fan
// about its first element.
void TGeometryTarget::End() {
  const std::vector<int>& e = Sent;
  const size_t n = e.size();
  switch (Mode) {
    case TPrimitiveMode::Triangles:
      for (size_t i = 0; i + 3 <= n; i += 3) AddTriangle(e[i], e[i + 1], e[i + 2]);
      break;
    case TPrimitiveMode::Quads:
      for (size_t i = 0; i + 4 <= n; i += 4) {
        AddTriangle(e[i], e[i + 1], e[i + 2]);
        AddTriangle(e[i], e[i + 2], e[i + 3]);
      }
      break;
    case TPrimitiveMode::QuadStrip:
      for (size_t i = 0; i + 4 <= n; i += 2) {
        AddTriangle(e[i], e[i + 1], e[i + 3]);
        AddTriangle(e[i], e[i + 3], e[i + 2]);
      }
      break;
    case TPrimitiveMode::Polygon:
      for (size_t i = 1; i + 1 < n; ++i) AddTriangle(e[0], e[i], e[i + 1]);
      break;
  }
  Sent.clear();
}

void TGeometryTarget::AddTriangle(int a, int b, int c) {
  if (a == b || b == c || a == c || Components.empty()) return;
  std::vector<TDrawnTriangles>& parts = Components.back().Parts;
  auto part = parts.begin();
  while (part != parts.end() && part->Material != Current) ++part;
  if (part == parts.end()) {
    parts.push_back(TDrawnTriangles{Current, {}});
    part = parts.end() - 1;
  }
  part->Elements.insert(part->Elements.end(), {a, b, c});
}
