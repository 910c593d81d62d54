// The keywords of the modeller's current files: each path read into the scene, and the
// reader as strict as before around them.
#include <gtest/gtest.h>

#include <functional>

#include "tests/reader/ParserFixture.h"

namespace {
// Casts component i of the first object to T and throws on another kind, so a case reading the
// wrong component fails with a message instead of dereferencing null.
template <typename T>
T& Component(TAni8File& file, int i) {
  auto* c = dynamic_cast<T*>(file.Objects[0]->Components[i]);
  if (!c) throw std::runtime_error("unexpected component kind");
  return *c;
}

// First named object of the first figure's root bone; the figure cases below put exactly one
// there.
TNamedObject& FirstNamedObject(TAni8File& file) { return *file.Figures[0]->Root->NamedObjects[0]; }

const std::string kTriangle = "mesh { points { (0 0 0) (1 0 0) (0 1 0) } faces { 3 0 0 -1 ( (0) (1) (2) ) } }";
}  // namespace

TEST(CurrentVocabulary, EachPathIsRead) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::function<void(TAni8File&)> Check;
  };
  // Each case is a file text plus checks on the scene it gives; its name goes into the trace so a
  // failure points at its case.
  const TCase cases[] = {
      {"ambient and its lock, the 1.00 spellings",
       R"(material { "m" surface { lockambientdiffuse { } ambient { rgb { 1 2 3 } factor { 0.5 } } } })",
       [](TAni8File& f) {
         const TSurface& s = f.Materials[0]->Surface;
         // The 1.00 spellings 'lockambientdiffuse' and 'ambient' fill the same fields as the older
         // 'ambiant' spelling.
         EXPECT_TRUE(s.LockAmbiantDiffuse);
         EXPECT_EQ(s.Ambiant.Rgb.G, 2);
         EXPECT_EQ(s.Ambiant.Factor, 0.5f);
       }},
      {"object layers, passed over",
       R"(object { "o" layers { visible { 1 1 1 1 1 1 1 1 } locked { 0 0 0 0 0 0 0 0 } default { 0 } } cube { } })",
       [](TAni8File& f) { EXPECT_EQ(f.Objects[0]->Components.Count(), 1); }},
      {"figure layers and a named object's layer",
       R"(figure { "f" layers { visible { 1 0 0 0 0 0 0 0 } default { 2 } } bone { "b" namedobject { "o" layer { 3 } } } })",
       [](TAni8File& f) { EXPECT_EQ(FirstNamedObject(f).ObjectName, "o"); }},
      {"geodesic sphere", R"(object { "o" sphere { diameter { 2 } longlat { 4 3 } geodesic { 2 } } })",
       [](TAni8File& f) {
         // The sphere keeps the file's level 2, and its vertices are generated at load, 18 for
         // this one.
         EXPECT_EQ(Component<TSphere>(f, 0).Geodesic, 2);
         EXPECT_EQ(Component<TSphere>(f, 0).Vertices.size(), 18u);
       }},
      {"longlat sphere stays one", R"(object { "o" sphere { diameter { 2 } longlat { 4 3 } } })",
       [](TAni8File& f) { EXPECT_EQ(Component<TSphere>(f, 0).Geodesic, -1); }},
      {"nested groups",
       R"(object { "o" group { name { "outer" } group { name { "inner" } base { origin { (1 2 3) } } )" + kTriangle +
           R"( group { } } )" + kTriangle + " } }",
       [](TAni8File& f) {
         // outer holds the inner group and a triangle mesh; inner holds a triangle and, last, an
         // empty group, so outer's vertex count is 3 + 3 = 6, with the empty group adding none.
         const TGroup& outer = Component<TGroup>(f, 0);
         ASSERT_EQ(outer.Children.Count(), 2);
         const auto* inner = dynamic_cast<const TGroup*>(outer.Children[0]);
         ASSERT_NE(inner, nullptr);
         EXPECT_EQ(inner->Name, "inner");
         EXPECT_EQ(inner->Base.Origin.z, 3.0f);
         ASSERT_EQ(inner->Children.Count(), 2);
         EXPECT_NE(dynamic_cast<const TGroup*>(inner->Children[1]), nullptr);
         EXPECT_EQ(outer.VertexCount(), 6);
       }},
      {"cylinder caps and the far diameter",
       R"(object { "o" cylinder { diameter { 2 } topdiameter { 0 } capstart { } }
                   cylinder { diameter { 3 } capend { } } })",
       [](TAni8File& f) {
         // The cone keeps topdiameter 0 as given, and capstart alone sets only CapStart.
         const TCylinder& cone = Component<TCylinder>(f, 0);
         EXPECT_TRUE(cone.CapStart);
         EXPECT_FALSE(cone.CapEnd);
         EXPECT_EQ(cone.TopDiameter, 0.0f);
         const TCylinder& plain = Component<TCylinder>(f, 1);
         EXPECT_FALSE(plain.CapStart);
         EXPECT_TRUE(plain.CapEnd);
         EXPECT_EQ(plain.TopDiameter, 3.0f);  // no topdiameter: the same at both ends
       }},
      {"named object scale", R"(figure { "f" bone { "b" namedobject { "o" scale { 0.75 } } } })",
       [](TAni8File& f) { EXPECT_EQ(FirstNamedObject(f).Scale, 0.75f); }},
      {"named object without scale", R"(figure { "f" bone { "b" namedobject { "o" } } })",
       [](TAni8File& f) { EXPECT_EQ(FirstNamedObject(f).Scale, 1.0f); }},
      {"explicit weights",
       R"(figure { "f" bone { "b" namedobject { "o" weightedby { "b" } weightedby { "c" }
            weights { "mesh01"
              (1 (0 1))(2 (0 0.500) (1 0.500))
              (0) }
            weights { "mesh02" } } } })",
       [](TAni8File& f) {
         // Only the two weights chunks become Weights entries. PointStart is a running offset into
         // Pairs: point 0 has 1 pair, point 1 has 2 and point 2 none, giving {0, 1, 3, 3}, so
         // Pairs[2] is point 1's second pair, link 1 with weight 0.5.
         const TNamedObject& named = FirstNamedObject(f);
         ASSERT_EQ(named.Weights.Count(), 2);
         const TComponentWeights& w = *named.Weights[0];
         EXPECT_EQ(w.ComponentName, "mesh01");
         EXPECT_EQ(w.PointStart, (std::vector<int32_t>{0, 1, 3, 3}));
         ASSERT_EQ(w.Pairs.size(), 3u);
         EXPECT_EQ(w.Pairs[2].Link, 1);
         EXPECT_EQ(w.Pairs[2].Weight, 0.5f);
         // A weights chunk with no points still gets the single closing offset 0.
         EXPECT_EQ(named.Weights[1]->PointStart, (std::vector<int32_t>{0}));
       }},
      {"environment frame rate",
       R"(environment { grid { 1 10 50 50 } lighting { intensity { 1 } ambientintensity { 0.20000 } }
                        framerate { 30 } limitplayback { } film { size { 400 300 } ratio { 4 3 } } })",
       [](TAni8File& f) { EXPECT_EQ(f.FrameRate, 30.0f); }},
      {"environment without a frame rate", R"(environment { grid { 1 10 50 50 } })",
       [](TAni8File& f) { EXPECT_EQ(f.FrameRate, 24.0f); }},
      {"a frame rate of 0 keeps the default", R"(environment { framerate { 0 } })",
       [](TAni8File& f) { EXPECT_EQ(f.FrameRate, 24.0f); }},
  };
  // ASSERT_NO_THROW leaves the whole test at the first case that fails to read, so the later cases
  // are not run.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TAni8File> file;
    ASSERT_NO_THROW(file = ReadScene(c.Text));
    c.Check(*file);
  }
}

