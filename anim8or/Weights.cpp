// Bone weights: capsule falloff and its accumulation over named objects.
#include "anim8or/Weights.h"

#include <stdexcept>

#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/FigureSetup.h"
#include "anim8or/LoadErrors.h"
#include "anim8or/NameResolution.h"
#include "anim8or/SkinArrays.h"

void ComputeWeights(TBone& bone, TAni8File& file, const TBoneIndex& bones) {
  for (const auto& named : bone.NamedObjects) WeighNamedObject(*named, file, bones);
  for (const auto& child : bone.Children) ComputeWeights(*child, file, bones);
}

void WeighNamedObject(TNamedObject& named, TAni8File& file, const TBoneIndex& bones) {
  TObject3D& object = ShownObject(named);
  file.Weighings.Take(int64_t(named.WeightedBy.Count()) * ObjectVertexCount(object));
  for (const auto& link : named.WeightedBy) {
    link->Bone = bones.Find(link->BoneName);
    int v = named.FirstVertex;
    for (const auto& component : object.Components) v += component->AccumulateWeights(file, v, *link);
  }
}

int TCustomMesh::AccumulateWeights(TAni8File& file, int first, TLink& link) {
  const int n = VertexCount();
  if (n == 0) return 0;
  if (!link.Bone)
    throw ENameNotFound("a named object is weighted by the bone \"" + link.BoneName + "\", which its figure does not have",
                        link.BoneName);
  RequireSkinRange(file, first, n);
  for (int i = 0; i < n; ++i) {
    const size_t k = size_t(first) + size_t(i);
    const float w = InfluenceWeight(*link.Bone, file.Vertices[k]);
    if (w > 0) {
      // Links can repeat without limit, so each influence is charged.
      file.Budget.Take(1);
      TPointWeights& weights = file.Weights[k];
      weights.Total = static_cast<float>(double(weights.Total) + w);
      weights.Influences.push_back(TBoneWeight{link.Bone, w});
    }
  }
  return n;
}

int TGroup::AccumulateWeights(TAni8File& file, int first, TLink& link) {
  int v = first;
  for (const auto& child : Children) v += child->AccumulateWeights(file, v, link);
  return v - first;
}

namespace {
// The weight about one end of the capsule, from the distance e to its centre.
float EndWeight(float e, float inner, float outer) {
  if (e < inner) return 1;
  if (e >= outer) return 0;
  return static_cast<float>((double(outer) - e) / (double(outer) - inner));
}
}  // namespace

float InfluenceWeight(const TBone& bone, const TVector3& p) {
  const float* in = bone.Influence;
  const float length = bone.AxisLength;
  float d0, d1;
  if (double(bone.AxisLengthSq) < 0.01) {
    // Too short to have a tube: only the sphere about end 1 counts.
    d0 = d1 = static_cast<float>(double(length) + 1);
  } else {
    const TVector3& a = bone.Axis;
    TVector3 rel, along, q;
    SubtractVectors(p, bone.Capsule0, rel);
    const float t = static_cast<float>(
        (double(a.x) * rel.x + double(a.y) * rel.y + double(a.z) * rel.z) / bone.AxisLengthSq);
    ScaleVector(a, along, t);
    AddVectors(bone.Capsule0, along, q);
    d0 = PointDistance(q, bone.Capsule0);
    d1 = PointDistance(q, bone.Capsule1);
    const float d = PointDistance(q, p);
    if (d0 < length && d1 < length) {
      const float r = static_cast<float>((double(in[4]) - in[1]) * d0 / length + in[1]);
      if (d < r) return 1;
      const float outer = static_cast<float>((double(in[5]) - in[2]) * d0 / length + in[2]);
      if (d >= outer) return 0;
      return static_cast<float>((double(outer) - d) / (double(outer) - r));
    }
  }
  if (d0 < d1) return EndWeight(PointDistance(p, bone.Capsule0), in[1], in[2]);
  return EndWeight(PointDistance(p, bone.Capsule1), in[4], in[5]);
}
