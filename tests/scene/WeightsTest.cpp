// Influence capsules and the weights they give the vertices of the posed figure.
#include <gtest/gtest.h>

#include "GLTypes/MatrixStack.h"
#include "anim8or/FigureSetup.h"
#include "anim8or/Weights.h"
#include "tests/scene/FigureTexts.h"

namespace {
// A root bone set up at rest with the given length, capsule values and orientation.
std::unique_ptr<TBone> RestBone(float length, std::initializer_list<float> influence,
                                TQuaternion orientation = {0, 0, 0, 1}) {
  auto bone = std::make_unique<TBone>();
  bone->Length = length;
  bone->Orientation = orientation;
  std::copy(influence.begin(), influence.end(), bone->Influence);
  TMatrixStack stack;
  ComputeBoneRest(*bone, nullptr, stack);
  return bone;
}

struct TWeightCase {
  TVector3 Point;
  float Weight;
};
}  // namespace

TEST(Weights, CapsuleTubeAndEndShells) {
  const auto bone = RestBone(2, {0.25f, 0.1f, 0.2f, 0.75f, 0.1f, 0.2f});
  EXPECT_NEAR(bone->Capsule0.y, 0.5f, 1e-6);
  EXPECT_NEAR(bone->Capsule1.y, 1.5f, 1e-6);
  EXPECT_NEAR(bone->AxisLength, 1.0f, 1e-6);
  const TWeightCase cases[] = {
      {{0.05f, 1, 0}, 1},     // inside the inner tube
      {{0.15f, 1, 0}, 0.5f},  // halfway through the falloff
      {{0.25f, 1, 0}, 0},     // outside the outer tube
      {{0.2f, 1, 0}, 0},      // exactly on the outer radius
      {{0, 1.65f, 0}, 0.5f},  // beyond end 1
      {{0, 0.35f, 0}, 0.5f},  // beyond end 0
      {{0, 1.75f, 0}, 0},     // beyond end 1, past its shell
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Point.x << ' ' << c.Point.y);
    EXPECT_NEAR(InfluenceWeight(*bone, c.Point), c.Weight, 1e-5);
  }
}

TEST(Weights, RadiiChangeLinearlyAlongTheAxis) {
  const auto bone = RestBone(1, {0, 0.2f, 0.4f, 1, 0.1f, 0.2f});
  // Radii 0.15 and 0.3 at mid-axis.
  EXPECT_NEAR(InfluenceWeight(*bone, {0.2f, 0.5f, 0}), 2.0f / 3.0f, 1e-5);
}

TEST(Weights, ShortCapsuleWeighsFromEndOneOnly) {
  // End 0's radii would give weight 1 everywhere near it; they must play no part.
  const auto bone = RestBone(0.05f, {0, 5, 6, 1, 0.1f, 0.3f});
  EXPECT_NEAR(bone->AxisLengthSq, 0.0025f, 1e-7);
  EXPECT_NEAR(InfluenceWeight(*bone, {0.2f, 0.05f, 0}), 0.5f, 1e-5);
  EXPECT_NEAR(InfluenceWeight(*bone, {0, 0, 0.2f}), 0.469f, 1e-3);
}

TEST(Weights, CapsuleTurnsWithTheBone) {
  // 90 degrees about z: the bone points along -x.
  const auto bone = RestBone(2, {0.25f, 0.1f, 0.2f, 0.75f, 0.1f, 0.2f}, {0, 0, 0.70710678f, 0.70710678f});
  EXPECT_NEAR(bone->Capsule1.x, -1.5f, 1e-5);
  EXPECT_NEAR(InfluenceWeight(*bone, {-1, 0.05f, 0}), 1, 1e-5);
  EXPECT_NEAR(InfluenceWeight(*bone, {0.05f, 1, 0}), 0, 1e-5);
}

namespace {
// Two bones along y, a up to 10 and b from 10 to 20, both with wide capsules; one named
// object of three points at heights 5, 10 and 50, weighed by the given links.
std::string TwoBoneFigure(const std::string& links) {
  return PointsObject("o", {{0, 5, 0}, {0, 10, 0}, {0, 50, 0}}) +
         "figure { \"f\" bone { \"a\" length { 10 } influence { 0 3 8 1 3 8 }\n"
         "  namedobject { \"o\" " + links + " }\n"
         "  bone { \"b\" length { 10 } influence { 0 3 8 1 3 8 } } } }\n" +
         SequenceText("");
}
}  // namespace

TEST(Weights, InfluencesFollowLinkOrder) {
  auto file = LoadScene(TwoBoneFigure(R"(weightedby { "b" } weightedby { "a" })"));
  const TBone* a = file->Figures[0]->Root.get();
  const TBone* b = a->Children[0];
  ASSERT_EQ(file->Weights.size(), 3u);
  // Height 5 lies inside a's tube and in the falloff of b's end shell.
  const TPointWeights& low = file->Weights[0];
  ASSERT_EQ(low.Influences.size(), 2u);
  EXPECT_EQ(low.Influences[0].Bone, b);
  EXPECT_NEAR(low.Influences[0].Weight, 0.6f, 1e-6);
  EXPECT_EQ(low.Influences[1].Bone, a);
  EXPECT_NEAR(low.Influences[1].Weight, 1, 1e-6);
  EXPECT_NEAR(low.Total, low.Influences[0].Weight + low.Influences[1].Weight, 1e-6);
  // The joint lies fully in both.
  const TPointWeights& joint = file->Weights[1];
  ASSERT_EQ(joint.Influences.size(), 2u);
  EXPECT_EQ(joint.Influences[0].Bone, b);
  EXPECT_FLOAT_EQ(joint.Total, 2);
  // Far above both capsules: nothing entered.
  EXPECT_EQ(file->Weights[2].Total, 0);
  EXPECT_TRUE(file->Weights[2].Influences.empty());
}

TEST(Weights, RepeatedLinkCountsTwice) {
  auto file = LoadScene(TwoBoneFigure(R"(weightedby { "a" } weightedby { "a" })"));
  const TPointWeights& joint = file->Weights[1];
  ASSERT_EQ(joint.Influences.size(), 2u);
  EXPECT_EQ(joint.Influences[0].Bone, joint.Influences[1].Bone);
  EXPECT_FLOAT_EQ(joint.Total, 2);
}

TEST(Weights, WeighsRestPositionsInFigureSpace) {
  // Weights are taken where the vertices rest in the figure, after the named object's
  // base has lifted them by 40 units: to 10, 50 and 90.
  auto file = LoadScene(PointsObject("o", {{0, -30, 0}, {0, 10, 0}, {0, 50, 0}}) +
                        "figure { \"f\" bone { \"a\" length { 10 } influence { 0 3 8 1 3 8 }\n"
                        "  namedobject { \"o\" base { origin { (0 40 0) } } weightedby { \"b\" } }\n"
                        "  bone { \"b\" length { 40 } influence { 0 3 8 1 3 8 } } } }\n" +
                        SequenceText(""));
  EXPECT_NEAR(file->Vertices[1].y, 50, 1e-5);
  EXPECT_FLOAT_EQ(file->Weights[0].Total, 1);  // rest height 10: b's base
  EXPECT_FLOAT_EQ(file->Weights[1].Total, 1);
  EXPECT_EQ(file->Weights[2].Total, 0);
}
