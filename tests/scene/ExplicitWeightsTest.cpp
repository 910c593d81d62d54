// Skinning by the file's own weights: a named object's weights for a component, matched
// by the component's name, replace the bones' influence capsules for its vertices.
#include <gtest/gtest.h>

#include "GLTypes/VectorMath.h"
#include "anim8or/Posing.h"
#include "library/FileText.h"
#include "tests/scene/FigureTexts.h"
#include "tests/support/TestFiles.h"

namespace {
void ExpectPoint(const TVector3& p, const TVector3& q, float tolerance = 1e-4f) {
  EXPECT_NEAR(p.x, q.x, tolerance);
  EXPECT_NEAR(p.y, q.y, tolerance);
  EXPECT_NEAR(p.z, q.z, tolerance);
}

// The sum of w times each transform of p, over the sum of w.
TVector3 Blend(const std::vector<std::pair<const TMatrix4*, float>>& shares, const TVector3& p) {
  double x = 0, y = 0, z = 0, total = 0;
  for (const auto& [m, w] : shares) {
    TVector3 q;
    TransformPoint(p, *m, q);
    x += w * double(q.x);
    y += w * double(q.y);
    z += w * double(q.z);
    total += w;
  }
  return {float(x / total), float(y / total), float(z / total)};
}

// Weights of one component: point i takes pairs[i].
std::unique_ptr<TComponentWeights> WeightsOf(const std::string& component,
                                             const std::vector<std::vector<TWeightPair>>& pairs) {
  auto weights = std::make_unique<TComponentWeights>();
  weights->ComponentName = component;
  weights->PointStart.push_back(0);
  for (const auto& point : pairs) {
    weights->Pairs.insert(weights->Pairs.end(), point.begin(), point.end());
    weights->PointStart.push_back(static_cast<int32_t>(weights->Pairs.size()));
  }
  return weights;
}

// Bone a (up to 10) and bone b (10 to 20, turned 90 degrees about z in the sequence), with
// capsules that weigh nothing, so that only the file's weights move a vertex. The named
// object on a shows mesh "m": a sharp roof whose ridge points 2 and 3 are drawn twice.
std::unique_ptr<TAni8File> RoofFigure(const std::string& meshName = "m") {
  return LoadScene("object { \"o\" mesh { name { \"" + meshName +
                   "\" } smoothangle { 10 }\n"
                   "  points { (0 0 1) (1 0 1) (1 1 0) (0 1 0) (0 0 -1) (1 0 -1) }\n"
                   "  faces { 4 0 0 -1 ( (0) (3) (2) (1) ) 4 0 0 -1 ( (3) (4) (5) (2) ) } } }\n"
                   "figure { \"f\" bone { \"a\" length { 10 } influence { 0 0 0 1 0 0 }\n"
                   "  namedobject { \"o\" base { origin { (0 10 0) } } weightedby { \"a\" } weightedby { \"b\" } }\n"
                   "  bone { \"b\" length { 10 } influence { 0 0 0 1 0 0 } } } }\n" +
                   SequenceText(ConstantAngle("b", "Z", 90)));
}

TNamedObject& OnlyNamedObject(TAni8File& file) { return *file.Figures[0]->Root->NamedObjects[0]; }

// Weighs and poses again after the test has given the named object its weights; returns
// the rest positions.
std::vector<TVector3> Repose(TAni8File& file) {
  SelectSequence(file, 0);
  const std::vector<TVector3> rest = file.Vertices;
  SetFrame(file, 0);
  return rest;
}

const std::vector<std::vector<TWeightPair>> kRoofWeights = {
    {{0, 1}}, {{0, 1}}, {{0, 0.5f}, {1, 0.5f}}, {{1, 1}}, {{1, 1}}, {{1, 0.25f}, {0, 0.75f}}};
}  // namespace

