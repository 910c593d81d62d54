#include "GLContexts/Framing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"

namespace {
// Zooming out stops here, in fitted distances: the model is still a few pixels across.
constexpr double FarthestZoom = 20;

bool IsUsable(const morvel::Bounds& b) {
  if (b.Empty) return false;
  for (float v : {b.Min.X, b.Min.Y, b.Min.Z, b.Max.X, b.Max.Y, b.Max.Z})
    if (!std::isfinite(v)) return false;
  return std::isfinite(b.Size());
}

double UsableAspect(double aspect) { return std::isfinite(aspect) && aspect > 0 ? aspect : 1; }
}  // namespace

void TFraming::Fit(const morvel::Bounds& bounds, double aspect) {
  if (IsUsable(bounds)) {
    const morvel::Vec3 c = bounds.Center();
    Middle = {c.X, c.Y, c.Z};
    HalfX = (double{bounds.Max.X} - bounds.Min.X) / 2;
    HalfY = (double{bounds.Max.Y} - bounds.Min.Y) / 2;
    HalfZ = (double{bounds.Max.Z} - bounds.Min.Z) / 2;
    Size = bounds.Size();
  } else {
    Middle = {};
    HalfX = HalfY = HalfZ = 0.5;
    Size = std::sqrt(3.0);
  }
  // A single point still gets a box to look at.
  if (!(Size > 0)) {
    HalfX = HalfY = HalfZ = 0.5;
    Size = std::sqrt(3.0);
  }
  Reach = Size / 2;
  Aspect = UsableAspect(aspect);
  Fitted = FitDistance(Aspect);
  Eye = Fitted;
}

TMatrix4 TFraming::DefaultTurn() {
  TMatrixStack stack;
  stack.Rotate(20, 1, 0, 0);
  stack.Rotate(-30, 0, 1, 0);
  return stack.Current();
}

// Each corner of the turned box must project within Fill of the half width and the half
// height; the nearest eye distance that allows it for every corner is the fitted one.
double TFraming::FitDistance(double aspect) const {
  const double f = 1 / std::tan(FieldOfView * std::numbers::pi / 360);
  const TMatrix4 turn = DefaultTurn();
  double distance = MinDistance();
  for (double x : {-HalfX, HalfX})
    for (double y : {-HalfY, HalfY})
      for (double z : {-HalfZ, HalfZ}) {
        TVector3 corner;
        RotateDirection({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, turn, corner);
        const double across = std::max(std::abs(double{corner.x}) * f / aspect, std::abs(double{corner.y}) * f);
        distance = std::max(distance, corner.z + across / Fill);
      }
  return distance;
}

void TFraming::Resize(double aspect) {
  Aspect = UsableAspect(aspect);
  const double fitted = FitDistance(Aspect);
  Eye *= fitted / Fitted;
  Fitted = fitted;
}

void TFraming::Zoom(double steps) {
  if (!std::isfinite(steps)) return;
  Eye = std::clamp(Eye - steps * ZoomStep(), MinDistance(), Fitted * FarthestZoom);
}

void TFraming::Include(const morvel::Bounds& bounds) {
  if (!IsUsable(bounds)) return;
  for (float x : {bounds.Min.X, bounds.Max.X})
    for (float y : {bounds.Min.Y, bounds.Max.Y})
      for (float z : {bounds.Min.Z, bounds.Max.Z}) {
        const double dx = double{x} - Middle.x, dy = double{y} - Middle.y, dz = double{z} - Middle.z;
        Reach = std::max(Reach, std::sqrt(dx * dx + dy * dy + dz * dz));
      }
}

// Everything included lies within Reach of the centre, whatever the turn; a little room on
// either side keeps the planes off the surface.
double TFraming::NearPlane() const { return std::max(Eye - Reach, Reach * 0.05) * 0.9; }

double TFraming::FarPlane() const { return Eye + Reach * 1.1; }

TMatrix4 TFraming::ModelView(const TMatrix4& turn) const {
  TMatrixStack stack;
  stack.Translate(0, 0, static_cast<float>(-Eye));
  stack.Multiply(turn);
  stack.Translate(-Middle.x, -Middle.y, -Middle.z);
  return stack.Current();
}
