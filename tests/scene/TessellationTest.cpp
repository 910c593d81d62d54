#include <gtest/gtest.h>

#include <cmath>

#include "anim8or/Components.h"
#include "anim8or/Tessellation.h"
#include "anim8or/VertexBudget.h"

namespace {
void ExpectVector(const TVector3& v, float x, float y, float z, float tolerance = 0) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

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

TEST(Tessellation, UnitCubeFaces) {
  const TCube cube = MakeCube({2, 2, 2}, 1, 1, 1);
  ASSERT_EQ(cube.Vertices.size(), 24u);
  const float face1[4][3] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}};
  for (int i = 0; i < 4; ++i) {
    ExpectVector(cube.Vertices[i], face1[i][0], face1[i][1], face1[i][2]);
    ExpectVector(cube.Normals[i], 0, 0, 1);
  }
  ExpectVector(cube.Vertices[4], 1, 1, -1);
  ExpectVector(cube.Vertices[5], 1, 1, 1);
  ExpectVector(cube.Normals[4], 1, 0, 0);
  const float normals[6][3] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (int face = 0; face < 6; ++face) ExpectVector(cube.Normals[face * 4 + 3], normals[face][0], normals[face][1], normals[face][2]);
}

TEST(Tessellation, CubeGridLayoutAndRepeatedAddition) {
  const TCube cube = MakeCube({1, 1, 1}, 2, 3, 4);
  EXPECT_EQ(cube.Vertices.size(), 94u);
  // Face 2 (+x) starts after the 3 x 4 grid of face 1 and is 4 rows of 5 vertices.
  ExpectVector(cube.Vertices[12], 0.5f, 0.5f, -0.5f);
  ExpectVector(cube.Vertices[12 + 4], 0.5f, 0.5f, 0.5f, 1e-6f);
  ExpectVector(cube.Vertices[12 + 5], 0.5f, 0.5f - 1.0f / 3, -0.5f, 1e-6f);
  // Along face 1's rows x goes 0.5, then by repeated float additions of -1/3.
  const TCube thirds = MakeCube({1, 1, 1}, 3, 1, 1);
  const float step = 1.0f / 3;
  float x = 0.5f;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(thirds.Vertices[i].x, x) << i;
    x = x + -step;
  }
}

TEST(Tessellation, CubeWithoutDivisionsKeepsOnlyCorners) {
  const TCube cube = MakeCube({2, 2, 2}, 0, 0, 0);
  ASSERT_EQ(cube.Vertices.size(), 6u);
  for (const auto& v : cube.Vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  ExpectVector(cube.Vertices[5], -1, -1, -1);
  // One zero count: that face has a single row and still stores no infinite value.
  const TCube flat = MakeCube({2, 2, 2}, 2, 0, 3);
  EXPECT_EQ(flat.Vertices.size(), 2u * 3 + 2u * 3 * 4 + 2u * 4);
  for (const auto& v : flat.Vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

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
  EXPECT_TRUE(noLongitude.Vertices.empty());
  TSphere noLatitude;
  noLatitude.Diameter = 2;
  noLatitude.Longitude = 5;
  BuildSphere(noLatitude);
  ASSERT_EQ(noLatitude.Vertices.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(std::isnan(noLatitude.Vertices[i].x) && std::isnan(noLatitude.Vertices[i].y));
    EXPECT_TRUE(std::isnan(noLatitude.Normals[i].z));
  }
  TSphere point;
  point.Longitude = 3;
  point.Latitude = 2;
  BuildSphere(point);
  for (const auto& n : point.Normals) ExpectVector(n, 0, 0, 0);
}

TEST(Tessellation, CylinderRingsAndCaps) {
  TCylinder cylinder;
  cylinder.Length = 3;
  cylinder.Diameter = 2;
  cylinder.TopDiameter = 7;
  cylinder.Longitude = 4;
  cylinder.Latitude = 1;
  BuildCylinder(cylinder);
  ASSERT_EQ(cylinder.Vertices.size(), 16u);
  const float ring[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int i = 0; i < 4; ++i) {
    ExpectVector(cylinder.Vertices[i], ring[i][0], 0, ring[i][1], 1e-6f);
    ExpectVector(cylinder.Vertices[4 + i], ring[i][0], 3, ring[i][1], 1e-6f);
    ExpectVector(cylinder.Normals[i], ring[i][0], 0, ring[i][1], 1e-6f);
    ExpectVector(cylinder.Vertices[8 + i], ring[i][0], 3, ring[i][1], 1e-6f);
    ExpectVector(cylinder.Normals[8 + i], 0, 1, 0);
    ExpectVector(cylinder.Vertices[12 + i], ring[i][0], 0, ring[i][1], 1e-6f);
    ExpectVector(cylinder.Normals[12 + i], 0, -1, 0);
  }
}

TEST(Tessellation, CylinderWithoutLatitude) {
  TCylinder cylinder;
  cylinder.Length = 3;
  cylinder.Diameter = 2;
  cylinder.Longitude = 4;
  BuildCylinder(cylinder);
  ASSERT_EQ(cylinder.Vertices.size(), 12u);
  EXPECT_TRUE(std::isnan(cylinder.Vertices[0].y));
  EXPECT_EQ(cylinder.Vertices[4].y, 3.0f);
  EXPECT_TRUE(std::isnan(cylinder.Vertices[8].y));
}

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
}
