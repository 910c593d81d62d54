// Index patterns of cubes, spheres, cylinders and mesh faces, recorded through the
// traversal of a file holding one object.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "anim8or/Drawing.h"
#include "anim8or/Tessellation.h"
#include "tests/drawing/RecordingTarget.h"
#include "tests/drawing/SceneBuilders.h"

namespace {
using Elements = std::vector<int>;

// Puts the component alone in one object of a new file, draws it through a recording target and
// fails the test on any contract fault the target noted.
TRecordingTarget DrawAlone(std::unique_ptr<TBaseObject> component) {
  TAni8File file;
  AddObject(file).Components.Add(std::move(component));
  TRecordingTarget target;
  RenderScene(file, target);
  EXPECT_EQ(target.Faults, std::vector<std::string>{});
  return target;
}

// The polygons a primitive shows: quads, the quads of each strip, triangles and polygons.
std::vector<Elements> Polygons(const TRecordingTarget& target) {
  std::vector<Elements> result;
  for (const auto& p : target.Primitives) {
    const Elements& e = p.Elements;
    // For a strip, the quad at i takes pairs (i, i+1) and (i+2, i+3), and its last two corners are
    // swapped so they run round the quad: the strip 0 8 1 9 gives {0, 8, 9, 1}.
    if (p.Mode == TPrimitiveMode::Quads)
      for (size_t i = 0; i + 3 < e.size(); i += 4) result.push_back({e[i], e[i + 1], e[i + 2], e[i + 3]});
    else if (p.Mode == TPrimitiveMode::QuadStrip)
      for (size_t i = 0; i + 3 < e.size(); i += 2) result.push_back({e[i], e[i + 1], e[i + 3], e[i + 2]});
    else if (p.Mode == TPrimitiveMode::Triangles)
      for (size_t i = 0; i + 2 < e.size(); i += 3) result.push_back({e[i], e[i + 1], e[i + 2]});
    else
      result.push_back(e);
  }
  return result;
}

// A cylinder of height 2 between the given diameters, with both caps asked for.
std::unique_ptr<TCylinder> Cone(int longitude, int latitude, float diameter, float topDiameter) {
  auto cone = MakeCylinder(longitude, latitude, 2, diameter);
  cone->TopDiameter = topDiameter;
  // Called after TopDiameter is set, so the built shape takes the new diameter.
  BuildCylinder(*cone);
  return cone;
}

// Newell's normal, which tolerates the repeated vertices of pole quads.
TVector3 NormalOf(const std::vector<TVector3>& v, const Elements& polygon) {
  // Each edge (a, b) adds cross terms of coordinate differences and sums. For a planar polygon the
  // result's length is twice its area, so a quad collapsed onto a pole sums to about zero.
  TVector3 n;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const TVector3& a = v[size_t(polygon[i])];
    const TVector3& b = v[size_t(polygon[(i + 1) % polygon.size()])];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}
}  // namespace

TEST(PrimitiveEmission, CubeFacesWithoutRowsEmitNothingButKeepTheNumbering) {
  const TRecordingTarget target = DrawAlone(MakeCube(2, 0, 3));
  ASSERT_EQ(target.Primitives.size(), 1u);
  const Elements& e = target.Primitives[0].Elements;
  // Faces 1 to 4 have one row of vertices each (3, 4, 3, 4 of them) and no quads; the
  // X-by-Z faces start at 14 and 26 with 6 quads each.
  ASSERT_EQ(e.size(), 48u);
  // With X = 2 and Z = 3, rows hold 3 vertices and there are 4 rows: 14 15 16 / 17 18 19 / ..., so
  // the first quad is {14, 15, 18, 17} and the face's last is {21, 22, 25, 24}.
  EXPECT_EQ(Elements(e.begin(), e.begin() + 4), (Elements{14, 15, 18, 17}));
  EXPECT_EQ(Elements(e.begin() + 20, e.begin() + 24), (Elements{21, 22, 25, 24}));
  // The second face's quads begin at element 24 with index 26, right after the first face's 12
  // vertices 14..25.
  EXPECT_EQ(Elements(e.begin() + 24, e.begin() + 28), (Elements{26, 27, 30, 29}));
  EXPECT_EQ(Elements(e.end() - 4, e.end()), (Elements{33, 34, 37, 36}));
}

