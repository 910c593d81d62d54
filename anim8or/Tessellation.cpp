#include "anim8or/Tessellation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

namespace {
// The lattice size of a geodesic sphere: subdivision 0 has the corners of subdivision 1.
int32_t GeodesicLattice(int32_t n) { return n < 1 ? 1 : n; }
}  // namespace

int32_t GeodesicRings(int32_t n) { return 2 * GeodesicLattice(n) + 1; }

int32_t GeodesicRingSize(int32_t n, int32_t k) {
  const int32_t N = GeodesicLattice(n);
  const int32_t m = N - std::abs(k - N);
  return m == 0 ? 1 : 4 * m;
}

int64_t SphereVertexCount(const TSphere& sphere) {
  if (sphere.Geodesic >= 0) {
    const int64_t N = GeodesicLattice(sphere.Geodesic);
    return N > (int64_t(1) << 20) ? kTooMany : Saturate(4 * N * N + 2);
  }
  return Saturate((int64_t(sphere.Latitude) + 1) * sphere.Longitude);
}

bool HasStartCap(const TCylinder& cylinder) { return cylinder.CapStart && cylinder.Diameter != 0; }

bool HasEndCap(const TCylinder& cylinder) { return cylinder.CapEnd && cylinder.TopDiameter != 0; }

int64_t CylinderVertexCount(const TCylinder& cylinder) {
  const int64_t rings = int64_t(cylinder.Latitude) + 1 + HasStartCap(cylinder) + HasEndCap(cylinder);
  return Saturate(rings * cylinder.Longitude);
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

namespace {
// Ring after ring from the bottom pole up; in each ring the lattice points (a, k-N, c) with
// |a| + |c| = m, a quarter of the ring from each of +x, +z, -x and -z on, turning from +x
// towards +z as the longitude-latitude sphere does.
void BuildGeodesicSphere(TSphere& sphere) {
  const int32_t N = GeodesicLattice(sphere.Geodesic);
  const double half = double(sphere.Diameter) / 2.0;
  size_t index = 0;
  for (int32_t k = 0; k <= 2 * N; ++k) {
    const int32_t b = k - N, m = N - std::abs(b);
    const int32_t quarters = m == 0 ? 1 : 4;
    for (int32_t q = 0; q < quarters; ++q)
      for (int32_t step = 0; step < std::max(m, 1); ++step) {
        const int32_t along = m - step;
        const int32_t a[4] = {along, -step, -along, step};
        const int32_t c[4] = {step, along, -step, -along};
        const double x = a[q], y = b, z = c[q];
        const double length = std::sqrt(x * x + y * y + z * z);
        TVector3& v = sphere.Vertices[index];
        v.x = static_cast<float>(x / length * half);
        v.y = static_cast<float>(y / length * half);
        v.z = static_cast<float>(z / length * half);
        sphere.Normals[index] = {static_cast<float>(x / length), static_cast<float>(y / length),
                                 static_cast<float>(z / length)};
        ++index;
      }
  }
}
}  // namespace

void BuildSphere(TSphere& sphere) {
  const int lon = sphere.Longitude, lat = sphere.Latitude;
  const size_t n = static_cast<size_t>(SphereVertexCount(sphere));
  sphere.Vertices.assign(n, TVector3{});
  sphere.Normals.assign(n, TVector3{});
  if (sphere.Geodesic >= 0) return BuildGeodesicSphere(sphere);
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

// The side runs from radius Diameter/2 at height 0 to TopDiameter/2 at Length; its normals
// lean along the axis by the slope, so a cone is lit as a cone. The cap rings repeat the
// end rings with the normals of the caps.
void BuildCylinder(TCylinder& cylinder) {
  const int lon = cylinder.Longitude, lat = cylinder.Latitude;
  const size_t n = static_cast<size_t>(CylinderVertexCount(cylinder));
  cylinder.Vertices.assign(n, TVector3{});
  cylinder.Normals.assign(n, TVector3{});
  if (lon == 0) return;  // no vertices: and no ring loop over a latitude that may be huge
  const double length = cylinder.Length;
  const double r0 = double(cylinder.Diameter) / 2.0, r1 = double(cylinder.TopDiameter) / 2.0;
  // The side's normal in the plane of the axis, pointing away from it: (radial, along y).
  const double slant = std::hypot(length, r0 - r1);
  double radial = 1, along = 0;
  if (slant > 0) {
    radial = std::abs(length) / slant;
    along = (length < 0 ? r1 - r0 : r0 - r1) / slant;
  }
  const size_t ulon = static_cast<size_t>(lon);
  // One ring at the given radius and height: a side ring (cap none) takes the slanted
  // normal, a cap ring the cap's.
  auto ring = [&](size_t first, double radius, float y, const TVector3* cap) {
    for (size_t i = 0; i < ulon; ++i) {
      const double theta = (2.0 * double(i) * std::numbers::pi) / lon;
      const double c = std::cos(theta), s = std::sin(theta);
      cylinder.Vertices[first + i] = {static_cast<float>(radius * c), y, static_cast<float>(radius * s)};
      cylinder.Normals[first + i] =
          cap ? *cap : TVector3{static_cast<float>(radial * c), static_cast<float>(along), static_cast<float>(radial * s)};
    }
  };
  for (int j = 0; j <= lat; ++j) {
    // Lat = 0 gives 0/0: ring 0 then stands at a NaN height.
    const float y = static_cast<float>((j * length) / lat);
    const double radius = j == 0 ? r0 : j == lat ? r1 : r0 + (r1 - r0) * j / lat;
    ring(static_cast<size_t>(j) * ulon, radius, y, nullptr);
  }
  size_t next = (static_cast<size_t>(lat) + 1) * ulon;
  const TVector3 up{0, 1, 0}, down{0, -1, 0};
  if (HasEndCap(cylinder)) {
    ring(next, r1, cylinder.Length, &up);
    next += ulon;
  }
  if (HasStartCap(cylinder)) ring(next, r0, 0, &down);
}
