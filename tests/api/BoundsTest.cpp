// Bounds of what is shown, in the space the draw starts from.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/api/ApiTexts.h"

namespace {
// Compares each corner within 1e-4. A failed ASSERT_FALSE returns from this helper only, so the
// calling test goes on.
void ExpectBox(const morvel::Bounds& box, morvel::Vec3 min, morvel::Vec3 max) {
  ASSERT_FALSE(box.Empty);
  EXPECT_NEAR(box.Min.X, min.X, 1e-4f);
  EXPECT_NEAR(box.Min.Y, min.Y, 1e-4f);
  EXPECT_NEAR(box.Min.Z, min.Z, 1e-4f);
  EXPECT_NEAR(box.Max.X, max.X, 1e-4f);
  EXPECT_NEAR(box.Max.Y, max.Y, 1e-4f);
  EXPECT_NEAR(box.Max.Z, max.Z, 1e-4f);
}
}  // namespace

TEST(Bounds, CubeOfKnownScale) {
  const auto result = LoadText(BoxObject("box", 2, 4, 6));
  ASSERT_TRUE(result) << result.Error.Message;
  const morvel::Bounds box = result.Scene->GetBounds();
  // A cube's scale is its full extent about its origin, so 2, 4, 6 give half sizes 1, 2, 3.
  ExpectBox(box, {-1, -2, -3}, {1, 2, 3});
  // Size is the length of the diagonal Max - Min, which is sqrt(2² + 4² + 6²) = sqrt(56).
  EXPECT_NEAR(box.Size(), std::sqrt(56.0f), 1e-5f);
  EXPECT_NEAR(box.Center().X, 0, 1e-6f);
}

TEST(Bounds, FollowComponentBaseAndBones) {
  const auto placed = LoadText(BoxObject("box", 2, 4, 6, "base { origin { (10 0 0) } }"));
  ASSERT_TRUE(placed) << placed.Error.Message;
  // The base origin (10 0 0) moves the x range from -1..1 to 9..11 and leaves y and z as they
  // were.
  ExpectBox(placed.Scene->GetBounds(), {9, -2, -3}, {11, 2, 3});

  // At rest, on the tip of a bone of length 5.
  const auto figure = LoadText(BoxObject("box", 2, 4, 6) +
                               "figure { \"f\" bone { \"root\" length { 5 } bone { \"tip\" length { 1 }"
                               " namedobject { \"box\" } } } }");
  ASSERT_TRUE(figure) << figure.Error.Message;
  EXPECT_EQ(figure.Scene->GetShown().Kind, morvel::ShownKind::Figure);
  // The tip bone's joint sits at the end of the root, y = 5, so the box's y range of -2..2 becomes
  // 3..7.
  ExpectBox(figure.Scene->GetBounds(), {-1, 3, -3}, {1, 7, 3});
}

TEST(Bounds, NothingDrawnIsEmpty) {
  // An empty text, and a mesh of points with no faces, both load but draw nothing, so their bounds
  // are Empty.
  for (const char* text : {"", "object { \"o\" mesh { points { (1 2 3) } } }"}) {
    const auto result = LoadText(text);
    ASSERT_TRUE(result) << text;
    EXPECT_TRUE(result.Scene->GetBounds().Empty) << text;
  }
}
