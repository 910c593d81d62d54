// The vector helpers give exactly what the arithmetic they replace gave: the same operations
// in the same order, in double, rounded where stored.
#include "GLTypes/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
struct TPair {
  TVector3 A, B;
};

// Values whose products round differently in another order or in float.
const TPair kPairs[] = {
    {{1, 0, 0}, {0, 1, 0}},
    {{3, 4, 12}, {-2, 0.5f, 7}},
    {{1e-3f, 1e7f, -1e7f}, {1e7f, 1, 1}},
    {{0.1f, 0.2f, 0.3f}, {0.7f, -0.11f, 1.3f}},
    {{16777217.0f, 3.3f, -0.0f}, {1.0f / 3, 2.0f / 3, 5}},
};

TEST(VectorMath, DotProductSumsXYZInOrderInDouble) {
  for (const TPair& p : kPairs) {
    const TVector3 &a = p.A, &b = p.B;
    EXPECT_EQ(DotProduct(a, b), double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z);
  }
}

TEST(VectorMath, CrossProductIsRoundedPerComponent) {
  for (const TPair& p : kPairs) {
    const TVector3 &u = p.A, &v = p.B;
    TVector3 c;
    CrossProduct(u, v, c);
    EXPECT_EQ(c.x, static_cast<float>(double(u.y) * v.z - double(v.y) * u.z));
    EXPECT_EQ(c.y, static_cast<float>(double(u.z) * v.x - double(v.z) * u.x));
    EXPECT_EQ(c.z, static_cast<float>(double(u.x) * v.y - double(v.x) * u.y));
  }
  TVector3 z;
  CrossProduct({1, 0, 0}, {0, 1, 0}, z);
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
  EXPECT_EQ(z.z, 1);
}

TEST(VectorMath, VectorLengthIsTheRootOfTheDotProduct) {
  EXPECT_EQ(VectorLength({3, 4, 12}), 13.0f);
  for (const TPair& p : kPairs) EXPECT_EQ(VectorLength(p.A), static_cast<float>(std::sqrt(DotProduct(p.A, p.A))));
}
}  // namespace
