// Posing any frame of the shown sequence: held before the first key and after the last,
// linear between.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "api/SceneState.h"
#include "tests/api/ApiTexts.h"

namespace {
// A triangle on the y axis from 0.5 to 1, skinned to a root bone that turns about x from 0
// degrees at frame 0 to 90 at frame 10.
const char* const kWave = R"(
object { "o" mesh { points { (0 0.5 0) (0 1 0) (0 0.75 0) } faces { 3 0 0 -1 ( (0) (1) (2) ) } } }
figure { "f" bone { "root" length { 1 } influence { 0 100 200 1 100 200 }
  namedobject { "o" weightedby { "root" } } } }
sequence { "wave" figure { "f" } frames { 20 }
  jointangle { "root" "X" track { floatkey { 0 0 } floatkey { 10 90 } } } }
)";

struct TFrameCase {
  int Frame;
  double Degrees;
};
}  // namespace

TEST(Frames, PoseMatchesTheSampledAngle) {
  const auto result = LoadText(kWave);
  ASSERT_TRUE(result) << result.Error.Message;
  morvel::Scene& scene = *result.Scene;
  EXPECT_EQ(scene.GetShown().Kind, morvel::ShownKind::Sequence);
  EXPECT_EQ(scene.FrameCount(), 20);
  EXPECT_EQ(scene.FrameRate(), 24);
  for (const TFrameCase c : {TFrameCase{3, 27}, {5, 45}, {0, 0}, {17, 90}, {-4, 0}}) {
    morvel::Error why;
    ASSERT_TRUE(scene.SetFrame(c.Frame, &why)) << why.Message;
    EXPECT_EQ(scene.Frame(), c.Frame);
    const double a = c.Degrees * std::numbers::pi / 180;
    // The point (0, 0.5, 0) turns about x.
    const TVector3 p = scene.Internal().File->Vertices[0];
    EXPECT_NEAR(p.y, 0.5 * std::cos(a), 1e-5) << "frame " << c.Frame;
    EXPECT_NEAR(p.z, 0.5 * std::sin(a), 1e-5) << "frame " << c.Frame;
    const morvel::Bounds box = scene.GetBounds();
    EXPECT_NEAR(box.Max.Y, std::cos(a), 1e-5) << "frame " << c.Frame;
    EXPECT_NEAR(box.Max.Z, std::sin(a), 1e-5) << "frame " << c.Frame;
  }
}

TEST(Frames, AnythingButASequenceHasOneFrame) {
  const auto result = LoadText(kWave);
  ASSERT_TRUE(result);
  morvel::Scene& scene = *result.Scene;
  ASSERT_TRUE(scene.SetFrame(5));
  ASSERT_TRUE(scene.Show("o"));
  EXPECT_EQ(scene.Frame(), 0);
  EXPECT_EQ(scene.FrameCount(), 1);
  EXPECT_TRUE(scene.SetFrame(7));
  EXPECT_EQ(scene.Frame(), 7);
  // Showing the sequence again starts it at frame 0.
  ASSERT_TRUE(scene.Show("wave"));
  EXPECT_EQ(scene.Frame(), 0);
  EXPECT_NEAR(scene.GetBounds().Max.Z, 0, 1e-6);
}
