// Where loaded components end up: nested groups compose their bases, a named object's
// scale works inside its placement, at rest and in the skin alike.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/Drawing.h"
#include "tests/drawing/RecordingTarget.h"
#include "tests/support/TestFiles.h"

namespace {
// The positions a draw sent, each element through the matrix of its primitive, and the
// polygons they form.
struct TDrawn {
  std::vector<TVector3> Points;
  std::vector<std::vector<TVector3>> Polygons;
};

TDrawn Drawn(TAni8File& file) {
  TRecordingTarget target;
  RenderScene(file, target);
  EXPECT_EQ(target.Faults, std::vector<std::string>{});
  TDrawn drawn;
  for (const auto& p : target.Primitives) {
    std::vector<TVector3> polygon;
    for (const int e : p.Elements) {
      TVector3 q;
      TransformPoint(p.Vertices[e], p.Matrix, q);
      drawn.Points.push_back(q);
      polygon.push_back(q);
    }
    drawn.Polygons.push_back(polygon);
  }
  return drawn;
}

bool Near(const TVector3& a, const TVector3& b) {
  return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

void ExpectDrawnAt(const std::vector<TVector3>& points, const TVector3& p) {
  bool found = false;
  for (const TVector3& q : points) found = found || Near(p, q);
  EXPECT_TRUE(found) << "nothing drawn at (" << p.x << ' ' << p.y << ' ' << p.z << ")";
}

std::unique_ptr<TAni8File> Load(const std::string& text) {
  TTempFile file(text);
  return std::make_unique<TAni8File>(file.Path());
}

// One triangle whose point (1 0 0) is the one the tests follow.
std::string Triangle(const std::string& origin) {
  return "mesh { base { origin { (" + origin + ") } } points { (1 0 0) (1 0.5 0) (1 0 0.5) }"
         " faces { 3 0 0 -1 ( (0) (1) (2) ) } }";
}

const std::string kQuarterTurnAboutZ = "orientation { (0 0 0.70710678 0.70710678) }";

// Three levels of groups, each level with its own base; the mesh at each level follows.
//   outer: at (10 0 0), turned a quarter about z; its mesh at (0 0 2)
//   middle: at (0 5 0); its mesh at (0 0 1)
//   inner: at (0 0 -3); its mesh at the inner group's origin
const std::string kNested = "object { \"nest\" group { base { origin { (10 0 0) } " + kQuarterTurnAboutZ + " } " +
                            Triangle("0 0 2") + " group { base { origin { (0 5 0) } } " + Triangle("0 0 1") +
                            " group { base { origin { (0 0 -3) } } " + Triangle("0 0 0") + " } } } " +
                            Triangle("7 7 7") + " }\n";
// Where the point (1 0 0) of each of those meshes lands, and of the mesh after the group.
const std::array<TVector3, 4> kNestedPoints = {{{10, 1, 2}, {5, 1, 1}, {5, 1, -3}, {8, 7, 7}}};
}  // namespace

TEST(Placement, NestedGroupsComposeTheirBases) {
  // Drawn as the file's object, at rest on a bone, and skinned: the same places.
  const std::string figure = "figure { \"f\" bone { \"root\" influence { 0 100 200 1 100 200 }"
                             " namedobject { \"nest\" weightedby { \"root\" } } } }\n";
  const std::string sequence = "sequence { \"s\" figure { \"f\" } jointangle { \"root\" \"X\" track { floatkey { 0 0 } } } }\n";
  for (const std::string& text : {kNested, kNested + figure, kNested + figure + sequence}) {
    SCOPED_TRACE(text.size());
    auto file = Load(text);
    const TDrawn drawn = Drawn(*file);
    EXPECT_EQ(drawn.Points.size(), 12u);
    for (const TVector3& p : kNestedPoints) ExpectDrawnAt(drawn.Points, p);
  }
  // The skin counts the nested meshes' vertices, and a named object after the nest starts
  // past them.
  auto file = Load(kNested + "object { \"after\" " + Triangle("0 0 0") + " }\n" +
                   "figure { \"f\" bone { \"root\" influence { 0 100 200 1 100 200 }"
                   " namedobject { \"nest\" weightedby { \"root\" } } namedobject { \"after\" } } }\n" + sequence);
  EXPECT_EQ(file->Figures[0]->VertexCount, 15);
  EXPECT_EQ(file->Figures[0]->Root->NamedObjects[1]->FirstVertex, 12);
  ExpectDrawnAt(std::vector<TVector3>{file->Vertices[6]}, kNestedPoints[2]);
}

TEST(Placement, ANamedObjectsScaleWorksInsideItsPlacementAndOnItsObjectOnly) {
  // "big" is placed at (1 0 0), turned a quarter about z, and doubled: its point (1 0 0)
  // lands at (1 2 0). "plain" after it on the bone keeps the placement but not the scale,
  // and so does the child bone.
  const std::string text = "object { \"o\" " + Triangle("0 0 0") + " }\n" +
                           "figure { \"f\" bone { \"root\" length { 1 } influence { 0 100 200 1 100 200 }\n"
                           "  namedobject { \"o\" name { \"big\" } base { origin { (1 0 0) } " + kQuarterTurnAboutZ +
                           " } scale { 2 } weightedby { \"root\" } }\n"
                           "  namedobject { \"o\" name { \"plain\" } weightedby { \"root\" } }\n"
                           "  bone { \"child\" namedobject { \"o\" name { \"onchild\" } } } } }\n";
  const std::array<TVector3, 3> expected = {{{1, 2, 0}, {1, 1, 0}, {0, 1, 0}}};
  const std::string sequence = "sequence { \"s\" figure { \"f\" } jointangle { \"root\" \"X\" track { floatkey { 0 0 } } } }\n";
  for (const std::string& scene : {text, text + sequence}) {
    SCOPED_TRACE(scene == text ? "at rest" : "skinned");
    auto file = Load(scene);
    const TDrawn drawn = Drawn(*file);
    for (const TVector3& p : expected) ExpectDrawnAt(drawn.Points, p);
  }
  // The skinned normals stay of unit length under the scale.
  auto file = Load(text + sequence);
  for (const TVector3& n : file->Normals) EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1, 1e-5f);
}

