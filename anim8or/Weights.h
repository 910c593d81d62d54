// Weighing the vertices of the selected figure: by the file's own weights where a named
// object has them for a component, else against its bones' influence capsules.
#pragma once
#include <string_view>
#include <unordered_map>

#include "GLTypes/VectorTypes.h"

class TAni8File;
class TBone;
class TBoneIndex;
class TComponentWeights;
class TNamedObject;

// Weighs the named objects of bone's subtree in preorder. The file's Vertices must hold
// the rest positions and Weights be cleared; links are resolved among bones, the index
// of the figure's whole tree.
void ComputeWeights(TBone& bone, TAni8File& file, const TBoneIndex& bones);
// Resolves each link of named to a bone of the figure and adds the weights of its
// components' vertices; raises for a link without its bone when the object has a vertex,
// for file weights that name a link the named object does not have, and when the scene's
// budgets cannot take another influence or weighing.
void WeighNamedObject(TNamedObject& named, TAni8File& file, const TBoneIndex& bones);
// How strongly bone moves point p (figure space): 1 inside the capsule's inner surface,
// 0 from its outer surface on, linear between.
float InfluenceWeight(const TBone& bone, const TVector3& p);

// One named object as its components weigh it: its links, already resolved, and its file
// weights by component name (the first of each name).
class TNamedWeighing {
 public:
  // Raises when weights of named are malformed or name a link it does not have.
  explicit TNamedWeighing(const TNamedObject& named);
  const TNamedObject& Named;
  // The file's weights of the component of that name, else none.
  const TComponentWeights* Find(std::string_view component) const;

 private:
  std::unordered_map<std::string_view, const TComponentWeights*> ByComponent;
};
