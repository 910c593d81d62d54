// Converted files read back with tinygltf hold what the library draws: as many vertices
// and triangles, the same bounds, the same colours, and skins that a glTF player poses
// where the library poses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "export/GltfMaterials.h"
#include "morvel/Geometry.h"
#include "tests/export/ExportFiles.h"
#include "tests/export/GltfPose.h"

namespace {
// Vertex and triangle totals, summed the same way for the library's geometry and for the posed
// glTF meshes.
struct TCounts {
  size_t Vertices = 0, Triangles = 0;
};

// The vertices a mesh's triangles use, in order: the ones the converter keeps.
std::vector<uint32_t> UsedVertices(const morvel::MeshGeometry& mesh) {
  // A set gives each used index once and in ascending order, so indices {4, 1, 4} give {1, 4}. The
  // skin test pairs glTF vertex v with library vertex used[v].
  std::set<uint32_t> used;
  for (const auto& group : mesh.Groups) used.insert(group.Indices.begin(), group.Indices.end());
  return {used.begin(), used.end()};
}

// Counts only the vertices that indices use. Triangles are three indices each, summed over the
// groups.
void AddCounts(const morvel::MeshGeometry& mesh, TCounts& counts) {
  counts.Vertices += UsedVertices(mesh).size();
  for (const auto& group : mesh.Groups) counts.Triangles += group.Indices.size() / 3;
}

// Adds a component's mesh and, recursively, those of all its children.
void AddCounts(const morvel::ComponentGeometry& component, TCounts& counts) {
  AddCounts(component.Mesh, counts);
  for (const auto& child : component.Children) AddCounts(child, counts);
}

// What the library draws of what the scene shows.
TCounts ShownCounts(const morvel::Scene& scene, const morvel::SceneGeometry& geometry) {
  TCounts counts;
  const morvel::Shown shown = scene.GetShown();
  // An object is counted only with an index of at least 0. A figure counts its skin, and a
  // sequence counts the skin of its figure. Any other kind adds nothing.
  if (shown.Kind == morvel::ShownKind::Object && shown.Index >= 0) {
    for (const auto& component : geometry.Objects[size_t(shown.Index)].Components) AddCounts(component, counts);
  } else if (shown.Kind == morvel::ShownKind::Figure) {
    AddCounts(geometry.Figures[size_t(shown.Index)].Skin, counts);
  } else if (shown.Kind == morvel::ShownKind::Sequence) {
    AddCounts(geometry.Figures[size_t(geometry.Sequences[size_t(shown.Index)].Figure)].Skin, counts);
  }
  return counts;
}

// Returns the index of the first element whose name equals name, or -1. It serves tinygltf nodes,
// animations and materials alike.
template <typename List>
int IndexNamed(const List& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}

// The glTF scene holding the node of that name, and the node.
std::pair<int, int> FindNode(const tinygltf::Model& model, const std::string& name) {
  // Only scene roots are searched, so the node is found only when it is a root. A name not present
  // gives node -1, which no scene holds, hence {-1, -1}.
  const int node = IndexNamed(model.nodes, name);
  for (size_t s = 0; s < model.scenes.size(); ++s) {
    const auto& roots = model.scenes[s].nodes;
    if (std::find(roots.begin(), roots.end(), node) != roots.end()) return {static_cast<int>(s), node};
  }
  return {-1, node};
}

// Corpus files whose shown item is compared. Any that do not load are skipped.
const char* const kShownFirst[] = {
    "Cube_X2_Y3_Z5.an8",
    "Sphere_Lon11_Lat7.an8",
    "Cylinder_Lon4_Lat5.an8",
    "Cone_Lon5_Lat2_Mesh.an8",
    "Weights_Simple.an8",
    "Weights_Complex.an8",
    "Cat.an8",
    "Normals_Not_Smooth.an8",
    "models/shmup-spaceship_spaceship.an8",
};

// Corpus files with figures, whose skins are posed and compared.
const char* const kSkinned[] = {"Cat.an8", "Weights_Simple.an8", "Weights_Complex.an8"};
}  // namespace

