// TFraming: the viewer's camera. It turns what is shown so that its front, side and top
// show, places the eye so that it fills about two thirds of the window about the middle,
// keeps near and far planes around it at any size, and zooms in steps that follow its size
// without ever entering it. No OpenGL here: the viewer and `morvel render` both take their
// matrices from it.
#pragma once
#include <utility>
#include <vector>

#include "GLTypes/VectorTypes.h"
#include "morvel/Types.h"

class TFraming {
 public:
  // The full vertical angle of view, in degrees.
  static constexpr double FieldOfView = 64;
  // The share of the window's width or height (whichever is reached first) that a fitted
  // model spans.
  static constexpr double Fill = 2.0 / 3.0;

  // The turn of the fitted view: the model turned 30 degrees to the left and tipped 30
  // degrees towards the eye, so the front, the right side and the top all show (a flat
  // terrain is not seen edge-on).
  static TMatrix4 DefaultTurn();

  // Fits the box: the centre of bounds is the point the view turns about, the eye looks
  // down -z with y up, and the box turned by DefaultTurn spans Fill of a window of aspect
  // (width / height), about its middle; forgets any zoom. Empty or non-finite bounds frame
  // a box of size 1 about the origin.
  void Fit(const morvel::Bounds& bounds, double aspect);
  // Fits the points measured through MeasuringView (see DrawnPoints.h) instead of the
  // box, keeping the centre and the depth planes: what is drawn, rather than its box,
  // spans Fill of the window. No points leave the box's fit.
  void FitDrawn(const std::vector<TVector3>& measured, double aspect);
  // The modelview matrix that measures the fitted view: DefaultTurn about the centre,
  // scaled so that everything included lies within the cube from -1 to 1.
  TMatrix4 MeasuringView() const;
  // The window's aspect changed: the fit is computed anew and the current distance scaled
  // with it, so zoom and framing carry over.
  void Resize(double aspect);
  // Back to the fitted distance.
  void Reset() { Eye = Fitted; }
  // Moves the eye nearer (positive steps) or farther (negative) by ZoomStep each; never
  // nearer than MinDistance.
  void Zoom(double steps);
  // Widens the room the model may take about the centre (for example a later frame of a
  // sequence), so that the depth planes never cut it. Empty or non-finite bounds do nothing.
  void Include(const morvel::Bounds& bounds);

  // From the eye to the plane through the centre.
  double Distance() const { return Eye; }
  double FittedDistance() const { return Fitted; }
  // A hundredth of the fitted box's diagonal.
  double ZoomStep() const { return Size / 100; }
  // Just outside the sphere about the centre that holds everything included.
  double MinDistance() const { return Reach * 1.05; }
  double NearPlane() const;
  double FarPlane() const;
  const TVector3& Centre() const { return Middle; }

  // The modelview matrix of the view: turn acts about the centre, which the eye sees from
  // Distance away, shifted across so that the fitted model sits in the middle.
  TMatrix4 ModelView(const TMatrix4& turn) const;

 private:
  using TProfile = std::vector<std::pair<double, double>>;  // (across, z) of turned points
  // Takes the points to fit, turned by DefaultTurn and relative to the centre.
  void SetFitPoints(const std::vector<TVector3>& turned);
  // Finds the fitted distance and shift for the aspect.
  void Solve(double aspect);
  double MeasuringScale() const { return Reach * 1.01; }

  TVector3 Middle;
  // The turned points' convex outlines seen from above (x, z) and from the side (y, z):
  // their widest projections always lie on these.
  TProfile OutlineX, OutlineY;
  double ShiftX = 0, ShiftY = 0;  // eye-space move that centres the fitted model
  double Size = 1;                // the fitted box's diagonal
  double Reach = 0.5;             // radius about Middle of everything included
  double Aspect = 1;
  double Fitted = 1;
  double Eye = 1;
};
