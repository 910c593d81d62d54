#include <gtest/gtest.h>

#include <cmath>

#include "anim8or/Components.h"
#include "anim8or/MeshNormals.h"

namespace {
std::unique_ptr<TMesh> MeshOf(std::vector<TVector3> points, std::vector<std::vector<int32_t>> faces) {
  auto mesh = std::make_unique<TMesh>();
  mesh->Vertices = std::move(points);
  for (auto& f : faces) {
    auto face = std::make_unique<TFace>();
    face->Points = std::move(f);
    mesh->Faces.Add(std::move(face));
  }
  ComputeMeshNormals(*mesh);
  return mesh;
}

void ExpectNormal(const TVector3& n, float x, float y, float z) {
  EXPECT_FLOAT_EQ(n.x, x);
  EXPECT_FLOAT_EQ(n.y, y);
  EXPECT_FLOAT_EQ(n.z, z);
}
}  // namespace

TEST(MeshNormals, OneTriangle) {
  const auto mesh = MeshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  for (const auto& n : mesh->Normals) ExpectNormal(n, 0, 0, -1);
}

TEST(MeshNormals, SharedVerticesAverageTheirFaces) {
  const auto mesh = MeshOf({{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {{1, 0, 2}, {1, 0, 3}});
  ExpectNormal(mesh->Normals[0], 0.70710677f, 0, 0.70710677f);
  ExpectNormal(mesh->Normals[1], 0.70710677f, 0, 0.70710677f);
  ExpectNormal(mesh->Normals[2], 0, 0, 1);
  ExpectNormal(mesh->Normals[3], 1, 0, 0);
}

TEST(MeshNormals, UnusedAndDegenerateVertices) {
  // Vertex 3 is used by no face; the second face's points lie on one line.
  const auto mesh = MeshOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}, {3, 0, 0}}, {{0, 1, 2}, {2, 4, 1}});
  EXPECT_TRUE(std::isnan(mesh->Normals[3].x) && std::isnan(mesh->Normals[3].y) && std::isnan(mesh->Normals[3].z));
  ExpectNormal(mesh->Normals[4], 0, 0, 0);
  ExpectNormal(mesh->Normals[0], 0, 0, 0);
}

TEST(MeshNormals, AllPointsOfAFaceCountAndRepeatsCountTwice) {
  // A quad: its fourth point gets the normal decided by the first three.
  const auto quad = MeshOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
  ExpectNormal(quad->Normals[3], 0, 0, -1);
  const auto repeated = MeshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2, 2}, {0, 2, 3}});
  // Vertex 2: twice (0,0,-1) and once (-1,0,0), averaged and normalised.
  ExpectNormal(repeated->Normals[2], -1 / std::sqrt(5.0f), 0, -2 / std::sqrt(5.0f));
}