TEST(ExplicitWeights, EachDrawnVertexMovesByThePairsOfItsPoint) {
  auto file = RoofFigure();
  OnlyNamedObject(*file).Weights.Add(WeightsOf("m", kRoofWeights));
  const std::vector<TVector3> rest = Repose(*file);
  const TMatrix4& a = file->Figures[0]->Root->SkinMatrix;
  const TMatrix4& b = file->Figures[0]->Root->Children[0]->SkinMatrix;
  const auto& mesh = dynamic_cast<const TMesh&>(*file->Objects[0]->Components[0]);
  ASSERT_EQ(file->Vertices.size(), 8u);
  for (size_t v = 0; v < 8; ++v) {
    SCOPED_TRACE(v);
    std::vector<std::pair<const TMatrix4*, float>> shares;
    for (const TWeightPair& pair : kRoofWeights[size_t(mesh.VertexPoints[v])])
      shares.push_back({pair.Link == 0 ? &a : &b, pair.Weight});
    ExpectPoint(file->Vertices[v], Blend(shares, rest[v]));
  }
  // Point 2 is weighted 0.5/0.5: both its drawn vertices move halfway between the bones.
  const TVector3 half = Blend({{&a, 1}, {&b, 1}}, rest[2]);
  ExpectPoint(file->Vertices[2], half);
  ASSERT_EQ(mesh.VertexPoints[7], 2);
  ExpectPoint(file->Vertices[7], half);
  EXPECT_GT(PointDistance(half, rest[2]), 0.5f);
}

TEST(ExplicitWeights, OnlyTheComponentOfTheirNameTakesThem) {
  // Weights for "other": the mesh is weighed by the capsules, which weigh nothing.
  auto file = RoofFigure();
  OnlyNamedObject(*file).Weights.Add(WeightsOf("other", kRoofWeights));
  const std::vector<TVector3> rest = Repose(*file);
  for (size_t v = 0; v < rest.size(); ++v) ExpectPoint(file->Vertices[v], rest[v], 0);
  EXPECT_TRUE(file->Weights[2].Influences.empty());
}

TEST(ExplicitWeights, PointsTheWeightsDoNotReachKeepTheirRestPlacement) {
  auto file = RoofFigure();
  // Two points only, and point 0 has no pair above zero: only point 1 moves.
  OnlyNamedObject(*file).Weights.Add(WeightsOf("m", {{{0, 0}, {1, -1}}, {{1, 1}}}));
  const std::vector<TVector3> rest = Repose(*file);
  EXPECT_GT(PointDistance(file->Vertices[1], rest[1]), 1);
  for (size_t v = 0; v < rest.size(); ++v)
    if (v != 1) ExpectPoint(file->Vertices[v], rest[v], 0);
  EXPECT_TRUE(file->Weights[0].Influences.empty());
}

TEST(ExplicitWeights, WeightsThatNameNoLinkFailTheLoad) {
  struct TCase {
    const char* Name;
    std::vector<int32_t> PointStart;
    std::vector<TWeightPair> Pairs;
    const char* Reason;
  };
  const TCase cases[] = {
      {"a link past the last", {0, 1}, {{2, 1}}, "weights name a link the named object does not have"},
      {"a negative link", {0, 1}, {{-1, 1}}, "weights name a link the named object does not have"},
      {"pairs past the end", {0, 2}, {{0, 1}}, "weights of a component out of order"},
      {"starts out of order", {0, 1, 0}, {{0, 1}}, "weights of a component out of order"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto file = RoofFigure();
    auto weights = std::make_unique<TComponentWeights>();
    weights->ComponentName = "elsewhere";  // checked even where no component takes them
    weights->PointStart = c.PointStart;
    weights->Pairs = c.Pairs;
    OnlyNamedObject(*file).Weights.Add(std::move(weights));
    try {
      SelectSequence(*file, 0);
      ADD_FAILURE() << "weighed";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.Reason);
    }
  }
}

TEST(ExplicitWeights, PairsAreChargedAsWeighings) {
  auto file = RoofFigure();
  OnlyNamedObject(*file).Weights.Add(WeightsOf("m", kRoofWeights));
  SelectSequence(*file, -1);  // gives back what the load's selection took
  const int64_t before = file->Weighings.Used();
  SelectSequence(*file, 0);
  // The points' pairs, 1 1 2 1 1 2, then those of points 3 and 2 again for their second
  // drawn vertices.
  EXPECT_EQ(file->Weighings.Used() - before, 8 + 1 + 2);
}

namespace {
// Calls visit(component, first vertex) for each mesh of the object, groups opened.
template <typename F>
int VisitMeshes(const TObjectList<TBaseObject>& components, int first, F&& visit) {
  for (const auto& component : components) {
    if (const auto* group = dynamic_cast<const TGroup*>(component.get())) VisitMeshes(group->Children, first, visit);
    else if (const auto* mesh = dynamic_cast<const TMesh*>(component.get())) visit(*mesh, first);
    first += component->VertexCount();
  }
  return first;
}

void CollectNamedObjects(const TBone& bone, std::vector<const TNamedObject*>& out) {
  for (const auto& named : bone.NamedObjects) out.push_back(named.get());
  for (const auto& child : bone.Children) CollectNamedObjects(*child, out);
}
}  // namespace

