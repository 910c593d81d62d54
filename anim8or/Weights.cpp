// Bone weights: the file's own, or the capsules' falloff, accumulated over named objects.
#include "anim8or/Weights.h"

#include <cmath>
#include <stdexcept>

#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/FigureSetup.h"
#include "anim8or/LoadErrors.h"
#include "anim8or/NameResolution.h"
#include "anim8or/SkinArrays.h"

// Preorder: a bone's named objects are weighed before those of its children, and each object's
// influences are appended after any already added for the same vertices.
void ComputeWeights(TBone& bone, TAni8File& file, const TBoneIndex& bones) {
  for (const auto& named : bone.NamedObjects) WeighNamedObject(*named, file, bones);
  for (const auto& child : bone.Children) ComputeWeights(*child, file, bones);
}

void WeighNamedObject(TNamedObject& named, TAni8File& file, const TBoneIndex& bones) {
  TObject3D& object = ShownObject(named);
  // Every link is resolved first, so Bone is set or null for each; an object without vertices may
  // keep unresolved links.
  for (const auto& link : named.WeightedBy) link->Bone = bones.Find(link->BoneName);
  if (ObjectVertexCount(object) > 0)
    for (const auto& link : named.WeightedBy)
      if (!link->Bone)
        throw ENameNotFound("a named object is weighted by the bone \"" + link->BoneName +
                                "\", which its figure does not have",
                            link->BoneName);
  const TNamedWeighing weighing(named);
  // Components take consecutive vertex ranges from FirstVertex on, each returning how many
  // vertices it used.
  int v = named.FirstVertex;
  for (const auto& component : object.Components) v += component->AccumulateWeights(file, v, weighing);
}

TNamedWeighing::TNamedWeighing(const TNamedObject& named) : Named(named) {
  const int64_t links = named.WeightedBy.Count();
  for (const auto& weights : named.Weights) {
    const std::vector<int32_t>& start = weights->PointStart;
    // PointStart must not decrease, must start at 0 or above and must stay within Pairs: with
    // start {0,2,2,5} and 5 pairs, point 0 owns pairs 0 and 1, point 1 none, point 2 pairs 2 to 4.
    for (size_t i = 0; i < start.size(); ++i)
      if (start[i] < (i == 0 ? 0 : start[i - 1]) || size_t(start[i]) > weights->Pairs.size())
        throw std::runtime_error("weights of a component out of order");
    for (const TWeightPair& pair : weights->Pairs)
      if (pair.Link < 0 || pair.Link >= links)
        throw std::runtime_error("weights name a link the named object does not have");
    // try_emplace keeps the first weights of a repeated component name.
    ByComponent.try_emplace(weights->ComponentName, weights.get());
  }
}

const TComponentWeights* TNamedWeighing::Find(std::string_view component) const {
  const auto found = ByComponent.find(component);
  return found == ByComponent.end() ? nullptr : found->second;
}

namespace {
void AddInfluence(TAni8File& file, size_t k, TBone* bone, float w) {
  // Influences can repeat without limit, so each is charged.
  file.Budget.Take(1);
  TPointWeights& weights = file.Weights[k];
  // The total is summed in double and rounded back to float.
  weights.Total = static_cast<float>(double(weights.Total) + w);
  weights.Influences.push_back(TBoneWeight{bone, w});
}
}  // namespace

int TCustomMesh::AccumulateWeights(TAni8File& file, int first, const TNamedWeighing& weighing) {
  const int n = VertexCount();
  if (n == 0) return 0;
  RequireSkinRange(file, first, n);
  const TObjectList<TLink>& links = weighing.Named.WeightedBy;
  // The capsule test runs once per link per vertex, so links times n is charged before any work is
  // done.
  file.Weighings.Take(int64_t(links.Count()) * n);
  for (const auto& link : links) {
    for (int i = 0; i < n; ++i) {
      const size_t k = size_t(first) + size_t(i);
      const float w = InfluenceWeight(*link->Bone, file.Vertices[k]);
      // Zero weights add no influence; a vertex's influences follow link order.
      if (w > 0) AddInfluence(file, k, link->Bone, w);
    }
  }
  return n;
}

