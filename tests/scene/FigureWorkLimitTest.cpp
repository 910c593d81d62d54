// Figures whose set-up or posing would repeat work without bound fail, or share the work.
#include <gtest/gtest.h>

#include <cstring>

#include "anim8or/FigureSetup.h"
#include "tests/scene/FigureTexts.h"

namespace {
// A root with chains of the given depth under it.
std::string Chains(int chains, int depth) {
  std::string text = "figure { \"f\" bone { \"root\" ";
  for (int c = 0; c < chains; ++c) {
    for (int d = 0; d < depth; ++d) text += "bone { \"b\" ";
    text += std::string(size_t(depth), '}');
  }
  return text + " } }\n";
}
}  // namespace

TEST(FigureWorkLimit, SetupStepsOfDeepChainsAreBounded) {
  // Each chain of 255 bones below the root costs 2 + 3 + ... + 256 steps.
  const int64_t perChain = 256 * 257 / 2 - 1;
  EXPECT_TRUE(Loads(Chains(10, 255)));
  EXPECT_FALSE(Loads(Chains(int(kMaxRestSteps / perChain) + 1, 255)));
}

TEST(FigureWorkLimit, BonesSharingATrackShareItsSample) {
  // Thousands of bones of one name, all driven by one long track.
  std::string text = "figure { \"f\" bone { \"root\" ";
  for (int i = 0; i < 5000; ++i) text += "bone { \"b\" length { 1 } } ";
  text += "} }\nsequence { \"s\" figure { \"f\" } jointangle { \"b\" \"X\" track { ";
  for (int k = 0; k < 5000; ++k) text += "floatkey { " + std::to_string(k + 1) + " 90 } ";
  text += "} } }\n";
  auto file = LoadScene(text);
  ASSERT_NE(file, nullptr);
  const TBone& root = *file->Figures[0]->Root;
  const TMatrix4& first = root.Children[0]->SkinMatrix;
  EXPECT_NEAR(first.m[6], 1, 1e-6);  // turned 90 degrees about x: y goes to z
  for (const auto& bone : root.Children) EXPECT_EQ(std::memcmp(bone->SkinMatrix.m, first.m, sizeof first.m), 0);
}
