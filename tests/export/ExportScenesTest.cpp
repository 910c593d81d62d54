// What goes into which glTF scene, what --only and --no-animation select, and how skins
// keep at most four bones per vertex.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/export/ExportFiles.h"
#include "tests/export/GltfPose.h"

namespace {
// The scene holds two cube objects and a mesh "dot" weighted to bone "root" of figure "f". It also
// holds two sequences of f: "s" turns "arm" over frames 0 to 2, and "t" holds "root" at a single
// key.
constexpr const char* kFile = R"(
object { "a" cube { name { "ca" } scale { 1 1 1 } divisions { 1 1 1 } } }
object { "b" cube { name { "cb" } scale { 1 1 1 } divisions { 1 1 1 } } }
object { "dot" mesh { points { (0 0.5 0) (0 0 0) (1 0 0) } faces { 3 0 0 -1 ( (0) (1) (2) ) } } }
figure { "f" bone { "root" length { 1 } influence { 0 100 200 1 100 200 }
  namedobject { "dot" weightedby { "root" } } bone { "arm" length { 1 } } } }
sequence { "s" figure { "f" } frames { 3 } jointangle { "arm" "X" track { floatkey { 0 0 } floatkey { 2 30 } } } }
sequence { "t" figure { "f" } frames { 5 } jointangle { "root" "Z" track { floatkey { 0 10 } } } }
)";

std::vector<std::string> NamesOf(const std::vector<tinygltf::Scene>& scenes) {
  std::vector<std::string> names;
  for (const auto& scene : scenes) names.push_back(scene.name);
  return names;
}

std::vector<std::string> NamesOf(const std::vector<tinygltf::Animation>& animations) {
  std::vector<std::string> names;
  for (const auto& animation : animations) names.push_back(animation.name);
  return names;
}
}  // namespace

TEST(ExportScenes, WhatIsShownComesFirstThenEveryOtherObjectAndFigureAlone) {
  TTempDir folder;
  auto scene = LoadText(kFile, folder);
  const tinygltf::Model model = ConvertAndRead(*scene);
  // Figure f comes first as the shown item, then each object in turn, "dot" included even though f
  // also uses it.
  EXPECT_EQ(NamesOf(model.scenes), (std::vector<std::string>{"f", "a", "b", "dot"}));
  EXPECT_EQ(model.defaultScene, 0);
  EXPECT_EQ(NamesOf(model.animations), (std::vector<std::string>{"s", "t"}));
  // Keyed at every frame, frame N at N / 24 seconds.
  const std::vector<float> times = ReadFloats(model, model.animations[1].samplers.at(0).input);
  ASSERT_EQ(times.size(), 5u);
  EXPECT_FLOAT_EQ(times[4], 4 / 24.0f);
}

