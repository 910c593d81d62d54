// Each primitive of the corpus against its _Mesh twin, the modeller's own conversion of
// it: the same faces, the same points where the conversion keeps them, and the same
// silhouette drawn under one camera.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "anim8or/Ani8File.h"
#include "anim8or/Drawing.h"
#include "tests/drawing/RecordingTarget.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TestFiles.h"

namespace {
// A corpus pair X.an8 and X_Mesh.an8. The primitive draws Vertices vertices (its faces
// keep their own corners for their own normals); the twin has Points points. Why says
// how the two numberings differ.
struct TTwin {
  const char* Name;
  int Vertices;
  int Points;
  int Faces;
  const char* Why;
  // Whether the positions coincide, each point of one at a point of the other. Not so
  // for spheres without rings or bands: the twin keeps poles the primitive does not have.
  bool SamePoints = true;
};

// The polygons a draw sends: quads, the quads of strips, triangles, polygons.
int FacesDrawn(const TRecordingTarget& target) {
  int n = 0;
  for (const auto& p : target.Primitives) {
    const int e = static_cast<int>(p.Elements.size());
    switch (p.Mode) {
      case TPrimitiveMode::Quads: n += e / 4; break;
      case TPrimitiveMode::QuadStrip: n += std::max(e - 2, 0) / 2; break;
      case TPrimitiveMode::Triangles: n += e / 3; break;
      case TPrimitiveMode::Polygon: n += e >= 3; break;
    }
  }
  return n;
}

bool Near(const TVector3& a, const TVector3& b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// Whether every point of a lies at some point of b.
bool Covered(std::span<const TVector3> a, std::span<const TVector3> b, float tolerance) {
  return std::all_of(a.begin(), a.end(), [&](const TVector3& p) {
    return std::any_of(b.begin(), b.end(), [&](const TVector3& q) { return Near(p, q, tolerance); });
  });
}

constexpr int kSize = 160;

// Which pixels the file's drawing covers, from the depth buffer so that shading plays no
// part: the view looks down on the shape from the side, so caps, tips and open ends show;
// back faces are culled as the viewer culls them.
std::vector<bool> Silhouette(TAni8File& file, const TVector3& centre, float radius) {
  glViewport(0, 0, kSize, kSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-radius, radius, -radius, radius, -2 * radius, 2 * radius);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(35, 1, 0, 0);
  glRotatef(-30, 0, 1, 0);
  glTranslatef(-centre.x, -centre.y, -centre.z);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  RenderScene(file);
  std::vector<float> depth(size_t(kSize) * kSize);
  glReadPixels(0, 0, kSize, kSize, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  std::vector<bool> covered(depth.size());
  for (size_t i = 0; i < depth.size(); ++i) covered[i] = depth[i] < 1;
  return covered;
}

void CheckTwins(const std::vector<TTwin>& twins) {
  const std::string dir = CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus";
  THeadlessGL gl(kSize, kSize);
  for (const TTwin& twin : twins) {
    SCOPED_TRACE(std::string(twin.Name) + ": " + twin.Why);
    TAni8File primitiveFile(dir + "/" + twin.Name + ".an8");
    TAni8File meshFile(dir + "/" + twin.Name + "_Mesh.an8");
    const auto& primitive = dynamic_cast<const TCustomMesh&>(*primitiveFile.Objects[0]->Components[0]);
    const auto& mesh = dynamic_cast<const TMesh&>(*meshFile.Objects[0]->Components[0]);

    EXPECT_EQ(primitive.VertexCount(), twin.Vertices);
    EXPECT_EQ(static_cast<int>(mesh.PointCount), twin.Points);
    EXPECT_EQ(static_cast<int>(mesh.FaceCount()), twin.Faces);
    TRecordingTarget target;
    RenderScene(primitiveFile, target);
    EXPECT_EQ(FacesDrawn(target), twin.Faces);

    // The twin writes five significant digits.
    float extent = 0;
    TVector3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    for (const TVector3& p : mesh.Points()) {
      extent = std::max({extent, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const float tolerance = 2e-4f * std::max(extent, 1.0f);
    if (twin.SamePoints) {
      EXPECT_TRUE(Covered(primitive.Vertices, mesh.Points(), tolerance));
      EXPECT_TRUE(Covered(mesh.Points(), primitive.Vertices, tolerance));
    }

    if (!gl.Ok()) continue;
    const TVector3 centre{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    const float dx = high.x - low.x, dy = high.y - low.y, dz = high.z - low.z;
    const float radius = std::max(0.6f * std::sqrt(dx * dx + dy * dy + dz * dz), 1e-3f);
    const std::vector<bool> shown = Silhouette(primitiveFile, centre, radius);
    const std::vector<bool> converted = Silhouette(meshFile, centre, radius);
    int area = 0, differ = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      area += converted[i];
      differ += shown[i] != converted[i];
    }
    // A few pixels along the edges may fall either way.
    EXPECT_LE(differ, 4 + area / 200) << "of " << area << " covered pixels";
    EXPECT_EQ(area > 0, twin.Faces > 0 && extent > 0.01f);
  }
  if (!gl.Ok()) GTEST_SKIP() << "counts checked; no headless OpenGL for the silhouettes: " << gl.Error();
}
}  // namespace

TEST(PrimitiveTwin, Cubes) {
  CheckTwins({
      {"Cube_X1_Y1_Z1", 24, 8, 6, "each face a grid of its own; the twin shares edges and corners"},
      {"Cube_X2_Y3_Z5", 108, 64, 62, "each face a grid of its own; the twin shares edges and corners"},
      {"Cube_X13_Y11_Z7", 752, 624, 622, "each face a grid of its own; the twin shares edges and corners"},
      {"Cube_Edge_Case", 24, 8, 6, "of size 0: every point at the origin, covering nothing"},
  });
}

TEST(PrimitiveTwin, LongitudeLatitudeSpheres) {
  CheckTwins({
      {"Sphere_Lon3_Lat2", 9, 5, 6, "a ring at each pole; the twin has one point there"},
      {"Sphere_Lon4_Lat6", 28, 22, 24, "a ring at each pole; the twin has one point there"},
      {"Sphere_Lon11_Lat7", 88, 68, 77, "a ring at each pole; the twin has one point there"},
      {"Sphere_Edge_Case", 0, 1, 0, "no longitude: no points; the twin keeps a pole", false},
      {"Sphere_Edge_Case2", 3, 1, 0, "no latitude: one ring at no height; the twin keeps a pole", false},
      {"Sphere_Edge_Case3", 0, 2, 0, "no longitude: no points; the twin keeps both poles", false},
  });
}

TEST(PrimitiveTwin, GeodesicSpheres) {
  CheckTwins({
      {"Geo_1", 6, 6, 8, "the octahedron"},
      {"Geo_2", 18, 18, 32, "4n^2+2 points, 8n^2 triangles"},
      {"Geo_6", 146, 146, 288, "4n^2+2 points, 8n^2 triangles"},
      {"Geo_Edge_Case", 6, 6, 0, "subdivision 0: the octahedron's corners, no faces"},
  });
}

TEST(PrimitiveTwin, CylindersWithEachCapCombination) {
  CheckTwins({
      {"Cylinder_Lon6_Lat6", 42, 42, 36, "no caps: the side rings alone"},
      {"Cylinder_Lon3_Lat1", 12, 6, 5, "both caps, each a ring of its own; the twin reuses the side's"},
      {"Cylinder_Lon4_Lat5", 28, 24, 21, "a cap at the far end only, a ring of its own; wider at the far end"},
      {"Cylinder_Lon11_Lat7", 99, 88, 78, "a cap at the start only, a ring of its own; narrower at the far end"},
      {"Cylinder_Edge_Case", 6, 6, 3, "both ends points: no caps though both are asked for"},
  });
}

TEST(PrimitiveTwin, ConesBothWays) {
  CheckTwins({
      {"Cone_Lon4_Lat2", 16, 12, 9, "tip at the start, cap at the far end only, a ring of its own"},
      {"Cone_Lon5_Lat2", 20, 15, 11, "tip at the far end, cap at the start only, a ring of its own"},
  });
}
