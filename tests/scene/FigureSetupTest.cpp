// Rest transforms of bones and the numbering of a figure's vertices.
#include <gtest/gtest.h>

#include "GLTypes/VectorMath.h"
#include "anim8or/FigureSetup.h"
#include "tests/scene/FigureTexts.h"

namespace {
void ExpectPoint(const TVector3& p, float x, float y, float z) {
  EXPECT_NEAR(p.x, x, 1e-4);
  EXPECT_NEAR(p.y, y, 1e-4);
  EXPECT_NEAR(p.z, z, 1e-4);
}

TVector3 Transformed(const TMatrix4& m, const TVector3& p) {
  TVector3 q;
  TransformPoint(p, m, q);
  return q;
}
}  // namespace

TEST(FigureSetup, InverseRestUndoesTheRotatedChain) {
  // The root turns 90 degrees about z (pointing along -x); its child turns 90 degrees
  // about its own x, pointing along +z.
  auto file = LoadScene(R"(figure { "f" bone { "a" length { 2 } orientation { (0 0 0.70711 0.70711) }
      influence { 0.25 0.1 0.2 0.75 0.1 0.2 }
      bone { "b" length { 3 } orientation { (0.70711 0 0 0.70711) } } } })");
  TBone& a = *file->Figures[0]->Root;
  TBone& b = *a.Children[0];
  EXPECT_EQ(a.Parent, nullptr);
  EXPECT_EQ(b.Parent, &a);
  ExpectPoint(a.Tip, -2, 0, 0);
  ExpectPoint(a.Capsule0, -0.5f, 0, 0);
  ExpectPoint(a.Capsule1, -1.5f, 0, 0);
  ExpectPoint(b.Tip, -2, 0, 3);
  // InverseRest = T(0, -2, 0) R(-90 about z): the tip goes to the origin, the base down
  // the y axis, and figure +y (the root's own +x) to +x.
  ExpectPoint(Transformed(a.InverseRest, a.Tip), 0, 0, 0);
  ExpectPoint(Transformed(a.InverseRest, {0, 0, 0}), 0, -2, 0);
  ExpectPoint(Transformed(a.InverseRest, {-2, 1, 0}), 1, 0, 0);
  ExpectPoint(Transformed(b.InverseRest, b.Tip), 0, 0, 0);
  ExpectPoint(Transformed(b.InverseRest, a.Tip), 0, -3, 0);
}

TEST(FigureSetup, NamedObjectsNumberedInPreorder) {
  auto file = LoadScene(PointsObject("ten", Row(10)) + PointsObject("five", Row(5)) +
                        PointsObject("eight", Row(8)) +
                        R"(figure { "f" bone { "root" namedobject { "ten" } namedobject { "five" }
                             bone { "child" namedobject { "eight" } } } })");
  const TFigure& figure = *file->Figures[0];
  const TBone& root = *figure.Root;
  EXPECT_EQ(root.NamedObjects[0]->FirstVertex, 0);
  EXPECT_EQ(root.NamedObjects[1]->FirstVertex, 10);
  EXPECT_EQ(root.Children[0]->NamedObjects[0]->FirstVertex, 15);
  EXPECT_EQ(figure.VertexCount, 23);
  EXPECT_EQ(figure.BoneCount, 2);
}

TEST(FigureSetup, GroupThenMeshCoverConsecutiveNumbers) {
  // "o" is a group of 4 and 6 points (lifted 100 along z by the group's base), then a
  // mesh of 3; it starts after the 7 points of "p". Only bone "w"'s capsule reaches the
  // last mesh, around x = 50.
  auto file = LoadScene(
      PointsObject("p", Row(7)) +
      R"(object { "o" group { base { origin { (0 0 100) } }
           mesh { points { (1 0 0) (2 0 0) (3 0 0) (4 0 0) } }
           mesh { points { (11 0 0) (12 0 0) (13 0 0) (14 0 0) (15 0 0) (16 0 0) } } }
         mesh { points { (50 0 0) (51 0 0) (52 0 0) } } }
         figure { "f" bone { "root" namedobject { "p" } namedobject { "o" weightedby { "w" } }
           bone { "w" orientation { (0 0 -0.70711 0.70711) } length { 60 }
             influence { 0.8 4 5 0.9 4 5 } } } }
      )" + SequenceText(""));
  const TNamedObject& o = *file->Figures[0]->Root->NamedObjects[1];
  EXPECT_EQ(o.FirstVertex, 7);
  EXPECT_EQ(ObjectVertexCount(*o.Object), 13);
  ASSERT_EQ(file->Vertices.size(), 20u);
  const float expectedX[13] = {1, 2, 3, 4, 11, 12, 13, 14, 15, 16, 50, 51, 52};
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    const TVector3& v = file->Vertices[size_t(7 + i)];
    EXPECT_NEAR(v.x, expectedX[i], 1e-4);
    EXPECT_NEAR(v.z, i < 10 ? 100 : 0, 1e-4);
    EXPECT_EQ(file->Weights[size_t(7 + i)].Influences.size(), i < 10 ? 0u : 1u);
  }
}