// Each drawn vertex takes the pairs of the point it stands for; a point past the end of
// the weights, or with no weight above zero, keeps its rest placement.
int TMesh::AccumulateWeights(TAni8File& file, int first, const TNamedWeighing& weighing) {
  const TComponentWeights* own = weighing.Find(Name);
  // Without file weights for its name, the mesh is weighed against the capsules like any custom
  // mesh.
  if (!own) return TCustomMesh::AccumulateWeights(file, first, weighing);
  const int n = VertexCount();
  if (n == 0) return 0;
  RequireSkinRange(file, first, n);
  if (VertexPoints.size() != Vertices.size()) throw std::logic_error("mesh without a point per drawn vertex");
  const std::vector<int32_t>& start = own->PointStart;
  // PointStart holds one more entry than the points it covers.
  const size_t covered = start.empty() ? 0 : start.size() - 1;
  const TObjectList<TLink>& links = weighing.Named.WeightedBy;
  for (int i = 0; i < n; ++i) {
    const size_t p = static_cast<size_t>(VertexPoints[size_t(i)]);
    // Points beyond the covered ones keep their rest placement.
    if (p >= covered) continue;
    file.Weighings.Take(int64_t(start[p + 1]) - start[p]);
    for (int32_t j = start[p]; j < start[p + 1]; ++j) {
      const TWeightPair& pair = own->Pairs[size_t(j)];
      // Zero, negative, NaN and infinite weights are skipped, though their pairs were already
      // charged as weighings.
      if (pair.Weight > 0 && std::isfinite(pair.Weight))
        AddInfluence(file, size_t(first) + size_t(i), links[pair.Link]->Bone, pair.Weight);
    }
  }
  return n;
}

int TGroup::AccumulateWeights(TAni8File& file, int first, const TNamedWeighing& weighing) {
  int v = first;
  // Children fill consecutive ranges; the group returns their total.
  for (const auto& child : Children) v += child->AccumulateWeights(file, v, weighing);
  return v - first;
}

namespace {
// The weight about one end of the capsule, from the distance e to its centre.
float EndWeight(float e, float inner, float outer) {
  if (e < inner) return 1;
  if (e >= outer) return 0;
  // Linear between the radii: inner 1, outer 3 and e 2 give 0.5.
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
    const float t = static_cast<float>(DotProduct(a, rel) / bone.AxisLengthSq);
    ScaleVector(a, along, t);
    AddVectors(bone.Capsule0, along, q);
    d0 = PointDistance(q, bone.Capsule0);
    d1 = PointDistance(q, bone.Capsule1);
    const float d = PointDistance(q, p);
    // The tube applies only when q is nearer than length to both ends; otherwise the sphere about
    // the nearer end decides.
    if (d0 < length && d1 < length) {
      // Both radii vary linearly with d0, from in[1] and in[2] toward in[4] and in[5]: with in[1]
      // 1, in[4] 3 and d0 half of length, r is 2.
      const float r = static_cast<float>((double(in[4]) - in[1]) * d0 / length + in[1]);
      if (d < r) return 1;
      const float outer = static_cast<float>((double(in[5]) - in[2]) * d0 / length + in[2]);
      if (d >= outer) return 0;
      return static_cast<float>((double(outer) - d) / (double(outer) - r));
    }
  }
  // In the short case d0 equals d1, so the sphere about Capsule1 with radii in[4] and in[5] is
  // used.
  if (d0 < d1) return EndWeight(PointDistance(p, bone.Capsule0), in[1], in[2]);
  return EndWeight(PointDistance(p, bone.Capsule1), in[4], in[5]);
}
