// Emitting a mesh's faces as polygons of its drawn vertices, each with the material its
// face selects.
#include <limits>
#include <span>
#include <vector>

#include "anim8or/Components.h"
#include "anim8or/DefaultMaterial.h"
#include "anim8or/DrawTarget.h"
#include "anim8or/Drawing.h"

int TMesh::DrawPrimitives(TRenderContext& rc, int first) {
  // No face's index: the first face always applies its material.
  CurrentMaterial = std::numeric_limits<int32_t>::min();
  SetElementRange(rc, *this, first);
  const std::vector<int32_t>& drawn = FaceVertices.empty() ? FacePoints : FaceVertices;
  for (size_t f = 0; f < FaceCount(); ++f) {
    SelectMaterial(rc, FaceMaterials[f]);
    DrawFace(rc, std::span<const int32_t>(drawn.data() + FaceStart[f], FaceStart[f + 1] - FaceStart[f]), first);
  }
  return first + VertexCount();
}

// A face that selects no resolved entry is drawn with the default material, not with
// whatever the face before it left in force.
void TMesh::SelectMaterial(TRenderContext& rc, int i) {
  if (i == CurrentMaterial) return;
  CurrentMaterial = i;
  const TMaterial* material = i >= 0 && static_cast<size_t>(i) < MaterialList.size()
                                  ? MaterialList[static_cast<size_t>(i)].Material
                                  : nullptr;
  ApplyMaterial(rc, material ? *material : DefaultMaterial());
}

void DrawFace(TRenderContext& rc, std::span<const int32_t> vertices, int first) {
  rc.Target->Begin(TPrimitiveMode::Polygon);
  for (auto v = vertices.rbegin(); v != vertices.rend(); ++v) EmitElement(rc, int64_t(first) + *v);
  rc.Target->End();
}
