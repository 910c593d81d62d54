/*
 * Checks that Perspective multiplies in the expected matrix, and that it leaves the current matrix
 * untouched when its arguments are unusable. Each case sets up a known matrix in GL_MODELVIEW
 * mode, calls Perspective, and reads the matrix back with ReadMatrix.
 */
#include "GLContexts/Projection.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/HeadlessGL.h"
#include "tests/viewer/ViewerHarness.h"

namespace {
// Loads identity first, so the matrix read back is exactly what Perspective multiplied in.
TMatrix4 PerspectiveOnIdentity(double fov, double aspect, double nearPlane, double farPlane) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  Perspective(fov, aspect, nearPlane, farPlane);
  return ReadMatrix(GL_MODELVIEW_MATRIX);
}
}  // namespace

TEST(Perspective, ViewerCameraMatrix) {
  THeadlessGL gl(8, 8);
  REQUIRE_GL(gl);
  struct Case {
    double aspect;
    float element0;
  };
  // With a 64 degree field of view, element 5 is 1/tan(32°) ≈ 1.6003345, and element 0 is that
  // divided by the aspect: 1.6003345 at aspect 1 and 1.2002509 at 4/3.
  for (const Case c : {Case{1.0, 1.6003345f}, Case{4.0 / 3.0, 1.2002509f}}) {
    SCOPED_TRACE(c.aspect);
    TMatrix4 expected;
    expected.m[0] = c.element0;
    expected.m[5] = 1.6003345f;
    // For near 0.1 and far 1000, element 10 is -(1000 + 0.1)/999.9 ≈ -1.0002 and element 14 is
    // -2·1000·0.1/999.9 ≈ -0.20002.
    expected.m[10] = -1.00020002f;
    expected.m[11] = -1.0f;
    expected.m[14] = -0.20002000f;
    ExpectMatrixNear(PerspectiveOnIdentity(64, c.aspect, 0.1, 1000), expected, 1e-6f);
  }
}

TEST(Perspective, DegenerateInputLeavesTheMatrix) {
  THeadlessGL gl(8, 8);
  REQUIRE_GL(gl);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double fov, aspect, nearPlane, farPlane;
  };
  const Case cases[] = {
      {"aspect 0", 64, 0, 0.1, 1000},      {"equal planes", 64, 1, 5, 5},
      {"no field of view", 0, 1, 0.1, 1000}, {"NaN aspect", 64, nan, 0.1, 1000},
      {"NaN plane", 64, 1, nan, 1000},      {"NaN field of view", nan, 1, 0.1, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A translated start differs from identity, so a call that loaded or multiplied in any matrix
    // would show in the comparison.
    glTranslatef(1, 2, 3);
    const TMatrix4 before = ReadMatrix(GL_MODELVIEW_MATRIX);
    Perspective(c.fov, c.aspect, c.nearPlane, c.farPlane);
    // A tolerance of 0 demands that every element comes back exactly equal.
    ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), before, 0);
  }
}
