// Skin matrices of posed bones and the deformed vertices and normals they give.
#include <gtest/gtest.h>

#include <cmath>

#include "GLTypes/VectorMath.h"
#include "anim8or/Posing.h"
#include "tests/scene/FigureTexts.h"

namespace {
void ExpectPoint(const TVector3& p, float x, float y, float z, float tolerance = 1e-5f) {
  EXPECT_NEAR(p.x, x, tolerance);
  EXPECT_NEAR(p.y, y, tolerance);
  EXPECT_NEAR(p.z, z, tolerance);
}

TVector3 Transformed(const TMatrix4& m, const TVector3& p) {
  TVector3 q;
  TransformPoint(p, m, q);
  return q;
}

// A capsule that gives every point within 100 units weight 1.
constexpr const char* kWide = "influence { 0 100 200 1 100 200 }";
}  // namespace

TEST(Skinning, RootTurnedAboutX) {
  auto file = LoadScene(PointsObject("o", {{0, 0.5f, 0}}) +
                        "figure { \"f\" bone { \"root\" length { 1 } " + kWide +
                        " namedobject { \"o\" weightedby { \"root\" } } } }\n" +
                        SequenceText(ConstantAngle("root", "X", 90)));
  const TBone& root = *file->Figures[0]->Root;
  ExpectPoint(Transformed(root.SkinMatrix, {0, 0.5f, 0}), 0, 0, 0.5f);
  ExpectPoint(file->Vertices[0], 0, 0, 0.5f);
}

TEST(Skinning, ChildTurnsAboutItsBase) {
  auto file = LoadScene(PointsObject("o", {{0, 0.5f, 0}}) +
                        "figure { \"f\" bone { \"root\" length { 1 }\n"
                        "  bone { \"child\" length { 1 } " + kWide +
                        "    namedobject { \"o\" weightedby { \"child\" } } } } }\n" +
                        SequenceText(ConstantAngle("child", "Z", 90)));
  const TBone& root = *file->Figures[0]->Root;
  const TBone& child = *root.Children[0];
  ExpectPoint(Transformed(root.SkinMatrix, {3, 4, 5}), 3, 4, 5);
  ExpectPoint(Transformed(child.SkinMatrix, {0, 1.5f, 0}), -0.5f, 1, 0);
  // The named object rests at the child's base plus (0, 0.5, 0).
  ExpectPoint(file->Vertices[0], -0.5f, 1, 0);
}

TEST(Skinning, NamesOutsideTheFigurePoseNothing) {
  auto file = LoadScene(PointsObject("o", {{1, 2, 3}, {4, 5, 6}}) +
                        "figure { \"f\" bone { \"root\" length { 2 } orientation { (0 0.6 0 0.8) } " + kWide +
                        " namedobject { \"o\" weightedby { \"root\" } } bone { \"b\" length { 3 } } } }\n" +
                        SequenceText(ConstantAngle("nobody", "X", 45)));
  for (const auto* bone : {file->Figures[0]->Root.get(), file->Figures[0]->Root->Children[0]})
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(bone->SkinMatrix.m[i], i % 5 == 0 ? 1 : 0, 1e-6);
  const TVector3 posed = file->Vertices[0];
  SelectSequence(*file, 0);  // stores the rest positions again
  const TVector3 rest = file->Vertices[0];
  ExpectPoint(posed, rest.x, rest.y, rest.z);
  // The root turns its named object about y.
  EXPECT_NEAR(rest.y, 2, 1e-5);
  EXPECT_GT(std::abs(rest.x - 1), 0.5f);
}

namespace {
// Bones a (turning 90 degrees about x) and b (still), each with a wide capsule, and one
// vertex at (0, 0.5, 0) weighed by both; the test then sets the vertex's weights by hand.
std::unique_ptr<TAni8File> TwoBoneScene() {
  return LoadScene(PointsObject("o", {{0, 0.5f, 0}}) +
                   "figure { \"f\" bone { \"root\" bone { \"a\" length { 1 } " + kWide + " }\n"
                   "  bone { \"b\" length { 1 } " + kWide + " }\n"
                   "  namedobject { \"o\" weightedby { \"a\" } weightedby { \"b\" } } } }\n" +
                   SequenceText(ConstantAngle("a", "X", 90)));
}

void SetWeights(TAni8File& file, std::initializer_list<float> weights) {
  TPointWeights& w = file.Weights[0];
  const TBone& root = *file.Figures[0]->Root;
  w.Influences.clear();
  w.Total = 0;
  int i = 0;
  for (float weight : weights) {
    w.Influences.push_back(TBoneWeight{root.Children[i++], weight});
    w.Total += weight;
  }
}
}  // namespace

TEST(Skinning, WeightsBlendInProportion) {
  auto file = TwoBoneScene();
  // Loaded: both weights 1, so halfway between (0, 0, 0.5) and (0, 0.5, 0).
  ExpectPoint(file->Vertices[0], 0, 0.25f, 0.25f);
  SetWeights(*file, {0.6f, 0.2f});
  SetFrame(*file, 0);
  ExpectPoint(file->Vertices[0], 0, 0.125f, 0.375f);
}

TEST(Skinning, WeightsBelowOneHundredthAddToTheRestPosition) {
  auto file = TwoBoneScene();
  SetWeights(*file, {0.005f});
  SetFrame(*file, 0);
  ExpectPoint(file->Vertices[0], 0, 0.5f, 0.0025f);
  SetWeights(*file, {});
  SetFrame(*file, 0);
  ExpectPoint(file->Vertices[0], 0, 0.5f, 0);
}

TEST(Skinning, NamedObjectBasesAccumulateAlongTheBone) {
  auto file = LoadScene(PointsObject("o", {{0, 0, 0}}) +
                        R"(figure { "f" bone { "root" length { 4 }
                             namedobject { "o" base { origin { (1 0 0) } } }
                             namedobject { "o" base { origin { (1 0 0) } } }
                             bone { "child" namedobject { "o" } } } })" +
                        SequenceText(""));
  ASSERT_EQ(file->Vertices.size(), 3u);
  ExpectPoint(file->Vertices[0], 1, 0, 0);
  ExpectPoint(file->Vertices[1], 2, 0, 0);
  ExpectPoint(file->Vertices[2], 2, 4, 0);
}

TEST(Skinning, NormalsTurnWithThePose) {
  // A unit cube's first face looks along +z; turning the bone 90 degrees about x makes it
  // look along -y, and its first corner (0.5, 0.5, 0.5) go to (0.5, -0.5, 0.5).
  auto file = LoadScene(std::string(R"(object { "c" cube { scale { 1 1 1 } divisions { 1 1 1 } } }
      figure { "f" bone { "root" length { 1 } )") + kWide +
                        R"( namedobject { "c" weightedby { "root" } } } })" +
                        SequenceText(ConstantAngle("root", "X", 90)));
  ExpectPoint(file->Vertices[0], 0.5f, -0.5f, 0.5f);
  ExpectPoint(file->Normals[0], 0, -1, 0);
  // Posing the same frame again starts from the components' own arrays.
  SetFrame(*file, 0);
  ExpectPoint(file->Vertices[0], 0.5f, -0.5f, 0.5f);
  ExpectPoint(file->Normals[0], 0, -1, 0);
}
