// Preparing figures while a file loads: rest transforms, capsules and vertex ranges.
#pragma once
#include <cstdint>

class TAni8File;
class TBone;
class TFigure;
class TMatrixStack;
class TNamedObject;
class TObject3D;

// Sets up every figure of file in list order; raises for a figure without a root bone, a
// named object without its object, or a figure of more than kMaxSceneVertices vertices.
void SetupFigures(TAni8File& file);
// Resolves the figure's named objects, computes its bones' rest fields and numbers its
// vertices (VertexCount, BoneCount, every FirstVertex).
void SetupFigure(TFigure& figure, TAni8File& file);
// Fills Parent, InverseRest, Tip, the capsule and its axis of bone and its subtree. On
// entry the stack's current matrix is the rest frame at parent's tip (identity for the
// root); it is the same on return.
void ComputeBoneRest(TBone& bone, TBone* parent, TMatrixStack& stack);
// Gives the named objects of bone's subtree consecutive ranges in preorder from
// vertexCounter on, advancing it and counting bones; raises when a named object has no
// object or the count passes kMaxSceneVertices.
void AssignVertexRanges(TBone& bone, int64_t& vertexCounter, int32_t& boneCounter);
// The sum of VertexCount over the object's components.
int64_t ObjectVertexCount(const TObject3D& object);

// What one draw or deformation of a figure may cost, counted in components, vertices,
// faces and face points over all its named objects: a named object repeats the whole of
// its object, so a small file could otherwise ask for billions of elements a frame.
constexpr int64_t kMaxFigureElements = int64_t(1) << 24;  // 16,777,216
// Setting a bone up undoes every bone from it up to the root, so a figure costs the sum of
// its bones' depths; bounded so that a file of many deep chains cannot stall the load.
constexpr int64_t kMaxRestSteps = int64_t(1) << 22;  // 4,194,304
// Raises when the bones of root's tree, each counted with its depth, pass kMaxRestSteps.
void CheckRestSteps(const TBone& root);
// Components, vertices, faces and face points of the object.
int64_t ObjectElementCount(const TObject3D& object);
// Raises when the named objects of root's tree cost more than kMaxFigureElements.
void CheckFigureElements(const TBone& root);
// The object a named object shows; raises when its name was not resolved to one.
TObject3D& ShownObject(const TNamedObject& named);
