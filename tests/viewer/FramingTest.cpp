/*
 * Tests TFraming, which places the viewer's eye for a box. Fit must make the box's projected
 * corners span Fill of the half-window about the middle at any size, position or aspect, and must
 * keep the near and far planes on either side of the model. Further tests cover Zoom, Reset,
 * Resize, Include, a turn about the centre and FitDrawn. Spread measures a fit by projecting the
 * eight corners through ModelView with the default turn and a perspective of FieldOfView degrees.
 */
#include "GLContexts/Framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"

namespace {
morvel::Bounds Box(morvel::Vec3 min, morvel::Vec3 max) {
  // Empty is set to false explicitly because a default Bounds is the empty one, which the
  // empty-bounds test passes as Bounds{}.
  morvel::Bounds b;
  b.Min = min;
  b.Max = max;
  b.Empty = false;
  return b;
}

morvel::Bounds CubeAt(float x, float y, float z, float size) {
  // size is the full edge length: CubeAt(0, 0, 0, 2) spans -1 to 1 on each axis, and a size of 0
  // gives a single point.
  return Box({x - size / 2, y - size / 2, z - size / 2}, {x + size / 2, y + size / 2, z + size / 2});
}

// Where the box's corners land in the fitted view, as the window's -1 to 1 across and up:
// the larger half span is what "fills" means for a box, and the middle should be 0.
struct TSpread {
  double Span = 0, MiddleX = 0, MiddleY = 0;
};

TSpread Spread(const TFraming& framing, const morvel::Bounds& b, double aspect) {
  // f is the cotangent of half the field of view; dividing FieldOfView in degrees by 360 and
  // multiplying by pi gives that half angle in radians.
  const double f = 1 / std::tan(TFraming::FieldOfView * std::numbers::pi / 360);
  const TMatrix4 view = framing.ModelView(TFraming::DefaultTurn());
  double left = 1e30, right = -1e30, bottom = 1e30, top = -1e30;
  for (float x : {b.Min.X, b.Max.X})
    for (float y : {b.Min.Y, b.Max.Y})
      for (float z : {b.Min.Z, b.Max.Z}) {
        TVector3 eye;
        TransformPoint({x, y, z}, view, eye);
        // The eye looks down -z, so dividing by -eye.z is the perspective divide, and dividing
        // across by aspect puts both axes in -1 to 1 window units. For example, eye (1, 0, -4)
        // with f = 2 and aspect 2 gives across = 1 * 2 / 2 / 4 = 0.25.
        const double across = eye.x * f / aspect / -eye.z, up = eye.y * f / -eye.z;
        left = std::min(left, across);
        right = std::max(right, across);
        bottom = std::min(bottom, up);
        top = std::max(top, up);
      }
  // Span is half of the larger extent, so a box fills its window when its wider direction reaches
  // Fill; the two middles are the centre of the corners' spread.
  return {std::max(right - left, top - bottom) / 2, (left + right) / 2, (bottom + top) / 2};
}

void ExpectFilled(const TFraming& framing, const morvel::Bounds& b, double aspect) {
  const TSpread spread = Spread(framing, b, aspect);
  EXPECT_NEAR(spread.Span, TFraming::Fill, 1e-3);
  EXPECT_NEAR(spread.MiddleX, 0, 1e-3);
  EXPECT_NEAR(spread.MiddleY, 0, 1e-3);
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
    // Each case gets a fresh TFraming, so no zoom or earlier fit carries over between cases.
    framing.Fit(c.box, c.aspect);
    const morvel::Vec3 middle = c.box.Center();
    EXPECT_FLOAT_EQ(framing.Centre().x, middle.X);
    EXPECT_FLOAT_EQ(framing.Centre().y, middle.Y);
    EXPECT_FLOAT_EQ(framing.Centre().z, middle.Z);
    ExpectFilled(framing, c.box, c.aspect);
    // A fresh fit leaves the eye exactly at the fitted distance, which Reset returns to later.
    EXPECT_EQ(framing.Distance(), framing.FittedDistance());
    // Half of Size() serves as a radius about the centre; the near and far planes must leave at
    // least that much room on either side of Distance.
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
    // One zoom step is a hundredth of Size(), and positive steps come nearer: Zoom(10) on a box of
    // Size s brings the eye 0.1 s closer.
    EXPECT_NEAR(fitted - framing.Distance(), 10 * box.Size() / 100, box.Size() * 1e-5);
    framing.Zoom(-10);
    EXPECT_NEAR(framing.Distance(), fitted, fitted * 1e-6);

    // A huge zoom stops at MinDistance, which lies outside the model; a NaN zoom afterwards leaves
    // the distance unchanged.
    framing.Zoom(1e12);
    EXPECT_GT(framing.Distance(), box.Size() / 2) << "the eye entered the model";
    EXPECT_EQ(framing.Distance(), framing.MinDistance());
    EXPECT_GT(framing.NearPlane(), 0);
    EXPECT_LT(framing.NearPlane(), framing.Distance() - box.Size() / 2);
    framing.Zoom(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(framing.Distance(), framing.MinDistance());

    // A huge zoom outwards keeps the distance finite and the far plane beyond the model.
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
  // Resize keeps the ratio of the distance to the fitted distance, and the fitted distance itself
  // is recomputed for the new aspect.
  const double zoomed = framing.Distance() / framing.FittedDistance();
  framing.Resize(0.25);
  EXPECT_NEAR(framing.Distance() / framing.FittedDistance(), zoomed, 1e-9);
  framing.Reset();
  ExpectFilled(framing, box, 0.25);
}

TEST(Framing, NothingToMeasureFramesAUnitBoxAboutTheOrigin) {
  const float inf = std::numeric_limits<float>::infinity();
  // The three cases are empty bounds, a box with an infinite corner and a cube of zero size. Each
  // must still give a finite distance, a positive near plane and a positive zoom step.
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
  // This cube sits 30 units along -z with a half edge of 1, so the far plane must reach past
  // Distance + 31.
  framing.Include(CubeAt(0, 0, -30, 2));
  EXPECT_GT(framing.FarPlane(), framing.Distance() + 31);
  EXPECT_GT(framing.FarPlane(), farBefore);
  EXPECT_GT(framing.NearPlane(), 0);
}

TEST(Framing, TheTurnActsAboutTheCentre) {
  TFraming framing;
  framing.Fit(CubeAt(10, 20, 30, 4), 1);
  TMatrixStack turn;
  // The rotation is 90 degrees about y. Because the turn acts about the centre, the centre stays
  // at the same x and y and lies Distance straight ahead.
  turn.Rotate(90, 0, 1, 0);
  TVector3 fitted, turned;
  TransformPoint({10, 20, 30}, framing.ModelView(TFraming::DefaultTurn()), fitted);
  TransformPoint({10, 20, 30}, framing.ModelView(turn.Current()), turned);
  EXPECT_NEAR(turned.x, fitted.x, 1e-4);
  EXPECT_NEAR(turned.y, fitted.y, 1e-4);
  EXPECT_NEAR(turned.z, -framing.Distance(), 1e-4);
}

TEST(Framing, DrawnPointsReplaceTheBox) {
  // An octahedron fills far less of its box than a cube: fitted by its own points it
  // spans Fill as the cube does.
  const morvel::Bounds box = CubeAt(0, 0, 0, 2);
  TFraming framing;
  framing.Fit(box, 1);
  const double boxDistance = framing.Distance();
  const std::vector<TVector3> octahedron{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::vector<TVector3> measured;
  // FitDrawn takes points already taken through MeasuringView, not points in model space.
  const TMatrix4 view = framing.MeasuringView();
  for (const TVector3& p : octahedron) {
    TVector3 q;
    TransformPoint(p, view, q);
    measured.push_back(q);
  }
  framing.FitDrawn(measured, 1);
  // The octahedron's vertices reach less far than the box's corners, so fitting them brings the
  // eye closer.
  EXPECT_LT(framing.Distance(), boxDistance);
  double left = 1e30, right = -1e30, bottom = 1e30, top = -1e30;
  const double f = 1 / std::tan(TFraming::FieldOfView * std::numbers::pi / 360);
  const TMatrix4 eyeView = framing.ModelView(TFraming::DefaultTurn());
  for (const TVector3& p : octahedron) {
    TVector3 eye;
    TransformPoint(p, eyeView, eye);
    // The aspect is 1 here, so there is no division by aspect as in Spread.
    left = std::min(left, eye.x * f / -eye.z);
    right = std::max(right, eye.x * f / -eye.z);
    bottom = std::min(bottom, eye.y * f / -eye.z);
    top = std::max(top, eye.y * f / -eye.z);
  }
  EXPECT_NEAR(std::max(right - left, top - bottom) / 2, TFraming::Fill, 1e-3);
  EXPECT_NEAR(left + right, 0, 1e-3);
  EXPECT_NEAR(bottom + top, 0, 1e-3);
}
