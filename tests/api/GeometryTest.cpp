// The geometry the API gives for exporters: what the drawing draws, cut into triangles,
// with placements, materials, bones, weights and tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "morvel/Geometry.h"
#include "morvel/Scene.h"
#include "tests/support/TestFiles.h"

namespace {
std::unique_ptr<morvel::Scene> LoadText(const std::string& text) {
  TTempFile file(text);
  morvel::LoadResult result = morvel::Load(file.Path());
  EXPECT_TRUE(result) << result.Error.Message;
  return std::move(result.Scene);
}

void ExpectNear(const morvel::Vec3& a, float x, float y, float z) {
  EXPECT_NEAR(a.X, x, 1e-5);
  EXPECT_NEAR(a.Y, y, 1e-5);
  EXPECT_NEAR(a.Z, z, 1e-5);
}

// A mesh of one quad and one pentagon, each with its own material; a group holding it.
constexpr const char* kMeshes = R"(
object { "o"
  material { "red" surface { diffuse { rgb { 255 0 0 } factor { 1 } } } }
  material { "blue" surface { diffuse { rgb { 0 0 255 } factor { 1 } } } }
  group { name { "g" } base { origin { (1 2 3) } orientation { (0 0 0.70711 0.70711) } }
    mesh { name { "m" }
      materiallist { materialname { "red" } materialname { "blue" } }
      points { (0 0 0) (1 0 0) (1 1 0) (0 1 0) (2 0 0) (3 0 0) (3 1 0) }
      faces { 4 0 0 -1 ( (0) (1) (2) (3) ) 5 0 1 -1 ( (1) (4) (5) (6) (2) ) } } }
}
)";

// A root bone along +y and a child turned 90 degrees about z, each weighing a point.
constexpr const char* kFigure = R"(
object { "dot" mesh { points { (0 0.5 0) (0 0 0) (1 0 0) } faces { 3 0 0 -1 ( (0) (1) (2) ) } } }
figure { "f"
  bone { "root" length { 1 } influence { 0 100 200 1 100 200 }
    namedobject { "dot" weightedby { "root" } }
    bone { "child" length { 2 } orientation { (0 0 0.70711 0.70711) } } } }
sequence { "s" figure { "f" } frames { 10 }
  jointangle { "root" "X" track { floatkey { 0 0 } floatkey { 10 90 } } }
  jointangle { "child" "Y" track { floatkey { 0 10 } } }
  jointangle { "child" "Y" track { floatkey { 0 20 } } }
}
)";
}  // namespace

TEST(Geometry, MeshFacesAreCutAsDrawnAndGroupedByMaterial) {
  auto scene = LoadText(kMeshes);
  const morvel::SceneGeometry geometry = morvel::GetGeometry(*scene);
  ASSERT_EQ(geometry.Objects.size(), 1u);
  const morvel::ComponentGeometry& group = geometry.Objects[0].Components.at(0);
  EXPECT_EQ(group.Kind, morvel::ComponentKind::Group);
  ExpectNear(group.Location, 1, 2, 3);
  EXPECT_NEAR(group.Orientation.Z, 0.70711f, 1e-5);
  EXPECT_NEAR(group.Placement.M[13], 2, 1e-6);
  const morvel::ComponentGeometry& mesh = group.Children.at(0);
  EXPECT_EQ(mesh.Name, "m");
  EXPECT_EQ(mesh.Kind, morvel::ComponentKind::Mesh);
  ASSERT_EQ(mesh.Mesh.Groups.size(), 2u);
  // Faces are drawn with their points reversed, as a fan about the first drawn point.
  EXPECT_EQ(mesh.Mesh.Groups[0].Indices, (std::vector<uint32_t>{3, 2, 1, 3, 1, 0}));
  EXPECT_EQ(mesh.Mesh.Groups[1].Indices, (std::vector<uint32_t>{2, 6, 5, 2, 5, 4, 2, 4, 1}));
  const auto& materials = geometry.Materials;
  EXPECT_EQ(materials.at(size_t(mesh.Mesh.Groups[0].Material)).Name, "red");
  EXPECT_EQ(materials.at(size_t(mesh.Mesh.Groups[1].Material)).Name, "blue");
  EXPECT_EQ(materials.at(size_t(mesh.Mesh.Groups[1].Material)).Object, "o");
  EXPECT_FLOAT_EQ(materials.at(size_t(mesh.Mesh.Groups[1].Material)).Diffuse.B, 1);
  ASSERT_EQ(mesh.Mesh.Positions.size(), 7u);
  ExpectNear(mesh.Mesh.Positions[6], 3, 1, 0);
  EXPECT_TRUE(mesh.Mesh.TexCoords.empty());
}

