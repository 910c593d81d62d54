// Value types shared by the scene, the geometry and the drawing.
#pragma once

struct TVector3 {
  float x = 0, y = 0, z = 0;
};

// A texture coordinate.
struct TVector2 {
  float u = 0, v = 0;
};

// Components in the order the file gives them; a turn of 2*acos(w) about (x, y, z).
struct TQuaternion {
  float x = 0, y = 0, z = 0, w = 0;
};

// The value of a "base" or "pivot" chunk: translate by Origin, then rotate by Orientation.
struct TPlacement {
  TVector3 Origin;
  TQuaternion Orientation;
};

// Column-major 4x4, element of row r and column c at m[4c + r], as OpenGL stores it.
struct TMatrix4 {
  float m[16] = {};
};