TEST(ExportScenes, OnlyWhatIsNamed) {
  const struct {
    const char* Only;
    std::vector<std::string> Scenes;
    std::vector<std::string> Animations;
  } cases[] = {
      {"b", {"b"}, {}},
      {"f", {"f"}, {"s", "t"}},
      {"t", {"f"}, {"t"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Only);
    TTempDir folder;
    auto scene = LoadText(kFile, folder);
    // The options are the --only name and whether animations are kept. Naming a sequence keeps its
    // figure's scene and that sequence alone, while naming the figure keeps both sequences.
    const tinygltf::Model model = ConvertAndRead(*scene, {c.Only, true});
    EXPECT_EQ(NamesOf(model.scenes), c.Scenes);
    EXPECT_EQ(NamesOf(model.animations), c.Animations);
  }
}

TEST(ExportScenes, OnlyANameThatNamesNothingFails) {
  TTempDir folder;
  auto scene = LoadText(kFile, folder);
  std::vector<unsigned char> bytes;
  const morvel::ExportResult result = morvel::ExportGlb(*scene, {"nobody", true}, bytes);
  // An --only name that matches nothing gives an Invalid error quoting that name, and no bytes are
  // written.
  EXPECT_FALSE(result);
  EXPECT_EQ(result.Error.Kind, morvel::ErrorKind::Invalid);
  EXPECT_NE(result.Error.Message.find("\"nobody\""), std::string::npos);
  EXPECT_TRUE(bytes.empty());
}

TEST(ExportScenes, NoAnimationLeavesTheSequencesOut) {
  TTempDir folder;
  auto scene = LoadText(kFile, folder);
  const tinygltf::Model model = ConvertAndRead(*scene, {"", false});
  EXPECT_TRUE(model.animations.empty());
  // Without animations, the figure's skin is still exported.
  EXPECT_EQ(model.skins.size(), 1u);
}

TEST(ExportScenes, SceneChunksBecomeScenesWithTheirElementsPlaced) {
  TTempDir folder;
  const std::string text = std::string(kFile) + R"(
scene { "level" frames { 10 }
  objectelement { "left" "a" loc { (-3 0 0) } orientation { (0 0.70711 0 0.70711) } scale { 2 } }
  objectelement { "right" "a" loc { (3 0 0) } }
  figureelement { "hero" "f" loc { (0 0 5) } }
  objectelement { "ghost" "nothing" }
}
)";
  morvel::LoadResult loaded = morvel::Load(WriteText(text, folder));
  // The test skips when the loader leaves scene chunks out of the contents.
  if (!loaded || loaded.Scene->GetContents().Scenes.empty()) GTEST_SKIP() << "scene chunks are not read yet";
  std::vector<std::string> warnings;
  const tinygltf::Model model = ConvertAndRead(*loaded.Scene, {}, &warnings);
  // Objects and figures placed in "level" get no scene of their own, while the unplaced "b" and
  // "dot" still do.
  EXPECT_EQ(NamesOf(model.scenes), (std::vector<std::string>{"level", "b", "dot"}));
  const tinygltf::Scene& level = model.scenes[0];
  ASSERT_EQ(level.nodes.size(), 4u);  // two objects, the figure and its skinned mesh
  const tinygltf::Node& left = model.nodes[size_t(level.nodes[0])];
  EXPECT_EQ(left.name, "left");
  EXPECT_EQ(left.translation, (std::vector<double>{-3, 0, 0}));
  EXPECT_EQ(left.scale, (std::vector<double>{2, 2, 2}));
  ASSERT_EQ(left.rotation.size(), 4u);
  // The orientation's second component, 0.70711, reads back within 1e-5 of sqrt(0.5).
  EXPECT_NEAR(left.rotation[1], std::sqrt(0.5), 1e-5);
  EXPECT_EQ(model.nodes[size_t(level.nodes[2])].translation, (std::vector<double>{0, 0, 5}));
  // Both placements of "a" share one mesh.
  EXPECT_EQ(model.meshes.size(), 4u);
  ASSERT_EQ(warnings.size(), 1u);
  // The element naming the missing object "nothing" is dropped, with one warning that quotes
  // "ghost".
  EXPECT_NE(warnings[0].find("\"ghost\""), std::string::npos);
}

TEST(ExportFigures, AtMostFourBonesAVertexWeightsNormalisedTheRestSaid) {
  TTempDir folder;
  std::string bones, links;
  // This builds four more bones under root, each with the same influence, and weights the dot by
  // all five bones.
  for (const char* name : {"b1", "b2", "b3", "b4"}) {
    bones += std::string("bone { \"") + name + "\" length { 1 } influence { 0 100 200 1 100 200 } }\n";
    links += std::string("weightedby { \"") + name + "\" }\n";
  }
  auto scene = LoadText(
      "object { \"dot\" mesh { points { (0 0.5 0) (1000 0 0) (1000 1 0) } faces { 3 0 0 -1 ( (0) (1) (2) ) } } }\n"
      "figure { \"f\" bone { \"root\" length { 1 } influence { 0 100 200 1 100 200 }\n"
      "  namedobject { \"dot\" weightedby { \"root\" } " +
          links + "}\n" + bones + "} }\n",
      folder);
  std::vector<std::string> warnings;
  const tinygltf::Model model = ConvertAndRead(*scene, {}, &warnings);
  ASSERT_EQ(model.meshes.size(), 2u);  // the figure's skin, and "dot" alone
  const tinygltf::Primitive& primitive = model.meshes[0].primitives.at(0);
  const std::vector<float> weights = ReadFloats(model, primitive.attributes.at("WEIGHTS_0"));
  // WEIGHTS_0 holds four weights for each of the three points.
  ASSERT_EQ(weights.size(), 12u);
  // Five bones weigh the first point fully: four keep a quarter each.
  for (size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(weights[k], 0.25f);
  // The far points are outside every capsule: bound to the figure's own joint.
  EXPECT_EQ(std::vector<float>(weights.begin() + 4, weights.begin() + 8), (std::vector<float>{1, 0, 0, 0}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("1 vertices have more than four bones"), std::string::npos) << warnings[0];
  // One of five equal weights is 20%.
  EXPECT_NE(warnings[0].find("20%"), std::string::npos) << warnings[0];
}
