// Figures: bones with their rest frames, the skin at rest from the draw traversal, and the
// weights the library skins with.
#include <stdexcept>

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/Drawing.h"
#include "anim8or/Posing.h"
#include "api/Conversions.h"
#include "api/Errors.h"
#include "api/GeometryBuilders.h"
#include "api/GeometryTarget.h"
#include "api/MaterialTable.h"

namespace {
void NumberSubtree(const TBone& bone, TBoneNumbers& numbers) {
  numbers.try_emplace(&bone, static_cast<int>(numbers.size()));
  for (const auto& child : bone.Children) NumberSubtree(*child, numbers);
}

// On entry the stack holds the rest frame at the parent's tip.
void DescribeBones(const TBone& bone, int parent, TMatrixStack& stack, std::vector<morvel::BoneGeometry>& bones) {
  morvel::BoneGeometry result;
  result.Name = bone.Name;
  result.Parent = parent;
  result.Length = bone.Length;
  TMatrixStack turn;
  ApplyQuaternion(turn, bone.Orientation);
  result.Orientation = ToQuat(RotationOf(turn.Current()));
  stack.Push();
  ApplyQuaternion(stack, bone.Orientation);
  result.Rest = ToMat4(stack.Current());
  // The library keeps the inverse rest frame at the tip; the joint's lies Length below.
  TMatrixStack inverse;
  inverse.Translate(0, bone.Length, 0);
  inverse.Multiply(bone.InverseRest);
  result.InverseRest = ToMat4(inverse.Current());
  const int self = static_cast<int>(bones.size());
  bones.push_back(std::move(result));
  stack.Translate(0, bone.Length, 0);
  for (const auto& child : bone.Children) DescribeBones(*child, self, stack, bones);
  stack.Pop();
}
}  // namespace

TBoneNumbers NumberBones(const TFigure& figure) {
  TBoneNumbers numbers;
  if (figure.Root) NumberSubtree(*figure.Root, numbers);
  return numbers;
}

morvel::FigureGeometry BuildFigureGeometry(TAni8File& file, TFigure& figure, TMaterialTable& materials) {
  morvel::FigureGeometry result;
  result.Name = figure.Name;
  if (!figure.Root) return result;
  TMatrixStack stack;
  DescribeBones(*figure.Root, -1, stack, result.Bones);

  // The rest-pose drawing visits the components in the order the skin numbers them.
  TGeometryTarget target;
  TRenderContext rc;
  rc.Target = &target;
  RenderBone(rc, *figure.Root);
  for (const TDrawnComponent& drawn : target.Components) AppendDrawn(result.Skin, drawn, materials, true);
  if (result.Skin.Positions.size() != size_t(figure.VertexCount))
    throw std::logic_error("the rest drawing and the skin number vertices differently");

  try {
    WeighFigure(file, figure);
  } catch (...) {
    result.WeightError = morvel::ErrorOfCurrentException();
    return result;
  }
  const TBoneNumbers bones = NumberBones(figure);
  result.Weights.reserve(file.Weights.size());
  for (const TPointWeights& weights : file.Weights) {
    morvel::SkinWeights skin;
    skin.Total = weights.Total;
    for (const TBoneWeight& influence : weights.Influences)
      skin.Influences.push_back({bones.at(influence.Bone), influence.Weight});
    result.Weights.push_back(std::move(skin));
  }
  return result;
}
