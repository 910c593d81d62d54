#include "GLContexts/Framing.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

// The convex outline of points (Andrew's monotone chain), counterclockwise.
std::vector<std::pair<double, double>> ConvexOutline(std::vector<std::pair<double, double>> points) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  auto turn = [](const auto& o, const auto& a, const auto& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<double, double>> outline(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && turn(outline[k - 2], outline[k - 1], points[i]) <= 0) --k;
    outline[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(outline[k - 2], outline[k - 1], points[i]) <= 0) --k;
    outline[k++] = points[i];
  }
  outline.resize(k - 1);
  return outline;
}

// Where a profile's points land across the window (-1 to 1) with the eye distance away
// and shifted by shift, for a focal length over aspect of scale.
std::pair<double, double> Spread(const std::vector<std::pair<double, double>>& profile, double distance,
                                 double shift, double scale) {
  double low = 0, high = 0;
  bool first = true;
  for (const auto& [across, z] : profile) {
    const double at = (across + shift) * scale / (distance - z);
    low = first ? at : std::min(low, at);
    high = first ? at : std::max(high, at);
    first = false;
  }
  return {low, high};
}

// Half the window's height over the distance at which it is seen: 1 / tan(half the angle).
double FocalLength() { return 1 / std::tan(TFraming::FieldOfView * std::numbers::pi / 360); }
}  // namespace

void TFraming::Fit(const morvel::Bounds& bounds, double aspect) {
  double halfX = 0.5, halfY = 0.5, halfZ = 0.5;
  Middle = {};
  Size = std::sqrt(3.0);
  // A single point still gets a box to look at.
  if (IsUsable(bounds) && bounds.Size() > 0) {
    const morvel::Vec3 c = bounds.Center();
    Middle = {c.X, c.Y, c.Z};
    halfX = (double{bounds.Max.X} - bounds.Min.X) / 2;
    halfY = (double{bounds.Max.Y} - bounds.Min.Y) / 2;
    halfZ = (double{bounds.Max.Z} - bounds.Min.Z) / 2;
    Size = bounds.Size();
  } else if (IsUsable(bounds)) {
    const morvel::Vec3 c = bounds.Center();
    Middle = {c.X, c.Y, c.Z};
  }
  Reach = Size / 2;
  const TMatrix4 turn = DefaultTurn();
  std::vector<TVector3> corners;
  for (double x : {-halfX, halfX})
    for (double y : {-halfY, halfY})
      for (double z : {-halfZ, halfZ}) {
        TVector3 corner;
        RotateDirection({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, turn, corner);
        corners.push_back(corner);
      }
  SetFitPoints(corners);
  Solve(aspect);
  Eye = Fitted;
}

void TFraming::FitDrawn(const std::vector<TVector3>& measured, double aspect) {
  if (measured.empty()) return;
  const float scale = static_cast<float>(MeasuringScale());
  std::vector<TVector3> turned;
  turned.reserve(measured.size());
  for (const TVector3& p : measured) turned.push_back({p.x * scale, p.y * scale, p.z * scale});
  SetFitPoints(turned);
  Solve(aspect);
  Eye = Fitted;
}

TMatrix4 TFraming::MeasuringView() const {
  const auto shrink = static_cast<float>(1 / MeasuringScale());
  TMatrix4 scale = IdentityMatrix();
  scale.m[0] = scale.m[5] = scale.m[10] = shrink;
  TMatrixStack stack;
  stack.Load(scale);
  stack.Multiply(DefaultTurn());
  stack.Translate(-Middle.x, -Middle.y, -Middle.z);
  return stack.Current();
}

TMatrix4 TFraming::DefaultTurn() {
  TMatrixStack stack;
  stack.Rotate(30, 1, 0, 0);
  stack.Rotate(-30, 0, 1, 0);
  return stack.Current();
}

void TFraming::SetFitPoints(const std::vector<TVector3>& turned) {
  TProfile x, y;
  for (const TVector3& p : turned) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    x.emplace_back(p.x, p.z);
    y.emplace_back(p.y, p.z);
  }
  OutlineX = ConvexOutline(std::move(x));
  OutlineY = ConvexOutline(std::move(y));
}

// Perspective makes the nearer side of a model larger, so the fitted distance and the
// shift that centres the picture depend on each other: a few rounds of rescaling and
// recentring settle both to well within a pixel.
void TFraming::Solve(double aspect) {
  Aspect = UsableAspect(aspect);
  const double f = FocalLength();
  double nearest = 0;  // the outlines' largest z: the eye must stay beyond it
  for (const TProfile* outline : {&OutlineX, &OutlineY})
    for (const auto& point : *outline) nearest = std::max(nearest, point.second);
  double distance = std::max(MinDistance(), nearest + Reach);
  double shiftX = 0, shiftY = 0;
  for (int round = 0; round < 40; ++round) {
    const auto [left, right] = Spread(OutlineX, distance, shiftX, f / Aspect);
    const auto [bottom, top] = Spread(OutlineY, distance, shiftY, f);
    const double span = std::max(right - left, top - bottom) / 2;
    shiftX -= (left + right) / 2 * distance * Aspect / f;
    shiftY -= (bottom + top) / 2 * distance / f;
    if (!(span > 0)) break;
    // The nearest point's depth changes with the distance one for one; scale that depth.
    const double next = std::max(nearest + (distance - nearest) * span / Fill, std::max(MinDistance(), nearest));
    if (std::abs(next - distance) <= distance * 1e-7) break;
    distance = next;
  }
  Fitted = std::isfinite(distance) ? distance : MinDistance();
  ShiftX = std::isfinite(shiftX) ? shiftX : 0;
  ShiftY = std::isfinite(shiftY) ? shiftY : 0;
}

void TFraming::Resize(double aspect) {
  const double fitted = Fitted;
  Solve(aspect);
  Eye *= Fitted / fitted;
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
  stack.Translate(static_cast<float>(ShiftX), static_cast<float>(ShiftY), static_cast<float>(-Eye));
  stack.Multiply(turn);
  stack.Translate(-Middle.x, -Middle.y, -Middle.z);
  return stack.Current();
}
