#include "anim8or/SkinArrays.h"

#include <algorithm>
#include <stdexcept>

#include "anim8or/Ani8File.h"

void RequireSkinRange(const TAni8File& file, int first, int count) {
  const int64_t end = int64_t(first) + count;
  if (first < 0 || count < 0 || end > int64_t(file.Vertices.size()) ||
      end > int64_t(file.Normals.size()) || end > int64_t(file.Weights.size()))
    throw std::out_of_range("vertex range outside the skin arrays");
}

namespace {
// Copies the texture coordinates of component and its children to the skin from first on
// (in the order DrawPrimitives numbers them); returns the vertex after them. Tells through
// any whether one had coordinates.
int CopyTexCoords(const TBaseObject& component, int first, std::vector<TVector2>& skin, bool& any) {
  if (const auto* group = dynamic_cast<const TGroup*>(&component)) {
    int v = first;
    for (const auto& child : group->Children) v = CopyTexCoords(*child, v, skin, any);
    return v;
  }
  const int count = component.VertexCount();
  const auto* mesh = dynamic_cast<const TCustomMesh*>(&component);
  if (mesh && !mesh->DrawnTexCoords().empty()) {
    const std::vector<TVector2>& own = mesh->DrawnTexCoords();
    const int64_t end = int64_t(first) + count;
    if (first < 0 || own.size() < size_t(count) || end > int64_t(skin.size()))
      throw std::logic_error("texture coordinates outside the skin arrays");
    std::copy_n(own.begin(), count, skin.begin() + first);
    any = true;
  }
  return first + count;
}

void CopyBoneTexCoords(const TBone& bone, std::vector<TVector2>& skin, bool& any) {
  for (const auto& named : bone.NamedObjects) {
    if (!named->Object) continue;
    int v = named->FirstVertex;
    for (const auto& component : named->Object->Components) v = CopyTexCoords(*component, v, skin, any);
  }
  for (const auto& child : bone.Children) CopyBoneTexCoords(*child, skin, any);
}
}  // namespace

void FillSkinTexCoords(TAni8File& file, const TFigure& figure) {
  std::vector<TVector2>().swap(file.TexCoords);
  if (!figure.Root) return;
  // One more array of the vertices WeighFigure charged to the budget.
  std::vector<TVector2> skin(file.Vertices.size());
  bool any = false;
  CopyBoneTexCoords(*figure.Root, skin, any);
  if (any) file.TexCoords = std::move(skin);
}