// The corpus's weighted figures, bent at two joints: every vertex of a component with the
// file's weights lands at the blend of its bones' transforms by those weights.
TEST(ExplicitWeights, TheCorpusFiguresMoveByTheirOwnWeights) {
  const std::string dir = CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus folder";
  int blended = 0;
  bool read = false;
  for (const char* name : {"Weights_Simple.an8", "Weights_Complex.an8"}) {
    SCOPED_TRACE(name);
    auto file = LoadScene(ReadFileText(dir + "/" + name) +
                          SequenceText(ConstantAngle("bone01", "X", 30) + ConstantAngle("bone02", "Z", 50),
                                       "figure01"));
    const std::vector<TVector3> rest = Repose(*file);
    std::vector<const TNamedObject*> named;
    CollectNamedObjects(*file->Figures[0]->Root, named);
    for (const TNamedObject* n : named) {
      read = read || !n->Weights.Empty();
      VisitMeshes(n->Object->Components, n->FirstVertex, [&](const TMesh& mesh, int first) {
        const TComponentWeights* own = nullptr;
        for (const auto& w : n->Weights)
          if (!own && w->ComponentName == mesh.Name) own = w.get();
        if (!own) return;
        for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
          const size_t p = size_t(mesh.VertexPoints[v]), k = size_t(first) + v;
          ASSERT_LT(p + 1, own->PointStart.size());
          std::vector<std::pair<const TMatrix4*, float>> shares;
          for (int32_t j = own->PointStart[p]; j < own->PointStart[p + 1]; ++j) {
            const TWeightPair& pair = own->Pairs[size_t(j)];
            shares.push_back({&n->WeightedBy[pair.Link]->Bone->SkinMatrix, pair.Weight});
          }
          SCOPED_TRACE(testing::Message() << mesh.Name << " vertex " << v);
          ExpectPoint(file->Vertices[k], Blend(shares, rest[k]), 1e-3f);
          blended += shares.size() > 1;
        }
      });
    }
  }
  // Until the reader keeps named objects' weights there is nothing to compare.
  if (!read) GTEST_SKIP() << "the reader does not keep namedobject weights yet";
  EXPECT_GT(blended, 0);
}

// Weights_Simple's weights name "cylinder01", a component its object does not have: its
// one mesh is "mesh01" (the modeller's conversion of a cylinder), so the mesh is weighed by
// the capsules. Those weigh the points the file gives 0.5 and 0.5 equally too: bent at
// the joint, they move halfway between bone01's and bone02's transforms.
TEST(ExplicitWeights, TheVerticesWeightedHalfAndHalfMoveHalfway) {
  const std::string dir = CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus folder";
  auto file = LoadScene(ReadFileText(dir + "/Weights_Simple.an8") +
                        SequenceText(ConstantAngle("bone01", "X", 30) + ConstantAngle("bone02", "Z", 50), "figure01"));
  const std::vector<TVector3> rest = Repose(*file);
  const TBone& bone01 = *file->Figures[0]->Root->Children[0];
  const TBone& bone02 = *bone01.Children[0];
  const TNamedObject& named = *bone01.NamedObjects[0];
  if (named.Weights.Empty()) GTEST_SKIP() << "the reader does not keep namedobject weights yet";
  const TComponentWeights& weights = *named.Weights[0];
  const auto& mesh = dynamic_cast<const TMesh&>(*named.Object->Components[0]);
  EXPECT_EQ(weights.ComponentName, "cylinder01");
  EXPECT_EQ(mesh.Name, "mesh01");
  int halfway = 0;
  for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
    const size_t p = size_t(mesh.VertexPoints[v]);
    ASSERT_LT(p + 1, weights.PointStart.size());
    const TWeightPair* pairs = weights.Pairs.data() + weights.PointStart[p];
    if (weights.PointStart[p + 1] - weights.PointStart[p] != 2 || pairs[0].Weight != 0.5f || pairs[1].Weight != 0.5f)
      continue;
    const size_t k = size_t(named.FirstVertex) + v;
    ExpectPoint(file->Vertices[k], Blend({{&bone01.SkinMatrix, 1}, {&bone02.SkinMatrix, 1}}, rest[k]), 1e-3f);
    EXPECT_GT(PointDistance(file->Vertices[k], rest[k]), 1);
    ++halfway;
  }
  EXPECT_EQ(halfway, 8);  // four points, each drawn on two sides of the square tube
}
