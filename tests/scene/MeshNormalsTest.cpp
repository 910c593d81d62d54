// Corner normals by the modeller's smoothing rule, and the drawn vertices they give.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "anim8or/Components.h"
#include "anim8or/MeshArrays.h"
#include "anim8or/VertexBudget.h"
#include "library/FileText.h"
#include "tests/scene/FigureTexts.h"
#include "tests/support/TestFiles.h"

namespace {
std::unique_ptr<TMesh> MeshOf(std::vector<TVector3> points, std::vector<std::vector<int32_t>> faces,
                              float smoothAngle = 180, std::vector<TCrease> creases = {}) {
  auto mesh = std::make_unique<TMesh>();
  mesh->SetPoints(std::move(points));
  mesh->SmoothAngle = smoothAngle;
  mesh->Creases = std::move(creases);
  mesh->FaceStart = {0};
  for (const auto& f : faces) {
    mesh->FacePoints.insert(mesh->FacePoints.end(), f.begin(), f.end());
    mesh->FaceStart.push_back(static_cast<uint32_t>(mesh->FacePoints.size()));
    mesh->FaceFlags.push_back(0);
    mesh->FaceMaterials.push_back(0);
  }
  TVertexBudget budget;
  BuildMeshArrays(*mesh, budget);
  return mesh;
}

void ExpectNormal(const TVector3& n, float x, float y, float z) {
  EXPECT_FLOAT_EQ(n.x, x);
  EXPECT_FLOAT_EQ(n.y, y);
  EXPECT_FLOAT_EQ(n.z, z);
}

// The normal drawn at corner i of face f.
const TVector3& CornerNormal(const TMesh& mesh, int f, int i) {
  return mesh.Normals[static_cast<size_t>(mesh.Face(size_t(f)).Vertices[static_cast<size_t>(i)])];
}

// A roof: two squares meeting at a ridge along x at 90 degrees, each clockwise seen from
// above-outside; the ridge is points 2 and 3.
const std::vector<TVector3> kRoof = {{0, 0, 1}, {1, 0, 1}, {1, 1, 0}, {0, 1, 0}, {0, 0, -1}, {1, 0, -1}};
const std::vector<std::vector<int32_t>> kRoofFaces = {{0, 3, 2, 1}, {3, 4, 5, 2}};
}  // namespace

TEST(MeshNormals, OneTriangle) {
  const auto mesh = MeshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  ASSERT_EQ(mesh->Normals.size(), 3u);
  for (const auto& n : mesh->Normals) ExpectNormal(n, 0, 0, -1);
}