// Beside the new keywords the reader stays strict: anything else is still an error at its
// own line and column.
TEST(CurrentVocabulary, UnknownKeywordsStillFailWhereTheyStand) {
  // For an unknown keyword the column is the one just after it: 'subdivision' in the third case
  // spans columns 22 to 32 and the error names 33. Elsewhere it is where the unexpected character
  // stands, such as the ')' at column 65 where a second pair should begin, or the '.' of 2.5 at
  // column 28.
  const struct {
    const char* Text;
    const char* Error;
  } cases[] = {
      {"material { \"m\" surface {\n ambience { } } }", "Parser error in line 2, colum 10"},
      {"object { \"o\" group { group {\n  sphere { } } } }", "Parser error in line 2, colum 9"},
      {"object { \"o\" group { subdivision { } } }", "Parser error in line 1, colum 33"},
      {"figure { \"f\" bone { \"b\" namedobject { \"o\"\n scales { 1 } } } }", "Parser error in line 2, colum 8"},
      {"figure { \"f\" layer { 1 } }", "Parser error in line 1, colum 19"},
      {"object { \"o\" layer { 1 } }", "Parser error in line 1, colum 19"},
      {"object { \"o\" sphere { geodesics { 1 } } }", "Parser error in line 1, colum 32"},
      {"figure { \"f\" bone { \"b\" namedobject { \"o\" weights { \"c\" (2 (0 1)) } } } }",
       "Parser error in line 1, colum 65"},
      {"figure { \"f\" bone { \"b\" namedobject { \"o\" weights { (1 (0 1)) } } } }",
       "Parser error in line 1, colum 53"},
      {"environment { framerate { 2.5 } }", "Parser error in line 1, colum 28"},
      {"scene { \"s\" objectelement { \"e\" loc { (0 0 0) } } }", "Parser error in line 1, colum 33"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string message = ParseErrorOf([&] { ReadScene(c.Text); });
    // Only the first line of the message is compared; text from a '\r' on is cut, and a message
    // without one is kept whole.
    EXPECT_EQ(message.substr(0, message.find('\r')), c.Error);
  }
  // -1 is the value a longlat sphere carries, yet written in the file it fails as a conversion
  // error, not a parse error.
  EXPECT_THROW(ReadScene("object { \"o\" sphere { geodesic { -1 } } }"), EConvertError);
}

// kMaxGroupDepth nested groups read; one level more, or a far deeper nesting, fails with a parse
// error.
TEST(CurrentVocabulary, GroupDepthIsBounded) {
  auto nested = [](int depth) {
    std::string text = "object { \"o\" ";
    for (int i = 0; i < depth; ++i) text += "group { ";
    for (int i = 0; i < depth; ++i) text += "} ";
    return text + "}";
  };
  EXPECT_NO_THROW(ReadScene(nested(kMaxGroupDepth)));
  EXPECT_THROW(ReadScene(nested(kMaxGroupDepth + 1)), EParserError);
  EXPECT_THROW(ReadScene(nested(100000)), EParserError);
}

TEST(CurrentVocabulary, ExplicitWeightsAreChargedBeforeTheyAreStored) {
  // A pair count the text cannot back fails on the budget, not on memory.
  auto parser = ParserOver("{ \"c\" (2147483647 (0 1)) }");
  TVertexBudget budget;
  parser.Budget = &budget;
  EXPECT_THROW(parser.ReadComponentWeights(), std::length_error);
  // Every point and pair draws on the budget.
  auto counted = ParserOver("{ \"c\" (1 (0 1)) (2 (0 0.5) (1 0.5)) }");
  TVertexBudget used;
  counted.Budget = &used;
  counted.ReadComponentWeights();
  // Two points plus three pairs draw 2 + 3 = 5.
  EXPECT_EQ(used.Used(), 5);
}

TEST(CurrentVocabulary, ScenesKeepTheirElements) {
  // The camera and the controller inside the figure element add no elements, so the first scene
  // keeps three, in file order.
  auto file = ReadScene(R"(scene { "scene01"
      frames { 120 } groundgrid { 1 } shadowbias { 0.001 } background { 153 153 153 }
      camera { "camera01" loc { (0 0 100) } orientation { (0 0 0 1) } fov { 60 } number { 1 } }
      objectelement { "level" "terrain"
        loc { (1 2 3) } orientation { (0 0.70711 0 0.70711) } scale { 2.5 } castshadow { } }
      figureelement { "hero" "walker"
        loc { (0 -1 0) } castshadow { } receiveshadows { }
        controller { "joint.arm-X" track { floatkey { 0 10 } } } }
      objectelement { "bare" "nothing" } }
    scene { "empty" })");
  ASSERT_EQ(file->Scenes.Count(), 2);
  const TScene& scene = *file->Scenes[0];
  EXPECT_EQ(scene.Name, "scene01");
  EXPECT_EQ(scene.Frames, 120);
  ASSERT_EQ(scene.Elements.Count(), 3);
  const TSceneElement& level = *scene.Elements[0];
  EXPECT_EQ(level.Kind, TSceneElement::TKind::Object);
  EXPECT_EQ(level.Name, "level");
  EXPECT_EQ(level.TargetName, "terrain");
  EXPECT_EQ(level.Location.z, 3.0f);
  EXPECT_EQ(level.Orientation.y, 0.70711f);
  EXPECT_EQ(level.Scale, 2.5f);
  const TSceneElement& hero = *scene.Elements[1];
  EXPECT_EQ(hero.Kind, TSceneElement::TKind::Figure);
  EXPECT_EQ(hero.TargetName, "walker");
  EXPECT_EQ(hero.Location.y, -1.0f);
  // hero has no orientation chunk, so it gets w = 1, the identity rotation, and a scale of 1.
  EXPECT_EQ(hero.Orientation.w, 1.0f);
  EXPECT_EQ(hero.Scale, 1.0f);
  // A scene with only a name still appears, with no elements.
  EXPECT_EQ(file->Scenes[1]->Elements.Count(), 0);
}