TEST(PrimitiveEmission, SphereStripsCloseTheirRing) {
  const TRecordingTarget target = DrawAlone(MakeSphere(8, 4));
  const auto strips = ElementsOf(target, TPrimitiveMode::QuadStrip);
  ASSERT_EQ(strips.size(), 4u);
  // Ring k holds vertices 8k..8k+7 and pairs with ring k+1. The 8 pairs are followed by the first
  // pair again, giving 18 elements per strip.
  EXPECT_EQ(strips[0], (Elements{0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 0, 8}));
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(strips[size_t(k)].size(), 18u);
    EXPECT_EQ(strips[size_t(k)].front(), 8 * k);
    EXPECT_EQ(strips[size_t(k)][16], 8 * k);
    EXPECT_EQ(strips[size_t(k)][17], 8 * k + 8);
  }
}

TEST(PrimitiveEmission, CylinderTopCapDecreasesAndBottomCapIncreases) {
  const TRecordingTarget target = DrawAlone(MakeCylinder(5, 2));
  EXPECT_EQ(ElementsOf(target, TPrimitiveMode::QuadStrip).size(), 2u);
  // Three side rings of 5 use 0..14. The cap at Length lists 15..19 downwards and the cap at 0
  // lists 20..24 upwards.
  EXPECT_EQ(ElementsOf(target, TPrimitiveMode::Polygon),
            (std::vector<Elements>{{19, 18, 17, 16, 15}, {20, 21, 22, 23, 24}}));
}

TEST(PrimitiveEmission, CapsOnlyWhereTheCylinderHasThem) {
  // Side rings 0..14, then the ring of the cap at Length, then the one at 0.
  struct TCase {
    bool CapStart, CapEnd;
    float TopDiameter;
    std::vector<Elements> Caps;
  };
  // Cap rings are numbered only for caps drawn, so a single cap always starts at 15. The cone's
  // one cap is the start cap, in increasing order.
  const TCase cases[] = {
      {false, false, 2, {}},
      {true, false, 2, {{15, 16, 17, 18, 19}}},
      {false, true, 2, {{19, 18, 17, 16, 15}}},
      {true, true, 2, {{19, 18, 17, 16, 15}, {20, 21, 22, 23, 24}}},
      {true, true, 0, {{15, 16, 17, 18, 19}}},  // a cone: no cap on its point
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.CapStart) + std::to_string(c.CapEnd) + " " + std::to_string(c.TopDiameter));
    auto cylinder = MakeCylinder(5, 2);
    cylinder->CapStart = c.CapStart;
    cylinder->CapEnd = c.CapEnd;
    cylinder->TopDiameter = c.TopDiameter;
    BuildCylinder(*cylinder);
    const TRecordingTarget target = DrawAlone(std::move(cylinder));
    EXPECT_EQ(ElementsOf(target, TPrimitiveMode::QuadStrip).size(), 2u);
    EXPECT_EQ(ElementsOf(target, TPrimitiveMode::Polygon), c.Caps);
  }
}

TEST(PrimitiveEmission, GeodesicSpheresAreTrianglesOverEveryPoint) {
  for (const int n : {0, 1, 2, 3, 6}) {
    SCOPED_TRACE(n);
    const TRecordingTarget target = DrawAlone(MakeGeodesicSphere(n));
    const auto triangles = ElementsOf(target, TPrimitiveMode::Triangles);
    if (n == 0) {
      EXPECT_TRUE(target.Primitives.empty());  // the six corners alone
      continue;
    }
    ASSERT_EQ(triangles.size(), 1u);
    const Elements& e = triangles[0];
    // 8n² triangles of 3 elements each: n = 2 gives 32 triangles, 96 elements and 18 points.
    ASSERT_EQ(e.size(), size_t(3 * 8 * n * n));
    // Every edge is shared by exactly two triangles, once in each direction: the surface
    // is closed and consistently wound.
    std::map<std::pair<int, int>, int> edges;
    std::set<int> points;
    for (size_t i = 0; i < e.size(); i += 3)
      for (size_t j = 0; j < 3; ++j) {
        // Counts directed edges. Count 1 with the reverse also present means exactly two triangles
        // share each edge, wound opposite ways.
        ++edges[{e[i + j], e[i + (j + 1) % 3]}];
        points.insert(e[i + j]);
      }
    EXPECT_EQ(points.size(), size_t(4 * n * n + 2));
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1);
      EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
    }
  }
}

