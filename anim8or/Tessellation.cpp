#include "anim8or/Tessellation.h"

#include <cmath>
#include <numbers>

#include "GLTypes/VectorMath.h"
#include "anim8or/Components.h"
#include "anim8or/VertexBudget.h"

namespace {
constexpr int64_t kTooMany = kMaxSceneVertices + 1;

int64_t Saturate(int64_t n) { return n > kMaxSceneVertices ? kTooMany : n; }

// (a + 1)(b + 1) for counts read as non-negative 32-bit integers: at most 2^62.
int64_t Grid(int32_t a, int32_t b) { return Saturate((int64_t(a) + 1) * (int64_t(b) + 1)); }

float Half(float v) { return static_cast<float>(double(v) / 2.0); }
}  // namespace

int64_t CubeVertexCount(const TCube& cube) {
  const int32_t X = cube.Divisions[0], Y = cube.Divisions[1], Z = cube.Divisions[2];
  return Saturate(2 * Grid(X, Y) + 2 * Grid(X, Z) + 2 * Grid(Y, Z));
}

int64_t SphereVertexCount(const TSphere& sphere) {
  return Saturate((int64_t(sphere.Latitude) + 1) * sphere.Longitude);
}

int64_t CylinderVertexCount(const TCylinder& cylinder) {
  return Saturate((int64_t(cylinder.Latitude) + 3) * cylinder.Longitude);
}

void BuildCube(TCube& cube) {
  const int X = cube.Divisions[0], Y = cube.Divisions[1], Z = cube.Divisions[2];
  const int n = static_cast<int>(CubeVertexCount(cube));
  cube.Vertices.assign(static_cast<size_t>(n), TVector3{});
  cube.Normals.assign(static_cast<size_t>(n), TVector3{});
  const float sx = cube.Scale.x, sy = cube.Scale.y, sz = cube.Scale.z;
  // A division count of 0 gives an infinite or NaN step that is never added.
  const float dx = static_cast<float>(double(sx) / X);
  const float dy = static_cast<float>(double(sy) / Y);
  const float dz = static_cast<float>(double(sz) / Z);
  const float hx = Half(sx), hy = Half(sy), hz = Half(sz);
  struct TFaceSpec {
    int NA, NB;
    TVector3 Corner, StepA, StepB, Normal;
  };
  const TFaceSpec faces[6] = {
      {X, Y, {hx, hy, hz}, {-dx, 0, 0}, {0, -dy, 0}, {0, 0, 1}},
      {Z, Y, {hx, hy, -hz}, {0, 0, dz}, {0, -dy, 0}, {1, 0, 0}},
      {X, Y, {-hx, hy, -hz}, {dx, 0, 0}, {0, -dy, 0}, {0, 0, -1}},
      {Z, Y, {-hx, hy, hz}, {0, 0, -dz}, {0, -dy, 0}, {-1, 0, 0}},
      {X, Z, {-hx, hy, hz}, {dx, 0, 0}, {0, 0, -dz}, {0, 1, 0}},
      {X, Z, {-hx, -hy, -hz}, {dx, 0, 0}, {0, 0, dz}, {0, -1, 0}},
  };
  int index = 0;
  for (const TFaceSpec& face : faces) {
    cube.Vertices[static_cast<size_t>(index)] = face.Corner;
    cube.Normals[static_cast<size_t>(index)] = face.Normal;
    EmitCubeFace(cube, index, face.NA, face.NB, face.StepA, face.StepB);
  }
}

void EmitCubeFace(TCube& cube, int& index, int NA, int NB, const TVector3& StepA, const TVector3& StepB) {
  const TVector3 start = cube.Vertices[static_cast<size_t>(index)];
  const TVector3 normal = cube.Normals[static_cast<size_t>(index)];
  TVector3 row = start;
  for (int j = 0; j <= NB; ++j) {
    TVector3 p = row;
    for (int i = 0; i <= NA; ++i) {
      cube.Vertices[static_cast<size_t>(index)] = p;
      cube.Normals[static_cast<size_t>(index)] = normal;
      ++index;
      // The step after the last vertex of a row is never stored: a zero division count
      // makes it infinite or NaN.
      if (i < NA) AddToVector(p, StepA);
    }
    if (j < NB) AddToVector(row, StepB);
  }
}

void BuildSphere(TSphere& sphere) {
  const int lon = sphere.Longitude, lat = sphere.Latitude;
  const size_t n = static_cast<size_t>(SphereVertexCount(sphere));
  sphere.Vertices.assign(n, TVector3{});
  sphere.Normals.assign(n, TVector3{});
  const double half = double(sphere.Diameter) / 2.0;
  for (int i = 0; i < lon; ++i) {
    const double theta = (2.0 * i * std::numbers::pi) / lon;
    for (int j = 0; j <= lat; ++j) {
      const double phi = (j * std::numbers::pi) / lat;
      const float r = static_cast<float>(half * std::sin(phi));
      const size_t k = static_cast<size_t>(j) * static_cast<size_t>(lon) + static_cast<size_t>(i);
      TVector3& v = sphere.Vertices[k];
      v.x = static_cast<float>(std::cos(theta) * r);
      v.y = static_cast<float>(-half * std::cos(phi));
      v.z = static_cast<float>(std::sin(theta) * r);
      NormalizeVector(v, sphere.Normals[k]);
    }
  }
}

void BuildCylinder(TCylinder& cylinder) {
  const int lon = cylinder.Longitude, lat = cylinder.Latitude;
  const size_t n = static_cast<size_t>(CylinderVertexCount(cylinder));
  cylinder.Vertices.assign(n, TVector3{});
  cylinder.Normals.assign(n, TVector3{});
  if (lon == 0) return;  // no vertices: and no ring loop over a latitude that may be huge
  const double half = double(cylinder.Diameter) / 2.0;
  const size_t ulon = static_cast<size_t>(lon);
  for (int i = 0; i < lon; ++i) {
    const double theta = (2.0 * i * std::numbers::pi) / lon;
    for (int j = 0; j <= lat; ++j) {
      const size_t k = static_cast<size_t>(j) * ulon + static_cast<size_t>(i);
      cylinder.Vertices[k].x = static_cast<float>(half * std::cos(theta));
      cylinder.Vertices[k].z = static_cast<float>(half * std::sin(theta));
      cylinder.Normals[k].x = static_cast<float>(std::cos(theta));
      cylinder.Normals[k].z = static_cast<float>(std::sin(theta));
    }
  }
  for (int j = 0; j <= lat; ++j) {
    // Lat = 0 gives 0/0: ring 0 then stands at a NaN height.
    const float y = static_cast<float>((j * double(cylinder.Length)) / lat);
    for (size_t i = 0; i < ulon; ++i) cylinder.Vertices[static_cast<size_t>(j) * ulon + i].y = y;
  }
  const size_t top = (static_cast<size_t>(lat) + 1) * ulon, bottom = top + ulon;
  for (size_t i = 0; i < ulon; ++i) {
    cylinder.Vertices[top + i] = cylinder.Vertices[i];
    cylinder.Vertices[top + i].y = cylinder.Length;
    cylinder.Normals[top + i] = {0, 1, 0};
    cylinder.Vertices[bottom + i] = cylinder.Vertices[i];
    cylinder.Normals[bottom + i] = {0, -1, 0};
  }
}