TEST(Geometry, PrimitivesAreTheQuadsAndStripsTheyDraw) {
  auto scene = LoadText(R"(object { "o"
      cube { name { "c" } scale { 1 1 1 } divisions { 2 1 1 } }
      sphere { name { "s" } diameter { 2 } longlat { 8 4 } } })");
  const morvel::SceneGeometry geometry = morvel::GetGeometry(*scene);
  const auto& components = geometry.Objects.at(0).Components;
  ASSERT_EQ(components.size(), 2u);
  size_t cubeTriangles = 0, sphereTriangles = 0;
  for (const auto& group : components[0].Mesh.Groups) cubeTriangles += group.Indices.size() / 3;
  for (const auto& group : components[1].Mesh.Groups) sphereTriangles += group.Indices.size() / 3;
  // Two faces of 2 by 1 quads and four of 1 by 1 or 2 by 1: 2+1+2+1+2+2 quads.
  EXPECT_EQ(components[0].Kind, morvel::ComponentKind::Cube);
  EXPECT_EQ(cubeTriangles, 2u * 10);
  // 4 bands of 8 quads; the quads at the poles have two corners in one place, not one
  // vertex, so none is dropped.
  EXPECT_EQ(sphereTriangles, 2u * 8 * 4);
  // Without a material of their own they are drawn with the modeller's default one.
  ASSERT_EQ(components[0].Mesh.Groups.size(), 1u);
  const morvel::MaterialInfo& material = geometry.Materials.at(size_t(components[0].Mesh.Groups[0].Material));
  EXPECT_EQ(material.Name, " -- default --");
  EXPECT_NEAR(material.Diffuse.R, 224 * 0.7 / 255, 1e-6);
}

TEST(Geometry, TextureCoordinatesOfTheDrawnVertices) {
  auto scene = LoadText(R"(object { "o" mesh { name { "m" }
      points { (0 0 0) (1 0 0) (0 1 0) } texcoords { (0 0) (1 0) (0 0.25) }
      faces { 3 4 0 -1 ( (0 0) (1 1) (2 2) ) } } })");
  const morvel::SceneGeometry geometry = morvel::GetGeometry(*scene);
  const morvel::MeshGeometry& mesh = geometry.Objects.at(0).Components.at(0).Mesh;
  ASSERT_EQ(mesh.TexCoords.size(), mesh.Positions.size());
  ASSERT_EQ(mesh.TexCoords.size(), 3u);
  EXPECT_FLOAT_EQ(mesh.TexCoords[2].V, 0.25f);
}

TEST(Geometry, FigureBonesRestFramesAndSkin) {
  auto scene = LoadText(kFigure);
  const morvel::SceneGeometry geometry = morvel::GetGeometry(*scene);
  ASSERT_EQ(geometry.Figures.size(), 1u);
  const morvel::FigureGeometry& figure = geometry.Figures[0];
  ASSERT_EQ(figure.Bones.size(), 2u);
  EXPECT_EQ(figure.Bones[0].Name, "root");
  EXPECT_EQ(figure.Bones[0].Parent, -1);
  EXPECT_EQ(figure.Bones[1].Parent, 0);
  EXPECT_FLOAT_EQ(figure.Bones[1].Length, 2);
  // The child's joint is at the root's tip, turned 90 degrees about z.
  const morvel::Mat4& rest = figure.Bones[1].Rest;
  EXPECT_NEAR(rest.M[13], 1, 1e-6);
  EXPECT_NEAR(rest.M[1], 1, 1e-5);  // its x axis points along figure +y
  for (const morvel::BoneGeometry& bone : figure.Bones)
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        double sum = 0;
        for (int k = 0; k < 4; ++k) sum += double(bone.Rest.M[4 * k + r]) * bone.InverseRest.M[4 * c + k];
        EXPECT_NEAR(sum, r == c ? 1 : 0, 1e-5) << bone.Name;
      }
  ASSERT_EQ(figure.Skin.Positions.size(), 3u);
  ExpectNear(figure.Skin.Positions[0], 0, 0.5f, 0);
  ASSERT_EQ(figure.Weights.size(), 3u);
  ASSERT_EQ(figure.Weights[0].Influences.size(), 1u);
  EXPECT_EQ(figure.Weights[0].Influences[0].Bone, 0);
  EXPECT_FLOAT_EQ(figure.Weights[0].Influences[0].Weight, 1);
  EXPECT_FLOAT_EQ(figure.Weights[0].Total, 1);
}

