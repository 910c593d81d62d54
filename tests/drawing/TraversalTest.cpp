// What a draw chooses to draw, where each component is placed, and what it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "GLTypes/MatrixStack.h"
#include "anim8or/Drawing.h"
#include "tests/drawing/RecordingTarget.h"
#include "tests/drawing/SceneBuilders.h"

namespace {
using Elements = std::vector<int>;

// Translating a fresh stack once and taking Current gives the plain translation by (x, y, z).
TMatrix4 Translation(float x, float y, float z) {
  TMatrixStack stack;
  stack.Translate(x, y, z);
  return stack.Current();
}

// This is the modelview each target starts with. Every expected placement below adds its offsets
// to this z of -500.
const TMatrix4 kCaller = Translation(0, 0, -500);

// Compares the matrices bit for bit, so they must match exactly, with no tolerance.
bool SameBits(const TMatrix4& a, const TMatrix4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// A mesh of count vertices with one triangle on its first three points.
TMesh& AddTriangleMesh(TObject3D& object, int count, TVector3 origin = {}) {
  auto* mesh = static_cast<TMesh*>(object.Components.Add(MakeMesh(count, {{0, 1, 2}})));
  mesh->Base.Origin = origin;
  return *mesh;
}

// The translation each primitive drawn from mesh's arrays was placed at.
std::vector<TVector3> PlacesOf(const TRecordingTarget& target, const TCustomMesh& mesh) {
  std::vector<TVector3> places;
  for (const auto& p : target.Primitives)
    if (p.Vertices == mesh.Vertices.data()) places.push_back({p.Matrix.m[12], p.Matrix.m[13], p.Matrix.m[14]});
  return places;
}

// Checks that mesh was drawn exactly once, placed at (x, y, z).
void ExpectPlacedOnceAt(const TRecordingTarget& target, const TCustomMesh& mesh, float x, float y, float z) {
  const std::vector<TVector3> places = PlacesOf(target, mesh);
  // A fatal ASSERT here returns from this helper only, not from the calling test.
  ASSERT_EQ(places.size(), 1u);
  EXPECT_NEAR(places[0].x, x, 1e-4f);
  EXPECT_NEAR(places[0].y, y, 1e-4f);
  EXPECT_NEAR(places[0].z, z, 1e-4f);
}
}  // namespace

TEST(Traversal, EnablesArraysFirstAndRestoresTheCallerAtTheEnd) {
  TAni8File empty;
  TRecordingTarget nothing(kCaller);
  // Even with nothing to draw, the arrays are enabled and then disabled between begin-draw and
  // end-draw.
  RenderScene(empty, nothing);
  EXPECT_EQ(nothing.Calls, (std::vector<std::string>{"begin-draw", "enable vertex", "enable normal",
                                                     "disable normal", "disable vertex", "end-draw"}));

  TAni8File file;
  TObject3D& object = AddObject(file);
  AddTriangleMesh(object, 3, {1, 2, 3});
  TRecordingTarget target(kCaller);
  RenderScene(file, target);
  ASSERT_GE(target.Calls.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(target.Calls.begin(), target.Calls.begin() + 3),
            (std::vector<std::string>{"begin-draw", "enable vertex", "enable normal"}));
  EXPECT_EQ(std::vector<std::string>(target.Calls.end() - 3, target.Calls.end()),
            (std::vector<std::string>{"disable normal", "disable vertex", "end-draw"}));
  EXPECT_TRUE(SameBits(target.Modelview, kCaller));
  // The mesh was drawn under the caller's matrix moved by its base.
  ASSERT_EQ(target.Loads.size(), 1u);
  // The mesh's origin (1, 2, 3) added to the caller's (0, 0, -500) gives (1, 2, -497).
  EXPECT_TRUE(SameBits(target.Loads[0], Translation(1, 2, -497)));
}

TEST(Traversal, OnlyTheFirstObjectIsDrawnWhenThereAreNoFigures) {
  TAni8File file;
  TMesh& first = AddTriangleMesh(AddObject(file), 3);
  TMesh& second = AddTriangleMesh(AddObject(file), 3);
  TRecordingTarget target;
  RenderScene(file, target);
  EXPECT_EQ(PlacesOf(target, first).size(), 1u);
  EXPECT_TRUE(PlacesOf(target, second).empty());
}

TEST(Traversal, TheFirstFigureIsDrawnAtRestInsteadOfAnyObject) {
  TAni8File file;
  TMesh& loose = AddTriangleMesh(AddObject(file), 3);
  TObject3D& onFirst = AddObject(file);
  TMesh& firstFigureMesh = AddTriangleMesh(onFirst, 3);
  TObject3D& onSecond = AddObject(file);
  TMesh& secondFigureMesh = AddTriangleMesh(onSecond, 3);
  AddNamedObject(AddFigure(file), onFirst);
  AddNamedObject(AddFigure(file), onSecond);
  TRecordingTarget target;
  RenderScene(file, target);
  EXPECT_TRUE(PlacesOf(target, loose).empty());
  EXPECT_EQ(PlacesOf(target, firstFigureMesh).size(), 1u);
  EXPECT_TRUE(PlacesOf(target, secondFigureMesh).empty());
}

TEST(Traversal, ANamedObjectsBaseCarriesOverToWhatFollowsOnItsBone) {
  TAni8File file;
  TObject3D& a = AddObject(file);
  TMesh& meshA = AddTriangleMesh(a, 3);
  TObject3D& b = AddObject(file);
  TMesh& meshB = AddTriangleMesh(b, 3, {0, 1, 0});
  TMesh& meshB2 = AddTriangleMesh(b, 3);
  auto* group = static_cast<TGroup*>(b.Components.Add(std::make_unique<TGroup>()));
  group->Base.Origin = {0, 0, 3};
  TMesh& grouped = static_cast<TMesh&>(*group->Children.Add(MakeMesh(3, {{0, 1, 2}})));
  grouped.Base.Origin = {1, 0, 0};
  TObject3D& c = AddObject(file);
  TMesh& meshC = AddTriangleMesh(c, 3);
  TObject3D& d = AddObject(file);
  TMesh& meshD = AddTriangleMesh(d, 3);

  TBone& root = AddFigure(file, 5);
  AddNamedObject(root, a, {10, 0, 0});
  AddNamedObject(root, b);
  TBone& turned = AddBone(root, 0);
  // The order is x, y, z, w; both parts are sin 45 and cos 45 degrees.
  turned.Orientation = {0, 0, 0.70710677f, 0.70710677f};  // 90 degrees about z
  AddNamedObject(turned, c, {7, 0, 0});
  AddNamedObject(AddBone(root, 0), d);

  // The expected places trace as follows. a's x of 10 carries on to b, to b's group (plus 3 in z,
  // then 1 in x for grouped) and to the child bones. Each child bone starts at the root's tip, 5
  // along y. c's (7, 0, 0) turned 90 degrees about z becomes (0, 7, 0), giving y 5 + 7 = 12.
  TRecordingTarget target(kCaller);
  RenderScene(file, target);
  EXPECT_EQ(target.Faults, std::vector<std::string>{});
  ExpectPlacedOnceAt(target, meshA, 10, 0, -500);
  ExpectPlacedOnceAt(target, meshB, 10, 1, -500);
  ExpectPlacedOnceAt(target, meshB2, 10, 0, -500);
  ExpectPlacedOnceAt(target, grouped, 11, 0, -497);
  // The child bone starts at the tip of its parent, turned, then moved along its own x.
  ExpectPlacedOnceAt(target, meshC, 10, 12, -500);
  // The sibling bone does not see its brother's placement.
  ExpectPlacedOnceAt(target, meshD, 10, 5, -500);
  // The draw puts the caller's modelview back, however deep the bones went.
  EXPECT_TRUE(SameBits(target.Modelview, kCaller));
}

TEST(Traversal, TheSkinnedFigureIsDrawnFromTheSharedArraysWithoutMatrices) {
  TAni8File file;
  TObject3D& loose = AddObject(file);
  const TMesh& looseMesh = AddTriangleMesh(loose, 3);
  AddNamedObject(AddFigure(file), loose);  // the first figure, not the sequence's

  TObject3D& body = AddObject(file);
  auto* group = static_cast<TGroup*>(body.Components.Add(std::make_unique<TGroup>()));
  group->Base.Origin = {50, 50, 50};  // plays no part in the skinned draw
  for (const int count : {8, 10, 12}) group->Children.Add(MakeMesh(count, {{0, 1, 2}}));
  AddTriangleMesh(body, 4);
  TObject3D& head = AddObject(file);
  AddTriangleMesh(head, 3);

  TBone& root = AddFigure(file);
  // The body's vertices in the shared arrays begin at 100 and the head's at 0.
  AddNamedObject(root, body, {5, 5, 5}, 100);
  AddNamedObject(AddBone(root, 1), head, {}, 0);
  TSequence* sequence = file.Sequences.Add(std::make_unique<TSequence>());
  sequence->Figure = file.Figures[1];
  file.Sequence = sequence;
  // The 134 shared vertices cover the body's meshes of 8, 10, 12 and 4, laid out from 100 and
  // ending at 134.
  file.Vertices.assign(134, TVector3{});
  file.Normals.assign(134, TVector3{});

  TRecordingTarget target(kCaller);
  RenderScene(file, target);
  EXPECT_EQ(target.Faults, std::vector<std::string>{});
  EXPECT_TRUE(target.Loads.empty());
  // Each expected list is a mesh's first triangle offset by where that mesh starts: 100, 108 and
  // 118 for the group's three children, 130 for the body's own mesh, and 0 for the head. Each is
  // listed in reverse of the face's order.
  EXPECT_EQ(ElementsOf(target, TPrimitiveMode::Polygon),
            (std::vector<Elements>{{102, 101, 100}, {110, 109, 108}, {120, 119, 118}, {132, 131, 130}, {2, 1, 0}}));
  for (const auto& p : target.Primitives) {
    EXPECT_EQ(p.Vertices, file.Vertices.data());
    // No matrix is loaded, so every primitive draws from file.Vertices under the caller's matrix.
    EXPECT_TRUE(SameBits(p.Matrix, kCaller));
  }

  // Without skin vertices the same file shows its first figure at rest.
  file.Vertices.clear();
  file.Normals.clear();
  TRecordingTarget rest(kCaller);
  RenderScene(file, rest);
  ASSERT_EQ(rest.Primitives.size(), 1u);
  // With the shared arrays emptied, the draw uses the first figure, whose loose mesh draws from
  // its own array.
  EXPECT_EQ(rest.Primitives[0].Vertices, looseMesh.Vertices.data());
}

TEST(Traversal, SkinElementsBeyondTheSharedArraysAreNotSent) {
  TAni8File file;
  TObject3D& object = AddObject(file);
  object.Components.Add(MakeMesh(10, {{0, 5, 9}}));
  TBone& root = AddFigure(file);
  AddNamedObject(root, object, {}, 100);
  TSequence* sequence = file.Sequences.Add(std::make_unique<TSequence>());
  sequence->Figure = file.Figures[0];
  file.Sequence = sequence;
  file.Vertices.assign(106, TVector3{});
  file.Normals.assign(110, TVector3{});
  TRecordingTarget target;
  RenderScene(file, target);
  EXPECT_EQ(target.Faults, std::vector<std::string>{});
  // Face {0, 5, 9} offset by 100 gives 100, 105 and 109. 109 lies past the 106 vertices, though
  // within the 110 normals, so only 105 and 100 are sent.
  EXPECT_EQ(ElementsOf(target, TPrimitiveMode::Polygon), (std::vector<Elements>{{105, 100}}));
}
