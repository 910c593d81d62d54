/*
 * Checks the vertex and normal arrays that BuildCube, BuildSphere and BuildCylinder fill from a
 * shape's sizes and counts. It checks where each face, ring or cap begins, the order of points
 * within it, and exact float values, down to how a step is accumulated. Degenerate counts (zero
 * divisions, longitude or latitude, zero diameters) are held to their present output. The
 * *VertexCount functions are checked to saturate rather than wrap on huge counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim8or/Components.h"
#include "anim8or/Tessellation.h"
#include "anim8or/VertexBudget.h"

namespace {
// Compares component by component; the default tolerance of 0 makes it an exact float match, so
// cases built from summed steps pass a tolerance.
void ExpectVector(const TVector3& v, float x, float y, float z, float tolerance = 0) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

// Divisions[0], [1] and [2] are the x, y and z counts, as the face sizes in the grid test show;
// BuildCube then fills Vertices and Normals from them and the scale.
TCube MakeCube(TVector3 scale, int x, int y, int z) {
  TCube cube;
  cube.Scale = scale;
  cube.Divisions[0] = x;
  cube.Divisions[1] = y;
  cube.Divisions[2] = z;
  BuildCube(cube);
  return cube;
}
}  // namespace

// Scale 2 puts the corners at plus or minus 1, and one division per axis gives a 2 by 2 grid per
// face, so 6 × 4 = 24 vertices; within face 1 (+z) x runs from +1 to -1 along a row and rows go
// down in y.
TEST(Tessellation, UnitCubeFaces) {
  const TCube cube = MakeCube({2, 2, 2}, 1, 1, 1);
  ASSERT_EQ(cube.Vertices.size(), 24u);
  const float face1[4][3] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}};
  for (int i = 0; i < 4; ++i) {
    ExpectVector(cube.Vertices[i], face1[i][0], face1[i][1], face1[i][2]);
    ExpectVector(cube.Normals[i], 0, 0, 1);
  }
  // Face 2 (+x) starts at index 4 and runs along z from -1 to +1.
  ExpectVector(cube.Vertices[4], 1, 1, -1);
  ExpectVector(cube.Vertices[5], 1, 1, 1);
  ExpectVector(cube.Normals[4], 1, 0, 0);
  // Face normals in storage order are +z, +x, -z, -x, +y, -y, and index face * 4 + 3 is each
  // face's last vertex.
  const float normals[6][3] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (int face = 0; face < 6; ++face) ExpectVector(cube.Normals[face * 4 + 3], normals[face][0], normals[face][1], normals[face][2]);
}

TEST(Tessellation, CubeGridLayoutAndRepeatedAddition) {
  // With counts (2, 3, 4) the ±z faces hold 3 × 4 = 12 each, ±x 5 × 4 = 20 each and ±y 3 × 5 = 15
  // each, so 2 × (12 + 20 + 15) = 94.
  const TCube cube = MakeCube({1, 1, 1}, 2, 3, 4);
  EXPECT_EQ(cube.Vertices.size(), 94u);
  // Face 2 (+x) starts after the 3 x 4 grid of face 1 and is 4 rows of 5 vertices.
  ExpectVector(cube.Vertices[12], 0.5f, 0.5f, -0.5f);
  // Index 16 ends the first row at z = 0.5 and index 17 starts the next row one third lower; the
  // tolerance absorbs the summed steps.
  ExpectVector(cube.Vertices[12 + 4], 0.5f, 0.5f, 0.5f, 1e-6f);
  ExpectVector(cube.Vertices[12 + 5], 0.5f, 0.5f - 1.0f / 3, -0.5f, 1e-6f);
  // Along face 1's rows x goes 0.5, then by repeated float additions of -1/3.
  const TCube thirds = MakeCube({1, 1, 1}, 3, 1, 1);
  const float step = 1.0f / 3;
  float x = 0.5f;
  // Exact equality holds only while the builder reaches each x by adding the float step to the
  // previous one; computing i × step instead could differ in the last bits.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(thirds.Vertices[i].x, x) << i;
    x = x + -step;
  }
}

TEST(Tessellation, CubeWithoutDivisionsKeepsOnlyCorners) {
  // Zero divisions leave one vertex per face, 6 in all, the -y face's being (-1, -1, -1).
  const TCube cube = MakeCube({2, 2, 2}, 0, 0, 0);
  ASSERT_EQ(cube.Vertices.size(), 6u);
  for (const auto& v : cube.Vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  ExpectVector(cube.Vertices[5], -1, -1, -1);
  // One zero count: that face has a single row and still stores no infinite value.
  const TCube flat = MakeCube({2, 2, 2}, 2, 0, 3);
  // Counts (2, 0, 3): the ±z faces hold 3 × 1, the ±x faces 4 × 1 and the ±y faces 3 × 4, so 6 + 8
  // + 24 = 38.
  EXPECT_EQ(flat.Vertices.size(), 2u * 3 + 2u * 3 * 4 + 2u * 4);
  for (const auto& v : flat.Vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

// Radius 1, 4 points per ring and Latitude + 1 = 3 rings from the bottom pole up give 12 vertices;
// each pole repeats its point once per longitude step, and the equator turns from +x towards +z
// with normals equal to its positions.
TEST(Tessellation, SphereRings) {
  TSphere sphere;
  sphere.Diameter = 2;
  sphere.Longitude = 4;
  sphere.Latitude = 2;
  BuildSphere(sphere);
  ASSERT_EQ(sphere.Vertices.size(), 12u);
  const float ring1[4][3] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
  for (int i = 0; i < 4; ++i) {
    ExpectVector(sphere.Vertices[i], 0, -1, 0, 1e-6f);
    ExpectVector(sphere.Vertices[4 + i], ring1[i][0], ring1[i][1], ring1[i][2], 1e-6f);
    ExpectVector(sphere.Vertices[8 + i], 0, 1, 0, 1e-6f);
    ExpectVector(sphere.Normals[4 + i], ring1[i][0], ring1[i][1], ring1[i][2], 1e-6f);
  }
}

TEST(Tessellation, DegenerateSpheres) {
  TSphere noLongitude;
  noLongitude.Diameter = 2;
  noLongitude.Latitude = 3;
  BuildSphere(noLongitude);
  // No longitude steps give no points at all.
  EXPECT_TRUE(noLongitude.Vertices.empty());
  TSphere noLatitude;
  noLatitude.Diameter = 2;
  noLatitude.Longitude = 5;
  BuildSphere(noLatitude);
  // Latitude 0 leaves a single ring of Longitude points whose x, y and normal z are NaN; the test
  // holds that output as it stands.
  ASSERT_EQ(noLatitude.Vertices.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(std::isnan(noLatitude.Vertices[i].x) && std::isnan(noLatitude.Vertices[i].y));
    EXPECT_TRUE(std::isnan(noLatitude.Normals[i].z));
  }
  TSphere point;
  point.Longitude = 3;
  point.Latitude = 2;
  BuildSphere(point);
  // With Diameter left at its default, every normal comes out as the zero vector.
  for (const auto& n : point.Normals) ExpectVector(n, 0, 0, 0);
}

TEST(Tessellation, GeodesicSpheres) {
  // 4n^2 + 2 points on the sphere, from the bottom pole up; subdivision 0 keeps the six
  // corners of the octahedron.
  const struct {
    int32_t N;
    size_t Points;
  } cases[] = {{0, 6}, {1, 6}, {2, 18}, {6, 146}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.N);
    TSphere sphere;
    sphere.Diameter = 4;
    sphere.Longitude = 7;  // ignored beside geodesic
    sphere.Geodesic = c.N;
    BuildSphere(sphere);
    ASSERT_EQ(sphere.Vertices.size(), c.Points);
    ASSERT_EQ(sphere.Normals.size(), c.Points);
    for (size_t i = 0; i < c.Points; ++i) {
      const TVector3& v = sphere.Vertices[i];
      // Diameter 4 puts every point at distance 2, and each normal is the point divided by that
      // radius.
      EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 2, 1e-5f);
      ExpectVector(sphere.Normals[i], v.x / 2, v.y / 2, v.z / 2, 1e-6f);
    }
    ExpectVector(sphere.Vertices.front(), 0, -2, 0);
    ExpectVector(sphere.Vertices.back(), 0, 2, 0);
  }
  // Subdivision 2: the first ring above the pole holds the lattice points (1 -1 0),
  // (0 -1 1), (-1 -1 0), (0 -1 -1), turning from +x towards +z.
  TSphere two;
  two.Diameter = 2;
  two.Geodesic = 2;
  BuildSphere(two);
  // The lattice points have length √2, so on the unit sphere their nonzero components become plus
  // or minus √0.5.
  const float h = std::sqrt(0.5f);
  ExpectVector(two.Vertices[1], h, -h, 0, 1e-6f);
  ExpectVector(two.Vertices[2], 0, -h, h, 1e-6f);
  ExpectVector(two.Vertices[3], -h, -h, 0, 1e-6f);
  ExpectVector(two.Vertices[4], 0, -h, -h, 1e-6f);
  // Subdivision n gives 2n + 1 rings: for n = 2 they hold 1, 4, 8, 4 and 1 points, 18 in all, and
  // ring 2 holds 4 × 2 = 8.
  EXPECT_EQ(GeodesicRings(2), 5);
  EXPECT_EQ(GeodesicRingSize(2, 2), 8);
}

TEST(Tessellation, CylinderRingsAndCaps) {
  // A frustum: radius 1 at the start, 3.5 at Length 3, both caps.
  TCylinder cylinder;
  cylinder.Length = 3;
  cylinder.Diameter = 2;
  cylinder.TopDiameter = 7;
  cylinder.Longitude = 4;
  cylinder.Latitude = 1;
  cylinder.CapStart = cylinder.CapEnd = true;
  BuildCylinder(cylinder);
  // Latitude 1 gives two side rings of 4, then a ring for the end cap at Length and one for the
  // start cap at 0, making 16 in that order; the cap rings repeat the side positions with normals
  // +y and -y.
  ASSERT_EQ(cylinder.Vertices.size(), 16u);
  const float ring[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  // The side leans in by 2.5 over a height of 3: its normals lean down by as much.
  const float slant = std::sqrt(3.0f * 3.0f + 2.5f * 2.5f), radial = 3 / slant, along = -2.5f / slant;
  for (int i = 0; i < 4; ++i) {
    ExpectVector(cylinder.Vertices[i], ring[i][0], 0, ring[i][1], 1e-6f);
    ExpectVector(cylinder.Vertices[4 + i], 3.5f * ring[i][0], 3, 3.5f * ring[i][1], 1e-6f);
    ExpectVector(cylinder.Normals[i], radial * ring[i][0], along, radial * ring[i][1], 1e-6f);
    ExpectVector(cylinder.Normals[4 + i], radial * ring[i][0], along, radial * ring[i][1], 1e-6f);
    ExpectVector(cylinder.Vertices[8 + i], 3.5f * ring[i][0], 3, 3.5f * ring[i][1], 1e-6f);
    ExpectVector(cylinder.Normals[8 + i], 0, 1, 0);
    ExpectVector(cylinder.Vertices[12 + i], ring[i][0], 0, ring[i][1], 1e-6f);
    ExpectVector(cylinder.Normals[12 + i], 0, -1, 0);
  }
}

TEST(Tessellation, CapsOnlyWhereAskedAndNotOnPoints) {
  struct TCase {
    bool CapStart, CapEnd;
    float Diameter, TopDiameter;
    size_t Vertices;  // 2 side rings of 5, and a ring per cap
  };
  // With Longitude 5 the two side rings make 10, each requested cap adds 5, and a cap at an end
  // whose diameter is 0 adds nothing.
  const TCase cases[] = {
      {false, false, 2, 2, 10}, {true, false, 2, 2, 15}, {false, true, 2, 2, 15}, {true, true, 2, 2, 20},
      {true, true, 0, 2, 15},   {true, true, 2, 0, 15},  {true, true, 0, 0, 10},
  };
  for (const TCase& c : cases) {
    TCylinder cylinder;
    cylinder.Length = 1;
    cylinder.Diameter = c.Diameter;
    cylinder.TopDiameter = c.TopDiameter;
    cylinder.Longitude = 5;
    cylinder.Latitude = 1;
    cylinder.CapStart = c.CapStart;
    cylinder.CapEnd = c.CapEnd;
    BuildCylinder(cylinder);
    EXPECT_EQ(cylinder.Vertices.size(), c.Vertices)
        << c.CapStart << c.CapEnd << " " << c.Diameter << " " << c.TopDiameter;
  }
}

TEST(Tessellation, ConeSideNormalsFollowTheSlope) {
  // A cone of radius 1 and height 1 pointing up, and the same pointing down: the side
  // normals lean 45 degrees towards the point's side.
  for (const bool up : {true, false}) {
    TCylinder cone;
    cone.Length = 1;
    cone.Diameter = up ? 2 : 0;
    cone.TopDiameter = up ? 0 : 2;
    cone.Longitude = 4;
    cone.Latitude = 2;
    BuildCylinder(cone);
    // Latitude 2 gives three rings of 4, so 12 points, the apex ring included.
    ASSERT_EQ(cone.Vertices.size(), 12u);
    const float h = std::sqrt(0.5f);
    for (int i = 0; i < 12; ++i) {
      SCOPED_TRACE(i);
      // Radius 1 over height 1 tilts the side 45 degrees: y is plus or minus √0.5 and the
      // horizontal part also has squared length 0.5, so each normal has unit length, even at the
      // apex.
      EXPECT_NEAR(cone.Normals[i].y, up ? h : -h, 1e-6f);
      EXPECT_NEAR(cone.Normals[i].x * cone.Normals[i].x + cone.Normals[i].z * cone.Normals[i].z, 0.5f, 1e-6f);
    }
    // The apex is the top ring (index 8) when pointing up and the bottom ring (index 0) when
    // pointing down; index 4, the middle ring's first point, lies at radius 0.5 on +x either way.
    ExpectVector(cone.Vertices[up ? 8 : 0], 0, up ? 1 : 0, 0, 1e-6f);
    ExpectVector(cone.Vertices[4], 0.5f, 0.5f, 0, 1e-6f);
  }
}

TEST(Tessellation, CylinderWithoutLatitude) {
  TCylinder cylinder;
  cylinder.Length = 3;
  cylinder.Diameter = cylinder.TopDiameter = 2;
  cylinder.Longitude = 4;
  cylinder.CapStart = cylinder.CapEnd = true;
  BuildCylinder(cylinder);
  // Latitude 0 leaves one side ring of 4 plus the two cap rings, 12 in all; the side ring's y is
  // NaN while the caps keep their heights, the end cap (3) before the start cap (0).
  ASSERT_EQ(cylinder.Vertices.size(), 12u);
  EXPECT_TRUE(std::isnan(cylinder.Vertices[0].y));
  EXPECT_EQ(cylinder.Vertices[4].y, 3.0f);
  EXPECT_EQ(cylinder.Vertices[8].y, 0.0f);
}

// The count functions take the raw int32 fields; for counts near INT32_MAX their products saturate
// and stay above kMaxSceneVertices instead of wrapping.
TEST(Tessellation, CountsAreSaturatedNotWrapped) {
  TCube cube;
  cube.Divisions[0] = cube.Divisions[1] = cube.Divisions[2] = 2147483647;
  EXPECT_GT(CubeVertexCount(cube), kMaxSceneVertices);
  TSphere sphere;
  sphere.Longitude = sphere.Latitude = 2147483647;
  EXPECT_GT(SphereVertexCount(sphere), kMaxSceneVertices);
  TCylinder cylinder;
  cylinder.Longitude = 2;
  cylinder.Latitude = 2147483647;
  EXPECT_GT(CylinderVertexCount(cylinder), kMaxSceneVertices);
  TSphere geodesic;
  geodesic.Geodesic = 2147483647;
  EXPECT_GT(SphereVertexCount(geodesic), kMaxSceneVertices);
  geodesic.Geodesic = 1024;  // 4,194,306 points: just over
  EXPECT_GT(SphereVertexCount(geodesic), kMaxSceneVertices);
  geodesic.Geodesic = 1023;
  // Just below that limit the count is exact: 4 × 1023² + 2 = 4,186,118.
  EXPECT_EQ(SphereVertexCount(geodesic), 4 * 1023 * 1023 + 2);
}