TEST(RoundTrip, WhatIsShownFirstHasTheLibrarysCountsAndBounds) {
  int converted = 0;
  for (const char* file : kShownFirst) {
    SCOPED_TRACE(file);
    const auto scene = LoadCorpusFile(file);
    if (!scene) continue;  // not there, or not readable yet
    const morvel::SceneGeometry geometry = morvel::GetGeometry(*scene);
    const tinygltf::Model model = ConvertAndRead(*scene);
    const morvel::Shown shown = scene->GetShown();
    // A shown sequence is matched to the glTF animation of the same name and posed at time 0.
    // Otherwise no animation is applied.
    const int animation = shown.Kind == morvel::ShownKind::Sequence ? IndexNamed(model.animations, shown.Name) : -1;
    // Scene 0 is taken to hold what is shown.
    const std::vector<TPosedMesh> meshes = PoseScene(model, 0, animation, 0);

    TCounts gltf;
    morvel::Bounds bounds;
    for (const TPosedMesh& mesh : meshes) {
      gltf.Vertices += mesh.Positions.size();
      gltf.Triangles += mesh.Triangles;
      for (const TPoint& p : mesh.Positions) {
        const morvel::Vec3 q{float(p[0]), float(p[1]), float(p[2])};
        // The first point sets both corners, so the starting Min and Max of an empty Bounds never
        // enter the result.
        if (bounds.Empty) bounds.Min = bounds.Max = q;
        bounds.Empty = false;
        bounds.Min = {std::min(bounds.Min.X, q.X), std::min(bounds.Min.Y, q.Y), std::min(bounds.Min.Z, q.Z)};
        bounds.Max = {std::max(bounds.Max.X, q.X), std::max(bounds.Max.Y, q.Y), std::max(bounds.Max.Z, q.Z)};
      }
    }
    const TCounts library = ShownCounts(*scene, geometry);
    EXPECT_EQ(gltf.Vertices, library.Vertices);
    EXPECT_EQ(gltf.Triangles, library.Triangles);
    const morvel::Bounds expected = scene->GetBounds();
    ASSERT_EQ(bounds.Empty, expected.Empty);
    // The tolerance grows with the model's size: a bounds size of 10 gives 1e-5 * 11 = 1.1e-4.
    const float tolerance = 1e-5f * (1 + expected.Size());
    EXPECT_NEAR(bounds.Min.X, expected.Min.X, tolerance);
    EXPECT_NEAR(bounds.Min.Y, expected.Min.Y, tolerance);
    EXPECT_NEAR(bounds.Min.Z, expected.Min.Z, tolerance);
    EXPECT_NEAR(bounds.Max.X, expected.Max.X, tolerance);
    EXPECT_NEAR(bounds.Max.Y, expected.Max.Y, tolerance);
    EXPECT_NEAR(bounds.Max.Z, expected.Max.Z, tolerance);
    ++converted;
  }
  // The test is skipped rather than passed when no corpus file loaded, so a missing corpus shows
  // in the results.
  if (converted == 0) GTEST_SKIP() << "no corpus folder";
}

// The file's text with a sequence added that turns every bone of its first figure about
// every axis, each by its own angles.
std::string WithBendingSequence(const std::string& path, const morvel::FigureGeometry& figure) {
  // The file is read as bytes and copied unchanged, and the sequence text is appended after a
  // newline.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf() << "\nsequence { \"Bend\" figure { \"" << figure.Name << "\" } frames { 12 }\n";
  for (size_t b = 0; b < figure.Bones.size(); ++b)
    for (const char* axis : {"X", "Y", "Z"}) {
      // Each bone and axis gets its own start angle from -25 to 24, made from the bone index and
      // the axis letter's character code: bone 0 about X gives (0 + 88) % 50 - 25 = 13.
      const int start = int(b * 7 + axis[0]) % 50 - 25;
      // Keys at frames 0, 4 and 11 of 12 hold start, -start / 2 in integer division, and start +
      // 60. For 13 that is 13, -6 and 73.
      text << "jointangle { \"" << figure.Bones[b].Name << "\" \"" << axis << "\" track { floatkey { 0 " << start
           << " } floatkey { 4 " << -start / 2 << " } floatkey { 11 " << start + 60 << " } } }\n";
    }
  text << "}\n";
  return text.str();
}

