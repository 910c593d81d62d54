// Sampling joint-angle tracks and binding them to bones.
#include <gtest/gtest.h>

#include <stdexcept>

#include "anim8or/Posing.h"
#include "tests/scene/FigureTexts.h"

namespace {
// Keys are added in the order given and are not sorted, which lets a test build tracks with keys
// out of order.
std::unique_ptr<TAngle> Track(std::initializer_list<std::pair<int, float>> keys) {
  auto angle = std::make_unique<TAngle>();
  for (const auto& [frame, value] : keys) {
    auto key = std::make_unique<TKey>();
    key->Frame = frame;
    key->Value = value;
    angle->Keys.Add(std::move(key));
  }
  return angle;
}

struct TSampleCase {
  int Frame;
  float Degrees;
};
}  // namespace

TEST(Posing, SampleHoldsEndsAndInterpolatesBetweenKeys) {
  const auto rise = Track({{0, 0}, {10, 90}});
  // Frame 5 lies halfway from (0, 0) to (10, 90), giving 45. Frames before the first key or after
  // the last hold that key's value.
  for (const TSampleCase c : {TSampleCase{5, 45}, {0, 0}, {10, 90}, {20, 90}, {-5, 0}})
    EXPECT_FLOAT_EQ(SampleTrack(*rise, c.Frame), c.Degrees) << "frame " << c.Frame;
  const auto late = Track({{5, 30}, {10, 60}});
  EXPECT_FLOAT_EQ(SampleTrack(*late, 0), 30);
  // Frame 7 is 2/5 of the way from 30 to 60, giving 42.
  EXPECT_FLOAT_EQ(SampleTrack(*late, 7), 42);
  const auto single = Track({{3, 15}});
  // A single key holds its value at every frame.
  for (int frame : {0, 3, 100}) EXPECT_FLOAT_EQ(SampleTrack(*single, frame), 15);
}

TEST(Posing, SampleOfKeysOutOfOrderStaysFinite) {
  // Frame 5: the last key at or before it (from index 1 up) is (0, 0); the next is
  // (20, 200), so the span is positive.
  const auto shuffled = Track({{10, 100}, {0, 0}, {20, 200}});
  EXPECT_FLOAT_EQ(SampleTrack(*shuffled, 5), 50);
  // Frame 25 is past the last key, so the value holds at 200.
  EXPECT_FLOAT_EQ(SampleTrack(*shuffled, 25), 200);
}

TEST(Posing, SampleWithoutKeysRaises) {
  const TAngle empty;
  // A track with no keys has nothing to hold or interpolate, so SampleTrack throws.
  EXPECT_THROW(SampleTrack(empty, 0), std::runtime_error);
}

TEST(Posing, BindsLaterAnglesAndUpperCaseAxesOnly) {
  auto file = LoadScene(R"(figure { "f" bone { "root" bone { "arm" } } })" +
                        SequenceText(ConstantAngle("arm", "X", 10) + ConstantAngle("arm", "X", 20) +
                                     ConstantAngle("arm", "y", 30) + ConstantAngle("Arm", "Z", 40) +
                                     ConstantAngle("arm", "XY", 50)));
  const TSequence& sequence = *file->Sequences[0];
  const TBone& arm = *file->Figures[0]->Root->Children[0];
  EXPECT_EQ(arm.TrackX, sequence.JointAngles[4]);  // "XY" binds as X, after the others
  // The lowercase "y" binds nothing. "Arm" differs from "arm" in case, so its Z angle binds
  // nothing either.
  EXPECT_EQ(arm.TrackY, nullptr);
  EXPECT_EQ(arm.TrackZ, nullptr);
  // No angle names "root", so the root stays unbound.
  EXPECT_EQ(file->Figures[0]->Root->TrackX, nullptr);

  BindTracks(*file->Figures[0]->Root, *file->Sequences[0]);  // binding again starts afresh
  EXPECT_EQ(arm.TrackX, sequence.JointAngles[4]);
}

TEST(Posing, LaterAngleForTheSameAxisDrivesTheBone) {
  auto file = LoadScene(R"(figure { "f" bone { "root" } })" +
                        SequenceText(ConstantAngle("root", "Z", 10) + ConstantAngle("root", "Z", 90)));
  const TMatrix4& skin = file->Figures[0]->Root->SkinMatrix;
  // 90 degrees about z: x turns into y.
  EXPECT_NEAR(skin.m[1], 1, 1e-6);
  // cos 90 is 0, so x keeps no component of itself.
  EXPECT_NEAR(skin.m[0], 0, 1e-6);
}

TEST(Posing, TheFirstOfTwoSequencesIsPosed) {
  auto file = LoadScene(R"(figure { "f" bone { "root" } })" +
                        SequenceText(ConstantAngle("root", "X", 30)) +
                        SequenceText(ConstantAngle("root", "X", 60)));
  // Loading selects the first sequence at frame 0.
  EXPECT_EQ(file->Sequence, file->Sequences[0]);
  EXPECT_EQ(file->Frame, 0);
  EXPECT_EQ(file->Figures[0]->Root->TrackX, file->Sequences[0]->JointAngles[0]);
  // cos 30 in the skin matrix's y column.
  EXPECT_NEAR(file->Figures[0]->Root->SkinMatrix.m[5], 0.8660254f, 1e-6);
}

TEST(Posing, WithoutASequenceNothingIsPosed) {
  auto file = LoadScene(PointsObject("o", Row(3)) + R"(figure { "f" bone { "root" namedobject { "o" } } })");
  // With no sequence, no skin arrays are sized, so Vertices stays empty.
  EXPECT_EQ(file->Sequence, nullptr);
  EXPECT_TRUE(file->Vertices.empty());
  // With no sequence selected, a frame change is ignored and Frame stays 0.
  SetFrame(*file, 7);
  EXPECT_EQ(file->Frame, 0);
  // Index 1 names no sequence in this file, so the selection stays null.
  SelectSequence(*file, 1);
  EXPECT_EQ(file->Sequence, nullptr);
}
