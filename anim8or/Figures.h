// Figures: bone trees with the objects placed on them and the weights that skin them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GLTypes/VectorTypes.h"
#include "anim8or/ObjectList.h"

class TAngle;
class TBone;
class TObject3D;

struct TBoneWeight {
  TBone* Bone = nullptr;  // reference
  float Weight = 0;
};

// All bone shares of one vertex; Total is their sum. Only weights above zero are entered.
struct TPointWeights {
  float Total = 0;
  std::vector<TBoneWeight> Influences;
};

// A bone that weighs a named object, by name; Bone is resolved when a sequence is selected.
class TLink {
 public:
  explicit TLink(std::string boneName) : BoneName(std::move(boneName)) {}

  std::string BoneName;
  TBone* Bone = nullptr;  // reference
};

// One weight a point of a named object's component takes from a bone.
struct TWeightPair {
  int32_t Link = 0;  // index into the named object's WeightedBy
  float Weight = 0;
};

// The file's own weights for the points of one component of a named object: the pairs of
// point i are Pairs[PointStart[i]] up to Pairs[PointStart[i + 1]].
class TComponentWeights {
 public:
  std::string ComponentName;
  std::vector<int32_t> PointStart;
  std::vector<TWeightPair> Pairs;
};

// An object placed on a bone; its vertices cover FirstVertex onwards in the skin arrays.
class TNamedObject {
 public:
  ~TNamedObject();

  std::string ObjectName;
  TPlacement Base;
  TObject3D* Object = nullptr;  // reference
  int32_t FirstVertex = 0;
  std::string Name;          // stored only
  std::string MaterialName;  // stored only
  TObjectList<TLink> WeightedBy;
  float Scale = 1;  // uniform scale of the object where the figure shows it
  TObjectList<TComponentWeights> Weights;
};

class TBone {
 public:
  TBone();
  ~TBone();

  std::string Name;
  float Length = 0;
  TQuaternion Orientation;  // rest orientation relative to the parent's tip
  TObjectList<TNamedObject> NamedObjects;
  // Capsule: centre, inner and outer radius of end 0, then the same of end 1.
  float Influence[6] = {0, 0, 0, 0, 0, 0};
  TObjectList<TBone> Children;
  TBone* Parent = nullptr;  // reference
  TMatrix4 InverseRest;
  TAngle* TrackX = nullptr;  // references
  TAngle* TrackY = nullptr;
  TAngle* TrackZ = nullptr;
  TMatrix4 SkinMatrix;
  TVector3 Tip, Capsule0, Capsule1, Axis;
  float AxisLengthSq = 0;
  float AxisLength = 0;
};

class TFigure {
 public:
  std::string Name;
  std::unique_ptr<TBone> Root;
  int32_t VertexCount = 0;
  int32_t BoneCount = 0;
};