namespace {
// Whether p lies inside the closed surface of the polygons: the parity of the crossings of
// a ray from p, skewed off every axis so that it meets no edge.
bool Inside(const std::vector<std::vector<TVector3>>& polygons, const TVector3& p) {
  const double d[3] = {1, 0.0123, 0.0071};
  int crossings = 0;
  for (const auto& polygon : polygons)
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
      const TVector3 &a = polygon[0], &b = polygon[i], &c = polygon[i + 1];
      const double e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
      const double h[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
      const double det = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
      if (std::fabs(det) < 1e-12) continue;
      const double s[3] = {p.x - a.x, p.y - a.y, p.z - a.z};
      const double u = (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]) / det;
      const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
      const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
      const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
      crossings += u >= 0 && v >= 0 && u + v <= 1 && t > 0;
    }
  return crossings % 2 == 1;
}

void AddBoneSamples(const TBone& bone, const TVector3& start, std::vector<std::pair<std::string, TVector3>>& samples) {
  for (int k = 0; k <= 10; ++k) {
    const float t = float(k) / 10;
    samples.push_back({bone.Name, {start.x + t * (bone.Tip.x - start.x), start.y + t * (bone.Tip.y - start.y),
                                   start.z + t * (bone.Tip.z - start.z)}});
  }
  for (const auto& child : bone.Children) AddBoneSamples(*child, bone.Tip, samples);
}
}  // namespace

// The modeller's cat wears its mesh at three quarters on one bone. Scaled inside the
// placement (about the placed origin), the mesh holds every bone of the skeleton; scaled
// before it, or not at all, legs, arms and tail stick out.
TEST(Placement, TheCatsBonesLieInsideItsScaledMesh) {
  const std::string dir = CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus";
  TAni8File file(dir + "/Cat.an8");
  ASSERT_EQ(file.Figures[0]->Root->Children[0]->NamedObjects[0]->Scale, 0.75f);
  file.Sequence = nullptr;  // the rest pose
  const TDrawn drawn = Drawn(file);
  std::vector<std::pair<std::string, TVector3>> samples;
  for (const auto& child : file.Figures[0]->Root->Children) AddBoneSamples(*child, file.Figures[0]->Root->Tip, samples);
  ASSERT_EQ(samples.size(), 24u * 11);
  for (const auto& [bone, p] : samples) EXPECT_TRUE(Inside(drawn.Polygons, p)) << bone;
}
