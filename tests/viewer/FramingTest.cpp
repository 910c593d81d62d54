#include "GLContexts/Framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"

namespace {
morvel::Bounds Box(morvel::Vec3 min, morvel::Vec3 max) {
  morvel::Bounds b;
  b.Min = min;
  b.Max = max;
  b.Empty = false;
  return b;
}

morvel::Bounds CubeAt(float x, float y, float z, float size) {
  return Box({x - size / 2, y - size / 2, z - size / 2}, {x + size / 2, y + size / 2, z + size / 2});
}

// The largest share of the window's half width and half height that the box's corners
// reach in the fitted view: what "fills" means for a box.
double FilledShare(const TFraming& framing, const morvel::Bounds& b, double aspect) {
  const double f = 1 / std::tan(TFraming::FieldOfView * std::numbers::pi / 360);
  const TMatrix4 view = framing.ModelView(TFraming::DefaultTurn());
  double share = 0;
  for (float x : {b.Min.X, b.Max.X})
    for (float y : {b.Min.Y, b.Max.Y})
      for (float z : {b.Min.Z, b.Max.Z}) {
        TVector3 eye;
        TransformPoint({x, y, z}, view, eye);
        const double depth = -eye.z;
        share = std::max({share, std::abs(eye.x) * f / aspect / depth, std::abs(eye.y) * f / depth});
      }
  return share;
}
}  // namespace

TEST(Framing, FitFillsTwoThirdsOfTheWindowAtAnySize) {
  struct Case {
    const char* what;
    morvel::Bounds box;
    double aspect;
  };
  const Case cases[] = {
      {"hundredth of a unit", CubeAt(0, 0, 0, 0.01f), 4.0 / 3},
      {"fifty thousand units", CubeAt(0, 0, 0, 50000), 4.0 / 3},
      {"far from the origin", CubeAt(1e4f, -3e3f, 250, 40), 4.0 / 3},
      {"wide and flat", Box({-300, -5, -1}, {300, 5, 1}), 4.0 / 3},
      {"tall window", CubeAt(0, 0, 0, 2), 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFraming framing;
    framing.Fit(c.box, c.aspect);
    const morvel::Vec3 middle = c.box.Center();
    EXPECT_FLOAT_EQ(framing.Centre().x, middle.X);
    EXPECT_FLOAT_EQ(framing.Centre().y, middle.Y);
    EXPECT_FLOAT_EQ(framing.Centre().z, middle.Z);
    EXPECT_NEAR(FilledShare(framing, c.box, c.aspect), TFraming::Fill, 1e-4);
    EXPECT_EQ(framing.Distance(), framing.FittedDistance());
    const double radius = c.box.Size() / 2;
    EXPECT_LT(framing.NearPlane(), framing.Distance() - radius) << "the near plane cuts the model";
    EXPECT_GT(framing.NearPlane(), 0);
    EXPECT_GT(framing.FarPlane(), framing.Distance() + radius) << "the far plane cuts the model";
  }
}

TEST(Framing, ZoomFollowsTheSizeAndNeverEntersTheModel) {
  for (float size : {0.01f, 50000.0f}) {
    SCOPED_TRACE(size);
    const morvel::Bounds box = CubeAt(0, 0, 0, size);
    TFraming framing;
    framing.Fit(box, 1);
    const double fitted = framing.Distance();
    framing.Zoom(10);
    EXPECT_NEAR(fitted - framing.Distance(), 10 * box.Size() / 100, box.Size() * 1e-5);
    framing.Zoom(-10);
    EXPECT_NEAR(framing.Distance(), fitted, fitted * 1e-6);

    framing.Zoom(1e12);
    EXPECT_GT(framing.Distance(), box.Size() / 2) << "the eye entered the model";
    EXPECT_EQ(framing.Distance(), framing.MinDistance());
    EXPECT_GT(framing.NearPlane(), 0);
    EXPECT_LT(framing.NearPlane(), framing.Distance() - box.Size() / 2);
    framing.Zoom(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(framing.Distance(), framing.MinDistance());

    framing.Zoom(-1e12);
    EXPECT_TRUE(std::isfinite(framing.Distance()));
    EXPECT_GT(framing.FarPlane(), framing.Distance() + box.Size() / 2);

    framing.Reset();
    EXPECT_EQ(framing.Distance(), fitted);
  }
}

TEST(Framing, ResizingKeepsTheFramingAndTheZoom) {
  const morvel::Bounds box = CubeAt(0, 0, 0, 10);
  TFraming framing;
  framing.Fit(box, 2);
  framing.Zoom(-30);
  const double zoomed = framing.Distance() / framing.FittedDistance();
  framing.Resize(0.25);
  EXPECT_NEAR(framing.Distance() / framing.FittedDistance(), zoomed, 1e-9);
  framing.Reset();
  EXPECT_NEAR(FilledShare(framing, box, 0.25), TFraming::Fill, 1e-4) << "the narrow window's width is filled";
}

TEST(Framing, NothingToMeasureFramesAUnitBoxAboutTheOrigin) {
  const float inf = std::numeric_limits<float>::infinity();
  for (const morvel::Bounds& box : {morvel::Bounds{}, Box({-inf, 0, 0}, {1, 1, 1}), CubeAt(5, 5, 5, 0)}) {
    TFraming framing;
    framing.Fit(box, 1);
    EXPECT_TRUE(std::isfinite(framing.Distance()));
    EXPECT_GT(framing.Distance(), framing.NearPlane());
    EXPECT_GT(framing.NearPlane(), 0);
    EXPECT_GT(framing.ZoomStep(), 0);
  }
}

TEST(Framing, IncludedBoundsWidenTheDepthRange) {
  TFraming framing;
  framing.Fit(CubeAt(0, 0, 0, 2), 1);
  const double farBefore = framing.FarPlane();
  framing.Include(CubeAt(0, 0, -30, 2));
  EXPECT_GT(framing.FarPlane(), framing.Distance() + 31);
  EXPECT_GT(framing.FarPlane(), farBefore);
  EXPECT_GT(framing.NearPlane(), 0);
}

TEST(Framing, TheTurnActsAboutTheCentre) {
  TFraming framing;
  framing.Fit(CubeAt(10, 20, 30, 4), 1);
  TMatrixStack turn;
  turn.Rotate(90, 0, 1, 0);
  TVector3 centre;
  TransformPoint({10, 20, 30}, framing.ModelView(turn.Current()), centre);
  EXPECT_NEAR(centre.x, 0, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
  EXPECT_NEAR(centre.z, -framing.Distance(), 1e-3);
}
