// Perspective: multiplies a symmetric perspective projection onto the current OpenGL
// matrix.
#pragma once

// fov is the full vertical angle in degrees, aspect is width over height. A zero or NaN
// aspect, far - near or sine of the half angle leaves the matrix as it is.
void Perspective(double fov, double aspect, double nearPlane, double farPlane);
