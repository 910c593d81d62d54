// Emitting a mesh's faces as polygons, each with the material its face selects.
#include "anim8or/Components.h"
#include "anim8or/DrawTarget.h"
#include "anim8or/Drawing.h"

int TMesh::DrawPrimitives(TRenderContext& rc, int first) {
  CurrentMaterial = -1;
  SetElementRange(rc, *this, first);
  for (const auto& face : Faces) {
    SelectMaterial(rc, face->MaterialIndex);
    DrawFace(rc, *face, first);
  }
  return first + VertexCount();
}

// Faces without a usable material keep whatever lighting and material are in force.
void TMesh::SelectMaterial(TRenderContext& rc, int i) {
  if (i == CurrentMaterial) return;
  CurrentMaterial = i;
  if (i < 0 || static_cast<size_t>(i) >= MaterialList.size()) return;
  if (const TMaterial* material = MaterialList[static_cast<size_t>(i)].Material) ApplyMaterial(rc, *material);
}
