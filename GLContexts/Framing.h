// TFraming: the viewer's camera. It centres what is shown, places the eye so its bounds
// fill about two thirds of the window, keeps near and far planes around it at any size,
// and zooms in steps that follow its size without ever entering it. No OpenGL here: the
// viewer and `morvel render` both take their matrices from it.
#pragma once
#include "GLTypes/VectorTypes.h"
#include "morvel/Types.h"

class TFraming {
 public:
  // The full vertical angle of view, in degrees.
  static constexpr double FieldOfView = 64;
  // The share of the window's width or height (whichever is reached first) that a fitted
  // box fills.
  static constexpr double Fill = 2.0 / 3.0;

  // The turn of the fitted view: the model turned 30 degrees to the left and tipped 20
  // degrees towards the eye, so the front, the right side and the top all show (a flat
  // terrain is not seen edge-on).
  static TMatrix4 DefaultTurn();

  // Centres bounds and puts the eye on the +z side of them, looking down -z with y up,
  // far enough for the box turned by DefaultTurn to fill Fill of a window of aspect
  // (width / height); forgets any zoom. Empty or non-finite bounds frame a box of size 1
  // about the origin.
  void Fit(const morvel::Bounds& bounds, double aspect);
  // The window's aspect changed: the fitted distance is computed anew and the current
  // distance scaled with it, so zoom and framing carry over.
  void Resize(double aspect);
  // Back to the fitted distance.
  void Reset() { Eye = Fitted; }
  // Moves the eye nearer (positive steps) or farther (negative) by ZoomStep each; never
  // nearer than MinDistance.
  void Zoom(double steps);
  // Widens the room the model may take about the centre (for example a later frame of a
  // sequence), so that the depth planes never cut it. Empty or non-finite bounds do nothing.
  void Include(const morvel::Bounds& bounds);

  // From the eye to the centre.
  double Distance() const { return Eye; }
  double FittedDistance() const { return Fitted; }
  // A hundredth of the fitted box's diagonal.
  double ZoomStep() const { return Size / 100; }
  // Just outside the sphere about the centre that holds everything included.
  double MinDistance() const { return Reach * 1.05; }
  double NearPlane() const;
  double FarPlane() const;
  const TVector3& Centre() const { return Middle; }

  // The modelview matrix of the view: turn acts about the centre, then the eye looks at
  // the centre from Distance away.
  TMatrix4 ModelView(const TMatrix4& turn) const;

 private:
  double FitDistance(double aspect) const;

  TVector3 Middle;
  double HalfX = 0.5, HalfY = 0.5, HalfZ = 0.5;  // half extents of the fitted box
  double Size = 1;     // its diagonal
  double Reach = 0.5;  // radius about Middle of everything included
  double Aspect = 1;
  double Fitted = 1;
  double Eye = 1;
};
