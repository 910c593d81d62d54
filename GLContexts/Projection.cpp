/*
 * Multiplies the current matrix by a perspective projection, and leaves it unchanged when the
 * aspect, the depth range or the sine of half the field of view is zero or NaN.
 */
#include "GLContexts/Projection.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace {
// A NaN counts as zero too: neither can give a usable projection.
bool IsZeroOrNaN(double v) { return !(v < 0 || v > 0); }
}  // namespace

void Perspective(double fov, double aspect, double nearPlane, double farPlane) {
  if (IsZeroOrNaN(aspect)) return;
  const double depth = farPlane - nearPlane;
  if (IsZeroOrNaN(depth)) return;
  const double half = fov * std::numbers::pi / 360.0;
  const double s = std::sin(half);
  if (IsZeroOrNaN(s)) return;
  // f is the cotangent of half the vertical angle: 1 for a 90-degree field.
  const double f = std::cos(half) / s;

  double m[16] = {};
  m[0] = f / aspect;
  m[5] = f;
  m[10] = -(farPlane + nearPlane) / depth;
  m[11] = -1.0;
  m[14] = -2.0 * nearPlane * farPlane / depth;
  glMultMatrixd(m);
}