TEST(RoundTrip, SkinPosedFromTheGltfAnimationIsTheLibrarysPose) {
  int posed = 0;
  for (const char* file : kSkinned) {
    SCOPED_TRACE(file);
    const auto original = LoadCorpusFile(file);
    if (!original) continue;  // not there, or not readable yet
    const morvel::SceneGeometry first = morvel::GetGeometry(*original);
    ASSERT_FALSE(first.Figures.empty());
    TTempDir folder;
    // The changed text is loaded from a temporary folder, and the corpus file is only read.
    const auto scene = LoadText(WithBendingSequence(original->Path(), first.Figures[0]), folder);
    ASSERT_TRUE(scene);
    const morvel::SceneGeometry geometry = morvel::GetGeometry(*scene);
    const tinygltf::Model model = ConvertAndRead(*scene);
    // Every sequence in the file is checked: the added Bend and any the file already had.
    for (size_t s = 0; s < geometry.Sequences.size(); ++s) {
      const morvel::SequenceGeometry& sequence = geometry.Sequences[s];
      SCOPED_TRACE(sequence.Name);
      const morvel::FigureGeometry& figure = geometry.Figures.at(size_t(sequence.Figure));
      // Library positions are indexed by original vertex and glTF ones by kept vertex. used maps
      // the second to the first.
      const std::vector<uint32_t> used = UsedVertices(figure.Skin);
      // The converter's skin node is named after the figure with " skin" appended, and it must be
      // a root of some glTF scene.
      const auto [gltfScene, node] = FindNode(model, figure.Name + " skin");
      ASSERT_GE(gltfScene, 0);
      const int animation = IndexNamed(model.animations, sequence.Name);
      // At least 1, so that frames - 1 stays at 0 or above for a sequence without frames.
      const int frames = std::max(sequence.Frames, 1);
      ASSERT_TRUE(scene->Show(morvel::Shown{morvel::ShownKind::Sequence, int(s), sequence.Name}));
      // The frames checked are the first, the last and two between: for 12 frames these are 0, 1,
      // 4, 6 and 11.
      for (const int frame : {0, 1, frames / 3, frames / 2, frames - 1}) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(scene->SetFrame(frame));
        const std::vector<morvel::Vec3> library = morvel::SkinPositions(*scene);
        // Library frame n is time n / frame rate in the glTF animation. With no matching animation
        // the time is not used, and 0 is passed.
        const double time = animation >= 0 ? frame / double(scene->FrameRate()) : 0;
        TPosedMesh mesh;
        // Only the skin node's mesh is kept. If none matches, mesh stays empty and the size check
        // fails.
        for (TPosedMesh& m : PoseScene(model, gltfScene, animation, time))
          if (m.Node == node) mesh = std::move(m);
        ASSERT_EQ(mesh.Positions.size(), used.size());
        // Ten times looser than the bounds test, and likewise scaled by the model's size.
        const double tolerance = 1e-4 * (1 + scene->GetBounds().Size());
        for (size_t v = 0; v < used.size(); ++v) {
          const morvel::Vec3& p = library.at(used[v]);
          const TPoint& q = mesh.Positions[v];
          // ASSERT stops at the first vertex off by more than the tolerance and names its library
          // index.
          ASSERT_NEAR(q[0], p.X, tolerance) << "vertex " << used[v];
          ASSERT_NEAR(q[1], p.Y, tolerance) << "vertex " << used[v];
          ASSERT_NEAR(q[2], p.Z, tolerance) << "vertex " << used[v];
        }
        ++posed;
      }
    }
  }
  if (posed == 0) GTEST_SKIP() << "no skinned corpus file loads";
}

TEST(RoundTrip, MaterialsCarryTheDrawnColours) {
  TTempDir folder;
  const auto scene = LoadText(
      "object { \"o\"\n"
      "  material { \"m\" surface {\n"
      "    diffuse { rgb { 255 128 0 } factor { 0.5 } }\n"
      "    emissive { rgb { 0 255 0 } factor { 2 } }\n"
      "    specular { rgb { 255 255 255 } factor { 0.2 } }\n"
      "    alpha { 204 } phongsize { 32 } } }\n"
      "  material { \"dull\" surface { diffuse { rgb { 10 20 30 } factor { 1 } } } }\n"
      "  cube { name { \"a\" } material { \"m\" } scale { 1 1 1 } divisions { 1 1 1 } }\n"
      "  cube { name { \"b\" } material { \"dull\" } scale { 1 1 1 } divisions { 1 1 1 } }\n"
      "}\n",
      folder);
  ASSERT_TRUE(scene);
  const tinygltf::Model model = ConvertAndRead(*scene);
  const int m = IndexNamed(model.materials, "m");
  ASSERT_GE(m, 0);
  const tinygltf::Material& shiny = model.materials[size_t(m)];
  // Each colour channel is rgb / 255 times the diffuse factor: red 255 * 0.5 / 255 = 0.5, green
  // 128 * 0.5 / 255 ≈ 0.251, blue 0. Alpha is 204 / 255 = 0.8.
  const std::vector<double> base{0.5, 128 * 0.5 / 255, 0, 204 / 255.0};
  for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(shiny.pbrMetallicRoughness.baseColorFactor[c], base[c], 1e-6);
  // An alpha below 1 makes the material blended.
  EXPECT_EQ(shiny.alphaMode, "BLEND");
  EXPECT_EQ(shiny.emissiveFactor, (std::vector<double>{0, 1, 0}));  // 2 clamped to 1
  EXPECT_EQ(shiny.pbrMetallicRoughness.metallicFactor, 0);
  // This is the same PhongSize 32 as in the roughness table: (2 / 34)^0.25 ≈ 0.4925, and the
  // specular factor 0.2 does not enter it.
  EXPECT_NEAR(shiny.pbrMetallicRoughness.roughnessFactor, std::pow(2 / 34.0, 0.25), 1e-6);

  const tinygltf::Material& dull = model.materials.at(size_t(IndexNamed(model.materials, "dull")));
  // With no alpha entry the material stays opaque.
  EXPECT_EQ(dull.alphaMode, "OPAQUE");
  EXPECT_NEAR(dull.pbrMetallicRoughness.baseColorFactor[2], 30 / 255.0, 1e-6);
  EXPECT_EQ(dull.pbrMetallicRoughness.roughnessFactor, 1);  // no highlight
}