TEST(Geometry, TracksTurnTheBonesPosingBindsThemTo) {
  auto scene = LoadText(kFigure);
  const morvel::SceneGeometry geometry = morvel::GetGeometry(*scene);
  ASSERT_EQ(geometry.Sequences.size(), 1u);
  const morvel::SequenceGeometry& sequence = geometry.Sequences[0];
  EXPECT_EQ(sequence.Figure, 0);
  EXPECT_EQ(sequence.Frames, 10);
  ASSERT_EQ(sequence.Tracks.size(), 3u);
  EXPECT_EQ(sequence.Tracks[0].Bones, std::vector<int>{0});
  EXPECT_TRUE(sequence.Tracks[1].Bones.empty());  // replaced by the later track of that bone and axis
  EXPECT_EQ(sequence.Tracks[2].Bones, std::vector<int>{1});
  ASSERT_EQ(sequence.Tracks[0].Keys.size(), 2u);
  EXPECT_EQ(sequence.Tracks[0].Keys[1].Frame, 10);
  EXPECT_FLOAT_EQ(sequence.Tracks[0].Keys[1].Degrees, 90);
}

TEST(Geometry, BoneTurnsAndSkinFollowTheShownSequence) {
  auto scene = LoadText(kFigure);
  ASSERT_EQ(scene->GetShown().Kind, morvel::ShownKind::Sequence);
  const std::vector<morvel::Quat> turns = morvel::BoneTurns(*scene, 5);
  ASSERT_EQ(turns.size(), 2u);
  // 45 degrees about x at frame 5.
  EXPECT_NEAR(turns[0].X, std::sin(std::numbers::pi / 8), 1e-6);
  EXPECT_NEAR(turns[0].W, std::cos(std::numbers::pi / 8), 1e-6);
  // The child: its rest turn about z, then 20 degrees about its y.
  const double a = std::numbers::pi / 4, b = std::numbers::pi / 18;
  EXPECT_NEAR(turns[1].X, -std::sin(a) * std::sin(b), 1e-5);
  EXPECT_NEAR(turns[1].Y, std::cos(a) * std::sin(b), 1e-5);
  EXPECT_NEAR(turns[1].Z, std::sin(a) * std::cos(b), 1e-5);
  EXPECT_NEAR(turns[1].W, std::cos(a) * std::cos(b), 1e-5);

  ASSERT_TRUE(scene->SetFrame(10));
  const std::vector<morvel::Vec3> skin = morvel::SkinPositions(*scene);
  ASSERT_EQ(skin.size(), 3u);
  ExpectNear(skin[0], 0, 0, 0.5f);  // turned 90 degrees about x with the root
}

TEST(Geometry, GettingItLeavesWhatIsShownAndItsFrame) {
  auto scene = LoadText(kFigure);
  ASSERT_TRUE(scene->SetFrame(7));
  const std::vector<morvel::Vec3> before = morvel::SkinPositions(*scene);
  const morvel::Shown shown = scene->GetShown();
  morvel::GetGeometry(*scene);
  EXPECT_TRUE(scene->GetShown() == shown);
  EXPECT_EQ(scene->Frame(), 7);
  const std::vector<morvel::Vec3> after = morvel::SkinPositions(*scene);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) ExpectNear(after[i], before[i].X, before[i].Y, before[i].Z);
}
