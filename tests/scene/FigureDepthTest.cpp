// The deepest bone tree the reader accepts is set up, weighed and posed like any other.
#include <gtest/gtest.h>

#include "ani8parser/Ani8Parser.h"
#include "tests/scene/FigureTexts.h"

namespace {
// A chain of depth bones of length 1 along y; the deepest carries a one-point object at
// (0, 0.5, 0) that it weighs, and the root turns 90 degrees about x.
std::string Chain(int depth) {
  std::string text = PointsObject("o", {{0, 0.5f, 0}}) + "figure { \"f\"\n";
  for (int i = 0; i < depth; ++i) text += "bone { \"b" + std::to_string(i) + "\" length { 1 }\n";
  text += "influence { 0 1 2 1 1 2 } namedobject { \"o\" weightedby { \"b" + std::to_string(depth - 1) + "\" } }\n";
  for (int i = 0; i < depth; ++i) text += "}\n";
  return text + "}\n" + SequenceText(ConstantAngle("b0", "X", 90));
}
}  // namespace

TEST(FigureDepth, DeepestChainLoadsAndPoses) {
  auto file = LoadScene(Chain(kMaxBoneDepth));
  EXPECT_EQ(file->Figures[0]->BoneCount, kMaxBoneDepth);
  ASSERT_EQ(file->Vertices.size(), 1u);
  // Rest (0, 255.5, 0) turns rigidly about the root's base to (0, 0, 255.5).
  EXPECT_NEAR(file->Vertices[0].x, 0, 1e-3);
  EXPECT_NEAR(file->Vertices[0].y, 0, 1e-3);
  EXPECT_NEAR(file->Vertices[0].z, kMaxBoneDepth - 0.5f, 1e-3);
  EXPECT_FALSE(Loads(Chain(kMaxBoneDepth + 1)));
}
