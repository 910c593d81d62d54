// Objects as component trees, their meshes taken from the draw traversal.
#include <unordered_map>

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"
#include "anim8or/Components.h"
#include "anim8or/Drawing.h"
#include "anim8or/Placement.h"
#include "api/Conversions.h"
#include "api/GeometryBuilders.h"
#include "api/GeometryTarget.h"
#include "api/MaterialTable.h"

namespace {
using TDrawnByComponent = std::unordered_map<const TBaseObject*, const TDrawnComponent*>;

// Applies only this component's base to a new stack, so the matrix holds its own placement and
// nothing from any enclosing group.
TMatrix4 PlacementOf(const TPlacement& base) {
  TMatrixStack stack;
  ApplyBase(stack, base);
  return stack.Current();
}

// Groups recurse into their children and get no mesh; any other component takes its mesh from what
// the drawing recorded for it, and keeps an empty mesh when nothing was recorded.
morvel::ComponentGeometry Describe(const TBaseObject& component, const TDrawnByComponent& drawn,
                                   TMaterialTable& materials) {
  morvel::ComponentGeometry result;
  result.Name = component.Name;
  result.Kind = KindOf(component);
  result.Location = ToVec3(component.Base.Origin);
  const TMatrix4 placement = PlacementOf(component.Base);
  result.Placement = ToMat4(placement);
  // Taken from the same matrix as Placement, so the two always agree.
  result.Orientation = ToQuat(RotationOf(placement));
  if (const auto* group = dynamic_cast<const TGroup*>(&component)) {
    for (const auto& child : group->Children) result.Children.push_back(Describe(*child, drawn, materials));
  } else if (const auto found = drawn.find(&component); found != drawn.end()) {
    AppendDrawn(result.Mesh, *found->second, materials, false);
  }
  return result;
}
}  // namespace

// The object is drawn once into a recording target, and each recorded component is then found by
// its pointer; try_emplace keeps the first record if a component was drawn twice.
morvel::ObjectGeometry BuildObjectGeometry(TObject3D& object, TMaterialTable& materials) {
  TGeometryTarget target;
  TRenderContext rc;
  rc.Target = &target;
  RenderObject(rc, object);
  TDrawnByComponent drawn;
  for (const TDrawnComponent& component : target.Components) drawn.try_emplace(component.Component, &component);

  morvel::ObjectGeometry result;
  result.Name = object.Name;
  for (const auto& component : object.Components) result.Components.push_back(Describe(*component, drawn, materials));
  return result;
}

// With toFigure, positions and normals are moved by the modelview matrix the component was drawn
// under, and normals are renormalised, so all of a figure's components share one frame; objects
// keep their components' local coordinates.
void AppendDrawn(morvel::MeshGeometry& mesh, const TDrawnComponent& drawn, TMaterialTable& materials, bool toFigure) {
  const TCustomMesh& component = *drawn.Component;
  const int n = component.VertexCount();
  // The new vertices go after the existing ones, so indices are offset by base; with 8 vertices
  // already there and First 100, element 103 becomes index 8 + 3 = 11.
  const size_t base = mesh.Positions.size();
  // The drawing hands texture coordinates over only when every element has one.
  const bool hasTexCoords = drawn.TexCoords && drawn.TexCoordCount == drawn.Count;
  for (int i = 0; i < n; ++i) {
    // Computed in 64 bits so that First + i cannot overflow int; elements outside [0, Count) are
    // not read.
    const int64_t e = int64_t(drawn.First) + i;
    TVector3 p, normal;
    if (e >= 0 && e < drawn.Count) {
      p = drawn.Vertices[e];
      normal = drawn.Normals[e];
    }
    if (toFigure) {
      TVector3 q;
      TransformPoint(p, drawn.Matrix, q);
      p = q;
      RotateDirection(normal, drawn.Matrix, q);
      NormalizeVector(q, normal);
    }
    mesh.Positions.push_back(ToVec3(p));
    mesh.Normals.push_back(ToVec3(normal));
  }
  if (hasTexCoords) {
    // Pads earlier vertices that had no coordinates, so TexCoords stays aligned with Positions.
    mesh.TexCoords.resize(base);
    for (int i = 0; i < n; ++i) {
      const int64_t e = int64_t(drawn.First) + i;
      mesh.TexCoords.push_back(e >= 0 && e < drawn.Count ? ToVec2(drawn.TexCoords[e]) : morvel::Vec2{});
    }
  } else if (!mesh.TexCoords.empty()) {
    // This component has none, but earlier ones did: pad to keep the arrays the same length.
    mesh.TexCoords.resize(mesh.Positions.size());
  }

  for (const TDrawnTriangles& part : drawn.Parts) {
    // Triangles join the mesh's group for their material, found by linear search and made on first
    // use, so groups follow first use across every component appended.
    const int material = materials.IndexOf(*part.Material);
    auto group = mesh.Groups.begin();
    while (group != mesh.Groups.end() && group->Material != material) ++group;
    if (group == mesh.Groups.end()) {
      mesh.Groups.push_back(morvel::TriangleGroup{material, {}});
      group = mesh.Groups.end() - 1;
    }
    // Same mapping as the vertices: element e goes to base + (e - First).
    for (const int e : part.Elements) group->Indices.push_back(static_cast<uint32_t>(base + size_t(e - drawn.First)));
  }
}