TEST(MeshNormals, SharedVerticesAverageTheirFaces) {
  const auto mesh = MeshOf({{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {{1, 0, 2}, {1, 0, 3}});
  ASSERT_EQ(mesh->Normals.size(), 4u);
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
  EXPECT_EQ(repeated->Vertices.size(), 4u);
}

TEST(MeshNormals, TheSmoothingAngleAndCreasesDecideWhereARidgeIsSharp) {
  const float h = 0.70710677f;
  struct TCase {
    const char* Name;
    float SmoothAngle;
    std::vector<TCrease> Creases;
    bool Smooth;
  };
  const TCase cases[] = {
      {"wider than the ridge", 90.5f, {}, true},
      {"narrower than the ridge", 89.5f, {}, false},
      {"a crease on the ridge", 180, {{2, 3}}, false},
      {"a crease named the other way round", 180, {{3, 2}}, false},
      {"a crease elsewhere", 180, {{0, 1}}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto mesh = MeshOf(kRoof, kRoofFaces, c.SmoothAngle, c.Creases);
    if (c.Smooth) {
      EXPECT_EQ(mesh->Vertices.size(), 6u);
      ExpectNormal(CornerNormal(*mesh, 0, 1), 0, 1, 0);
      ExpectNormal(CornerNormal(*mesh, 1, 0), 0, 1, 0);
    } else {
      // The ridge's two points each take a second drawn vertex, standing for the same point.
      ASSERT_EQ(mesh->Vertices.size(), 8u);
      ExpectNormal(CornerNormal(*mesh, 0, 1), 0, h, h);
      ExpectNormal(CornerNormal(*mesh, 1, 0), 0, h, -h);
      EXPECT_EQ(mesh->VertexPoints[size_t(mesh->Face(1).Vertices[0])], 3);
      EXPECT_EQ(mesh->VertexPoints[size_t(mesh->Face(1).Vertices[3])], 2);
    }
    // Away from the ridge every corner has its own face's normal.
    ExpectNormal(CornerNormal(*mesh, 0, 0), 0, h, h);
    ExpectNormal(CornerNormal(*mesh, 1, 1), 0, h, -h);
  }
}

TEST(MeshNormals, FacesJoinThroughOthersAroundAPoint) {
  // A steep open fan of faces about its apex, point 0, each turned from the next by a step:
  // at a smoothing angle above the step neighbours join, and the first and last, far more
  // apart, share the apex's normal through the faces between them; below it nothing joins,
  // and the apex has a normal for each face, the inner ring points two each. Twelve faces
  // are more corners at one point than are compared pair by pair.
  struct TCase {
    int Faces, Step;
    float Joining, Parting;
  };
  for (const TCase& c : {TCase{4, 40, 45, 35}, TCase{12, 10, 15, 5}}) {
    SCOPED_TRACE(c.Faces);
    std::vector<TVector3> points = {{0, 0, 0}};
    std::vector<std::vector<int32_t>> faces;
    for (int i = 0; i <= c.Faces; ++i) {
      const double a = (i - c.Faces / 2) * c.Step * 3.14159265358979 / 180;
      points.push_back({static_cast<float>(std::sin(a)), -10, static_cast<float>(std::cos(a))});
    }
    for (int32_t i = 1; i <= c.Faces; ++i) faces.push_back({0, i, i + 1});
    const size_t n = size_t(c.Faces);
    const auto smooth = MeshOf(points, faces, c.Joining);
    EXPECT_EQ(smooth->Vertices.size(), n + 2);
    const auto sharp = MeshOf(points, faces, c.Parting);
    EXPECT_EQ(sharp->Vertices.size(), (n + 2) + (n - 1) + (n - 1));
    for (int f = 1; f < c.Faces; ++f) {
      const TVector3& a = CornerNormal(*smooth, 0, 0);
      const TVector3& b = CornerNormal(*smooth, f, 0);
      EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << f;
      EXPECT_NE(CornerNormal(*sharp, f, 0).x, CornerNormal(*sharp, f - 1, 0).x) << f;
    }
  }
}

TEST(MeshNormals, ALargeMeshIsSmoothedAsItsPartsAre) {
  // A bumpy patch, ridged enough at 30 degrees to split some points; then 51 copies of
  // it, far apart, in one mesh large enough to be smoothed in two halves at once. Every
  // copy's corners must have the patch's normals, bit for bit.
  constexpr int kSide = 20, kCopies = 51;
  std::vector<TVector3> points;
  std::vector<std::vector<int32_t>> faces;
  for (int copy = 0; copy < kCopies; ++copy) {
    const int32_t first = static_cast<int32_t>(points.size());
    for (int j = 0; j < kSide; ++j)
      for (int i = 0; i < kSide; ++i)
        points.push_back({float(i + copy * 100), float((i * 7 + j * 13) % 5) * 0.6f, float(j)});
    for (int j = 0; j + 1 < kSide; ++j)
      for (int i = 0; i + 1 < kSide; ++i) {
        const int32_t a = first + j * kSide + i;
        faces.push_back({a, a + kSide, a + kSide + 1, a + 1});
      }
  }
  const size_t facesEach = faces.size() / kCopies;
  const auto patch = MeshOf({points.begin(), points.begin() + kSide * kSide},
                            {faces.begin(), faces.begin() + static_cast<std::ptrdiff_t>(facesEach)}, 30);
  const auto large = MeshOf(points, faces, 30);
  ASSERT_GE(large->FacePoints.size(), size_t(1) << 16);
  ASSERT_GT(patch->Vertices.size(), size_t(kSide * kSide));  // some points split
  EXPECT_EQ(large->Vertices.size(), patch->Vertices.size() * kCopies);
  for (size_t f = 0; f < faces.size(); ++f)
    for (int c = 0; c < 4; ++c) {
      const TVector3& a = CornerNormal(*large, int(f), c);
      const TVector3& b = CornerNormal(*patch, int(f % facesEach), c);
      ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "face " << f << " corner " << c;
    }
}

TEST(MeshNormals, FileNormalsAndTextureCoordinatesMakeTheirOwnVertices) {
  auto mesh = std::make_unique<TMesh>();
  mesh->SetPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  mesh->FileNormals = {{0, 0, 1}, {1, 0, 0}};
  mesh->TexCoords = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0.5f}};
  // Two triangles whose corners give a normal (flag 2) and a texture coordinate (flag 4).
  mesh->FaceStart = {0, 3, 6};
  mesh->FacePoints = {0, 1, 2, 2, 1, 3};
  mesh->FaceNormalIndices = {0, 0, 0, 0, 1, 0};
  mesh->FaceTexCoordIndices = {0, 1, 2, 2, 4, 3};
  mesh->FaceFlags = {6, 6};
  mesh->FaceMaterials = {0, 0};
  TVertexBudget budget;
  BuildMeshArrays(*mesh, budget);
  // Point 1 is met with another normal and texture coordinate, point 2 with the same ones.
  ASSERT_EQ(mesh->Vertices.size(), 5u);
  EXPECT_EQ(mesh->FaceVertices, (std::vector<int32_t>{0, 1, 2, 2, 4, 3}));
  EXPECT_EQ(mesh->VertexPoints, (std::vector<int32_t>{0, 1, 2, 3, 1}));
  ExpectNormal(mesh->Normals[4], 1, 0, 0);
  ExpectNormal(mesh->Normals[3], 0, 0, 1);
  ASSERT_EQ(mesh->VertexTexCoords.size(), 5u);
  EXPECT_EQ(mesh->VertexTexCoords[4].u, 0.5f);
  EXPECT_EQ(mesh->VertexTexCoords[3].v, 1.0f);
  EXPECT_EQ(budget.Used(), 1);
}

TEST(MeshNormals, AddedVerticesAreChargedToTheBudget) {
  // A sharp ridge adds two vertices.
  const auto mesh = MeshOf(kRoof, kRoofFaces, 0);
  TVertexBudget room(2), noRoom(1);
  EXPECT_NO_THROW(BuildMeshArrays(*mesh, room));
  EXPECT_EQ(mesh->Vertices.size(), 8u);
  EXPECT_THROW(BuildMeshArrays(*mesh, noRoom), std::length_error);
}

namespace {
// The text without its normals: no normals chunk, face normals -1, corners without their
// normal index and faces without flag 2.
std::string StripNormals(std::string text) {
  text = std::regex_replace(text, std::regex(R"(normals \{[^}]*\})"), "");
  const std::regex face(R"((\d+) (\d+) (\d+) (\d+) \(((?: \(\d+ \d+(?: \d+)?\))+) \))");
  std::string out;
  auto from = text.cbegin();
  for (std::sregex_iterator m(text.begin(), text.end(), face), end; m != end; ++m) {
    out.append(from, (*m)[0].first);
    const int flags = std::stoi((*m)[2].str());
    const std::string corners =
        std::regex_replace((*m)[5].str(), std::regex(R"(\((\d+) \d+( \d+)?\))"), "($1$2)");
    out += (*m)[1].str() + " " + std::to_string(flags & ~2) + " " + (*m)[3].str() + " -1 (" + corners + " )";
    from = (*m)[0].second;
  }
  out.append(from, text.cend());
  return out;
}
}  // namespace

// The modeller's own normals are what its rule gives: every corner of the corpus's normals
// files, drawn without the file's normals, has the normal the file gives it.
TEST(MeshNormals, ComputedNormalsMatchTheModellersOwn) {
  const std::string dir = CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus folder";
  for (const char* name : {"Normals_Fully_Smooth.an8", "Normals_Not_Smooth.an8", "Normals_Partially_Smooth.an8"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadFileText(dir + "/" + name);
    const std::string stripped = StripNormals(text);
    ASSERT_EQ(stripped.find("normals"), std::string::npos);
    const auto written = LoadScene(text);
    const auto computed = LoadScene(stripped);
    const auto& a = dynamic_cast<const TMesh&>(*written->Objects[0]->Components[0]);
    const auto& b = dynamic_cast<const TMesh&>(*computed->Objects[0]->Components[0]);
    ASSERT_FALSE(a.FileNormals.empty());
    ASSERT_TRUE(b.FileNormals.empty());
    ASSERT_EQ(a.FaceCount(), b.FaceCount());
    int corners = 0;
    for (size_t f = 0; f < a.FaceCount(); ++f) {
      const TFaceView fa = a.Face(f), fb = b.Face(f);
      ASSERT_EQ(fa.Normals.size(), fa.Points.size());
      EXPECT_EQ(fb.Flags & 2, 0);
      for (size_t i = 0; i < fa.Points.size(); ++i, ++corners) {
        const TVector3& file = a.FileNormals[size_t(fa.Normals[i])];
        const TVector3& drawnWithFile = a.Normals[size_t(fa.Vertices[i])];
        const TVector3& drawnComputed = b.Normals[size_t(fb.Vertices[i])];
        EXPECT_TRUE(file.x == drawnWithFile.x && file.y == drawnWithFile.y && file.z == drawnWithFile.z);
        EXPECT_NEAR(drawnComputed.x, file.x, 1e-4) << "face " << f << " corner " << i;
        EXPECT_NEAR(drawnComputed.y, file.y, 1e-4) << "face " << f << " corner " << i;
        EXPECT_NEAR(drawnComputed.z, file.z, 1e-4) << "face " << f << " corner " << i;
      }
    }
    EXPECT_GT(corners, 90);
    EXPECT_EQ(a.Vertices.size(), b.Vertices.size());
  }
}
