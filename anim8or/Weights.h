// Weighing the vertices of the selected figure against its bones' influence capsules.
#pragma once
#include "GLTypes/VectorTypes.h"

class TAni8File;
class TBone;
class TBoneIndex;
class TNamedObject;

// Weighs the named objects of bone's subtree in preorder. The file's Vertices must hold
// the rest positions and Weights be cleared; links are resolved among bones, the index
// of the figure's whole tree.
void ComputeWeights(TBone& bone, TAni8File& file, const TBoneIndex& bones);
// Resolves each link of named to a bone of the figure and adds that bone's weights to
// the named object's vertices; raises for a link without its bone when the object has a
// vertex, and when the scene's budgets cannot take another influence or weighing.
void WeighNamedObject(TNamedObject& named, TAni8File& file, const TBoneIndex& bones);
// How strongly bone moves point p (figure space): 1 inside the capsule's inner surface,
// 0 from its outer surface on, linear between.
float InfluenceWeight(const TBone& bone, const TVector3& p);