TEST(PrimitiveEmission, MeshFacesAreEmittedInReverse) {
  const TRecordingTarget target = DrawAlone(MakeMesh(5, {{0, 1, 2, 3}, {4, 0, 2}}));
  // Face {0, 1, 2, 3} is sent as {3, 2, 1, 0} and {4, 0, 2} as {2, 0, 4}.
  EXPECT_EQ(ElementsOf(target, TPrimitiveMode::Polygon), (std::vector<Elements>{{3, 2, 1, 0}, {2, 0, 4}}));
}

// The centres are the middle of each shape: height 4 for the cylinders, height 2 for the cones.
TEST(PrimitiveEmission, EveryPrimitiveFacesOutwards) {
  struct TCase {
    const char* Name;
    std::unique_ptr<TCustomMesh> Shape;
    TVector3 Centre;
  };
  TCase cases[] = {
      {"cube 1 1 1", MakeCube(1, 1, 1), {}},
      {"cube 2 3 5", MakeCube(2, 3, 5), {}},
      {"sphere 8 4", MakeSphere(8, 4), {}},
      {"sphere 3 2", MakeSphere(3, 2), {}},
      {"cylinder 5 2", MakeCylinder(5, 2, 4), {0, 2, 0}},
      {"cylinder 3 1", MakeCylinder(3, 1, 4), {0, 2, 0}},
      {"geodesic 1", MakeGeodesicSphere(1), {}},
      {"geodesic 2", MakeGeodesicSphere(2), {}},
      {"geodesic 5", MakeGeodesicSphere(5), {}},
      {"cone up", Cone(5, 3, 2, 0), {0, 1, 0}},
      {"cone down", Cone(4, 2, 0, 2), {0, 1, 0}},
      {"frustum", Cone(6, 2, 1, 3), {0, 1, 0}},
  };
  for (TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Copied before the move, after which c.Shape is empty.
    const std::vector<TVector3> v = c.Shape->Vertices;
    const TRecordingTarget target = DrawAlone(std::move(c.Shape));
    const auto polygons = Polygons(target);
    ASSERT_FALSE(polygons.empty());
    for (const Elements& polygon : polygons) {
      const TVector3 n = NormalOf(v, polygon);
      if (std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) < 1e-6f) continue;  // collapsed at a pole
      TVector3 mid;
      for (const int i : polygon) {
        mid.x += v[size_t(i)].x - c.Centre.x;
        mid.y += v[size_t(i)].y - c.Centre.y;
        mid.z += v[size_t(i)].z - c.Centre.z;
      }
      // A positive dot product of the normal with the vertex sum taken from the centre means the
      // polygon faces away from the centre.
      EXPECT_GT(n.x * mid.x + n.y * mid.y + n.z * mid.z, 0) << "polygon starting at " << polygon[0];
    }
  }
}

TEST(PrimitiveEmission, PrimitivesWithoutVerticesSendNoElements) {
  // Zero longitude leaves no vertices while latitude still counts bands; an enormous
  // latitude must not cost a loop either.
  const TRecordingTarget sphere = DrawAlone(MakeSphere(0, 2000000000));
  EXPECT_TRUE(sphere.Primitives.empty());
  const TRecordingTarget cylinder = DrawAlone(MakeCylinder(0, 3));
  // The cylinder still begins and ends both cap polygons, with no elements in them.
  EXPECT_EQ(ElementsOf(cylinder, TPrimitiveMode::Polygon), (std::vector<Elements>{{}, {}}));
  EXPECT_TRUE(ElementsOf(cylinder, TPrimitiveMode::QuadStrip).empty());
}
