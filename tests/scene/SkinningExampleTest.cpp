// The example robot: a skinned figure whose first frame visibly bends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/Posing.h"
#include "morvel.h"
#include "tests/support/TestFiles.h"

namespace {
float Top(const std::vector<TVector3>& vertices) {
  float top = -1e30f;
  for (const TVector3& v : vertices) top = std::max(top, v.y);
  return top;
}
}  // namespace

TEST(SkinningExample, RobotLoadsPosedAtFrameZero) {
  const std::string path = SourcePath("examples/robot.an8");
  An8Scene scene = an8Load(path.c_str());
  ASSERT_NE(scene, nullptr);
  an8Release(scene);

  TAni8File file(path);
  ASSERT_GE(file.Figures.Count(), 1);
  ASSERT_GE(file.Sequences.Count(), 1);
  ASSERT_EQ(file.Sequence, file.Sequences[0]);
  EXPECT_GE(file.Figures[0]->BoneCount, 5);
  std::set<std::tuple<int, int, int>> colours;
  for (const auto& material : file.Materials) {
    const TRgb& c = material->Surface.Diffuse.Rgb;
    colours.insert({c.R, c.G, c.B});
  }
  EXPECT_GE(colours.size(), 4u);

  // Every vertex is weighed, and some by more than one bone.
  const size_t n = file.Vertices.size();
  ASSERT_GT(n, 0u);
  EXPECT_TRUE(std::all_of(file.Weights.begin(), file.Weights.end(),
                          [](const TPointWeights& w) { return w.Total >= 0.01f; }));
  EXPECT_TRUE(std::any_of(file.Weights.begin(), file.Weights.end(),
                          [](const TPointWeights& w) { return w.Influences.size() > 1; }));

  const std::vector<TVector3> posed = file.Vertices;
  SelectSequence(file, 0);  // the rest positions again
  const std::vector<TVector3>& rest = file.Vertices;
  size_t moved = 0;
  for (size_t k = 0; k < n; ++k) moved += PointDistance(posed[k], rest[k]) > 1;
  EXPECT_GT(moved, n / 10);
  EXPECT_LT(moved, n);  // the legs stay
  // The raised arm reaches above the head; the figure is sized for the viewer's camera.
  EXPECT_GT(Top(posed), Top(rest) + 20);
  float bottom = 1e30f;
  for (const TVector3& v : rest) bottom = std::min(bottom, v.y);
  EXPECT_GT(Top(rest) - bottom, 150);
  EXPECT_LT(Top(posed) - bottom, 250);
}
