// Skin deformation: rest placement of every vertex, then the blend of its bones' skin
// matrices.
#include "anim8or/Deformation.h"

#include <algorithm>
#include <stdexcept>

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/FigureSetup.h"
#include "anim8or/Placement.h"
#include "anim8or/SkinArrays.h"

void DeformBone(TBone& bone, TAni8File& file, bool NormalPass, TMatrixStack& stack) {
  stack.Push();
  ApplyQuaternion(stack, bone.Orientation);
  // No push between named objects: their bases add up, and the children inherit them.
  // The scale is the named object's own: it is undone before what follows.
  for (const auto& named : bone.NamedObjects) {
    const TPlacement& base = named->Base;
    if (!NormalPass) stack.Translate(base.Origin.x, base.Origin.y, base.Origin.z);
    ApplyQuaternion(stack, base.Orientation);
    stack.Push();
    if (!NormalPass) ApplyScale(stack, named->Scale);
    DeformObject(ShownObject(*named), file, named->FirstVertex, NormalPass, stack);
    stack.Pop();
  }
  if (!NormalPass) stack.Translate(0, bone.Length, 0);
  for (const auto& child : bone.Children) DeformBone(*child, file, NormalPass, stack);
  stack.Pop();
}

void DeformObject(TObject3D& object, TAni8File& file, int first, bool NormalPass, TMatrixStack& stack) {
  int v = first;
  for (const auto& component : object.Components) v += component->Deform(file, v, NormalPass, stack);
}

namespace {
// The normal pass keeps the matrix free of translations.
void PlaceComponent(TMatrixStack& stack, const TPlacement& base, bool NormalPass) {
  if (NormalPass) ApplyQuaternion(stack, base.Orientation);
  else ApplyBase(stack, base);
}
}  // namespace

int TGroup::Deform(TAni8File& file, int first, bool NormalPass, TMatrixStack& stack) {
  stack.Push();
  PlaceComponent(stack, Base, NormalPass);
  int v = first;
  for (const auto& child : Children) v += child->Deform(file, v, NormalPass, stack);
  stack.Pop();
  return v - first;
}

int TCustomMesh::Deform(TAni8File& file, int first, bool NormalPass, TMatrixStack& stack) {
  const int n = VertexCount();
  RequireSkinRange(file, first, n);
  if (Normals.size() < Vertices.size()) throw std::logic_error("mesh without a normal per vertex");
  stack.Push();
  PlaceComponent(stack, Base, NormalPass);
  const TMatrix4 m = stack.Current();
  std::copy_n(Normals.begin(), n, file.Normals.begin() + first);
  const std::vector<TVector3>& source = NormalPass ? Normals : Vertices;
  std::vector<TVector3>& target = NormalPass ? file.Normals : file.Vertices;
  for (int i = 0; i < n; ++i) {
    const size_t k = size_t(first) + size_t(i);
    const TPointWeights& weights = file.Weights[k];
    TVector3 p;
    TransformPoint(source[size_t(i)], m, p);
    // Below 0.01 the weights are too small to normalise: the rest placement stays and
    // the bones' shares add to it.
    float f = 1;
    if (double(weights.Total) < 0.01) {
      if (NormalPass) NormalizeVector(p, target[k]);
      else target[k] = p;
    } else {
      target[k] = TVector3{};
      f = static_cast<float>(1.0 / weights.Total);
    }
    for (const TBoneWeight& influence : weights.Influences) {
      TVector3 q;
      if (NormalPass) RotateDirection(p, influence.Bone->SkinMatrix, q);
      else TransformPoint(p, influence.Bone->SkinMatrix, q);
      ScaleVector(q, q, static_cast<float>(double(influence.Weight) * f));
      AddToVector(target[k], q);
    }
    NormalizeVector(file.Normals[k], file.Normals[k]);
  }
  stack.Pop();
  return n;
}
