/*
 * Turns figures into glTF skins. A figure's mesh, with its per-vertex joints and weights and its
 * inverse bind matrices, is made once and cached in FigureMeshes. Each placement then gets a root
 * node, one joint node per bone nested as the bones are, and a skin with a skinned node. Joint 0
 * is always the placement's root node and bone b is joint b + 1, so the weights, the inverse binds
 * and the skin's joint list are all numbered the same way. FigureInstances records each
 * placement's joint nodes for the animations.
 */
#include "export/GltfFigures.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "export/GltfBuild.h"
#include "export/GltfMeshes.h"

namespace morvel {
namespace {
// Joint 0 is the figure's own node; bone b is joint b + 1.
constexpr size_t kMaxJoint = UINT16_MAX;

struct TallyOfWeights {
  int Trimmed = 0;        // vertices that lost influences beyond four
  float LargestLost = 0;  // the largest share one of them lost
  int Unscaled = 0;       // vertices at rest whose small influences were left out
};

void BindToFigure(GltfSkinAttributes& skin) {
  skin.Joints.insert(skin.Joints.end(), {0, 0, 0, 0});
  skin.Weights.insert(skin.Weights.end(), {1, 0, 0, 0});
}

void AddVertex(const SkinWeights& weights, GltfSkinAttributes& skin, TallyOfWeights& tally) {
  // The negated test also catches a NaN total. Such a vertex follows the figure's node with full
  // weight.
  if (!(weights.Total >= 0.01f)) {
    if (!weights.Influences.empty()) ++tally.Unscaled;
    BindToFigure(skin);
    return;
  }
  // A bone linked twice weighs once with the sum.
  std::vector<BoneWeight> merged;
  for (const BoneWeight& influence : weights.Influences) {
    auto same =
        std::find_if(merged.begin(), merged.end(), [&](const BoneWeight& w) { return w.Bone == influence.Bone; });
    if (same == merged.end()) merged.push_back(influence);
    else same->Weight += influence.Weight;
  }
  // Influences are sorted heaviest first, and the stable sort keeps equal weights in file order.
  std::stable_sort(merged.begin(), merged.end(),
                   [](const BoneWeight& a, const BoneWeight& b) { return a.Weight > b.Weight; });
  double all = 0, kept = 0;
  size_t n = 0;
  for (const BoneWeight& w : merged) {
    all += w.Weight;
    // At most four influences are kept, and only bones whose joint index fits in 16 bits. Since n
    // never passes the loop's position, the kept ones move to the front before any of them is read
    // again.
    if (n < 4 && size_t(w.Bone) + 1 <= kMaxJoint) {
      merged[n++] = w;
      kept += w.Weight;
    }
  }
  // This covers the case where no influence could be kept or the kept weights are not positive.
  if (!(kept > 0)) {
    BindToFigure(skin);
    return;
  }
  if (kept < all) {
    ++tally.Trimmed;
    // For weights 0.5, 0.3, 0.1, 0.06 and 0.04, the last is dropped: kept is 0.96 and the share
    // lost is 0.04 of 1.0, which is 4%.
    tally.LargestLost = std::max(tally.LargestLost, static_cast<float>((all - kept) / all));
  }
  float sum = 0;
  for (size_t k = 0; k < 4; ++k) {
    const bool used = k < n;
    // Weights are scaled by the kept total; in the example above they become 0.5208, 0.3125 and
    // 0.1042, and the last is 1 - 0.9375 = 0.0625.
    float w = used ? static_cast<float>(merged[k].Weight / kept) : 0.0f;
    // The last used weight takes what the others leave, so that the four sum to 1.
    if (used && k + 1 == n) w = std::max(0.0f, 1.0f - sum);
    sum += w;
    // Unused slots point at joint 0 with weight 0.
    skin.Joints.push_back(used ? static_cast<uint16_t>(merged[k].Bone + 1) : 0);
    skin.Weights.push_back(w);
  }
}

GltfSkinAttributes SkinAttributes(GltfBuild& build, const FigureGeometry& figure) {
  GltfSkinAttributes skin;
  const size_t count = figure.Skin.Positions.size();
  TallyOfWeights tally;
  // When the weights do not line up one per skin vertex, every vertex is bound to the figure's
  // node.
  if (figure.Weights.size() != count) {
    build.Warnings.push_back("figure \"" + figure.Name + "\": its skin cannot be weighed (" +
                             figure.WeightError.Message + "); it stays at rest");
    for (size_t i = 0; i < count; ++i) BindToFigure(skin);
    return skin;
  }
  for (const SkinWeights& weights : figure.Weights) AddVertex(weights, skin, tally);
  const std::string name = "figure \"" + figure.Name + "\": ";
  if (tally.Trimmed)
    build.Warnings.push_back(name + std::to_string(tally.Trimmed) +
                             " vertices have more than four bones; their weakest were dropped (at most " +
                             std::to_string(static_cast<int>(std::lround(tally.LargestLost * 100))) +
                             "% of a vertex's weight)");
  if (tally.Unscaled)
    build.Warnings.push_back(name + std::to_string(tally.Unscaled) +
                             " vertices weighted under 0.01 in all stay at rest without their bones' small shares");
  return skin;
}

GltfFigureMesh MakeFigureMesh(GltfBuild& build, int figure) {
  const FigureGeometry& geometry = build.Geometry.Figures[size_t(figure)];
  const GltfSkinAttributes skin = SkinAttributes(build, geometry);
  GltfFigureMesh result;
  result.Mesh = GltfMesh(build, geometry.Skin, geometry.Name, &skin);
  // A figure without triangles gets no inverse binds, and InverseBinds stays -1.
  if (result.Mesh < 0) return result;
  std::vector<float> inverse(16 * (geometry.Bones.size() + 1), 0.0f);
  // Offsets 0, 5, 10 and 15 are the diagonal of the first 4x4 matrix.
  for (size_t k = 0; k < 4; ++k) inverse[5 * k] = 1;  // the figure's own joint: identity
  for (size_t b = 0; b < geometry.Bones.size(); ++b)
    std::copy(std::begin(geometry.Bones[b].InverseRest.M), std::end(geometry.Bones[b].InverseRest.M),
              inverse.begin() + long(16 * (b + 1)));
  result.InverseBinds = build.Buffer.AddFloats(inverse, TINYGLTF_TYPE_MAT4, 0, false);
  return result;
}

int AddNode(GltfBuild& build, tinygltf::Node node) {
  build.Model.nodes.push_back(std::move(node));
  return static_cast<int>(build.Model.nodes.size()) - 1;
}
}  // namespace

std::vector<int> PlaceFigure(GltfBuild& build, int figure, const GltfPlacement& placement) {
  auto made = build.FigureMeshes.find(figure);
  // Only the first placement builds the mesh; later placements reuse the cached indices.
  if (made == build.FigureMeshes.end()) made = build.FigureMeshes.emplace(figure, MakeFigureMesh(build, figure)).first;
  const GltfFigureMesh mesh = made->second;
  const FigureGeometry& geometry = build.Geometry.Figures[size_t(figure)];

  tinygltf::Node own;
  PlaceNode(own, placement);
  const int root = AddNode(build, own);
  GltfFigureInstance instance{figure, {}};
  for (const BoneGeometry& bone : geometry.Bones) {
    const float parentLength = bone.Parent >= 0 ? geometry.Bones[size_t(bone.Parent)].Length : 0;
    tinygltf::Node joint;
    // A bone starts at its parent's tip, so it is moved up the parent's Y by the parent's length;
    // a parent of length 2 gives (0 2 0), and a root bone stays at 0.
    PlaceNode(joint, {bone.Name, {0, parentLength, 0}, bone.Orientation, 1});
    const int node = AddNode(build, joint);
    // The parent's node is looked up by index, so a parent bone must come before its children in
    // Bones.
    const int parent = bone.Parent >= 0 ? instance.Joints[size_t(bone.Parent)] : root;
    build.Model.nodes[size_t(parent)].children.push_back(node);
    instance.Joints.push_back(node);
  }

  std::vector<int> roots{root};
  if (mesh.Mesh >= 0) {
    tinygltf::Skin skin;
    skin.name = placement.Name;
    skin.inverseBindMatrices = mesh.InverseBinds;
    skin.skeleton = root;
    // The skin's joints are the root followed by the bone nodes, which is the numbering the
    // weights and inverse binds use.
    skin.joints.push_back(root);
    skin.joints.insert(skin.joints.end(), instance.Joints.begin(), instance.Joints.end());
    build.Model.skins.push_back(std::move(skin));
    tinygltf::Node skinned;
    skinned.name = placement.Name + " skin";
    skinned.mesh = mesh.Mesh;
    skinned.skin = static_cast<int>(build.Model.skins.size()) - 1;
    // The skinned node is a second root rather than a child of the figure's node, and the caller
    // places both.
    roots.push_back(AddNode(build, skinned));
  }
  build.FigureInstances.push_back(std::move(instance));
  return roots;
}

}  // namespace morvel
