// Rest transforms, influence capsules and vertex numbering of figures.
#include "anim8or/FigureSetup.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/LoadErrors.h"
#include "anim8or/NameResolution.h"

void SetupFigures(TAni8File& file) {
  for (const auto& figure : file.Figures) SetupFigure(*figure, file);
}

void SetupFigure(TFigure& figure, TAni8File& file) {
  if (!figure.Root) throw std::runtime_error("figure without a root bone");
  // Names resolve first, since every later walk reaches objects through ShownObject. The step
  // limit is checked before ComputeBoneRest, whose work grows with each bone's depth.
  ResolveNamedObjects(*figure.Root, file);
  CheckRestSteps(*figure.Root);
  TMatrixStack stack;
  ComputeBoneRest(*figure.Root, nullptr, stack);
  // Counts restart at zero so a repeated setup does not add to old totals. Vertices are counted in
  // 64 bits and checked against kMaxSceneVertices before the narrowing below.
  figure.VertexCount = 0;
  figure.BoneCount = 0;
  int64_t vertices = 0;
  AssignVertexRanges(*figure.Root, vertices, figure.BoneCount);
  figure.VertexCount = static_cast<int32_t>(vertices);
  CheckFigureElements(*figure.Root);
}

void ComputeBoneRest(TBone& bone, TBone* parent, TMatrixStack& stack) {
  // Parent is set before the loop below climbs through it; ancestors got theirs earlier on the way
  // down.
  bone.Parent = parent;

  // The inverse of the rest frame at the tip: undo each bone from this one up to the root.
  stack.Push();
  // Starting from identity makes the inverse independent of the parent frames on the stack.
  stack.LoadIdentity();
  // Each step undoes a bone's tip translation, then its turn (the conjugate, which inverts a unit
  // quaternion). Post-multiplied from this bone up to the root, they give the inverse of the
  // root-to-tip product.
  for (const TBone* b = &bone; b; b = b->Parent) {
    stack.Translate(0, -b->Length, 0);
    const TQuaternion& q = b->Orientation;
    ApplyQuaternion(stack, TQuaternion{q.x, q.y, q.z, -q.w});
  }
  bone.InverseRest = stack.Current();
  stack.Pop();

  stack.Push();
  ApplyQuaternion(stack, bone.Orientation);
  // frame is the parent's tip frame turned by this bone, so Tip and the capsule ends are rest
  // points on the bone's y axis. For example, length 2 with Influence[0] 0.25 puts Capsule0 at
  // local (0, 0.5, 0).
  const TMatrix4 frame = stack.Current();
  const float length = bone.Length;
  TransformPoint(TVector3{0, length, 0}, frame, bone.Tip);
  TransformPoint(TVector3{0, static_cast<float>(double(length) * bone.Influence[0]), 0}, frame,
                 bone.Capsule0);
  TransformPoint(TVector3{0, static_cast<float>(double(length) * bone.Influence[3]), 0}, frame,
                 bone.Capsule1);
  SubtractVectors(bone.Capsule1, bone.Capsule0, bone.Axis);
  // Both axis values are 0 when Influence[0] equals Influence[3].
  bone.AxisLengthSq = static_cast<float>(DotProduct(bone.Axis, bone.Axis));
  bone.AxisLength = static_cast<float>(std::sqrt(double(bone.AxisLengthSq)));
  // Children start from this bone's tip; the Pop after them restores the parent's tip frame.
  stack.Translate(0, length, 0);
  for (const auto& child : bone.Children) ComputeBoneRest(*child, &bone, stack);
  stack.Pop();
}

void AssignVertexRanges(TBone& bone, int64_t& vertexCounter, int32_t& boneCounter) {
  ++boneCounter;
  for (const auto& named : bone.NamedObjects) {
    const TObject3D& object = ShownObject(*named);
    // FirstVertex is the running total, so ranges follow depth-first bone order: objects of 8 and
    // 24 vertices get 0 and 8, and the next starts at 32.
    named->FirstVertex = static_cast<int32_t>(vertexCounter);
    // A named object may show a big object many times: bound the sum, not the objects.
    vertexCounter += ObjectVertexCount(object);
    if (vertexCounter > kMaxSceneVertices) throw ELimitExceeded("figure exceeds the vertex limit");
  }
  for (const auto& child : bone.Children) AssignVertexRanges(*child, vertexCounter, boneCounter);
}

int64_t ObjectVertexCount(const TObject3D& object) {
  int64_t n = 0;
  for (const auto& component : object.Components) n += component->VertexCount();
  return n;
}

namespace {
int64_t ComponentElementCount(const TBaseObject& component) {
  // The 1 counts the component itself; groups add their children's counts, and meshes add their
  // faces and face points.
  int64_t n = 1 + component.VertexCount();
  if (const auto* group = dynamic_cast<const TGroup*>(&component)) {
    for (const auto& child : group->Children) n += ComponentElementCount(*child);
  } else if (const auto* mesh = dynamic_cast<const TMesh*>(&component)) {
    n += int64_t(mesh->FaceCount()) + int64_t(mesh->FacePoints.size());
  }
  return n;
}

void AddFigureElements(const TBone& bone, std::unordered_map<const TObject3D*, int64_t>& costs, int64_t& total) {
  for (const auto& named : bone.NamedObjects) {
    const TObject3D& object = ShownObject(*named);
    // Each distinct object's cost is computed once, but it is added again for every named object
    // that shows it.
    auto [cost, isNew] = costs.try_emplace(&object, 0);
    if (isNew) cost->second = ObjectElementCount(object);
    total += cost->second;
    if (total > kMaxFigureElements) throw ELimitExceeded("figure exceeds the element limit");
  }
  for (const auto& child : bone.Children) AddFigureElements(*child, costs, total);
}

void AddRestSteps(const TBone& bone, int64_t depth, int64_t& total) {
  // depth + 1 is how many bones ComputeBoneRest climbs for this one, so a chain of three bones
  // costs 1 + 2 + 3 = 6.
  total += depth + 1;
  if (total > kMaxRestSteps) throw ELimitExceeded("figure exceeds the bone set-up limit");
  for (const auto& child : bone.Children) AddRestSteps(*child, depth + 1, total);
}
}  // namespace

void CheckRestSteps(const TBone& root) {
  int64_t total = 0;
  AddRestSteps(root, 0, total);
}

int64_t ObjectElementCount(const TObject3D& object) {
  int64_t n = 0;
  for (const auto& component : object.Components) n += ComponentElementCount(*component);
  return n;
}

void CheckFigureElements(const TBone& root) {
  std::unordered_map<const TObject3D*, int64_t> costs;  // each object counted once
  int64_t total = 0;
  AddFigureElements(root, costs, total);
}

// Throws instead of returning null, carrying the unresolved name.
TObject3D& ShownObject(const TNamedObject& named) {
  if (!named.Object)
    throw ENameNotFound("a figure shows the object \"" + named.ObjectName + "\", which the file does not have",
                        named.ObjectName);
  return *named.Object;
}
