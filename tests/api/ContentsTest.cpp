// What a file holds, as the API reports it.
#include <gtest/gtest.h>

#include "morvel/Scene.h"
#include "tests/support/TestFiles.h"

namespace {
// One file with every kind of chunk the contents report: four textures (two plain names, an
// absolute Windows path, a relative path with a backslash, and one with no image), a global
// material, an object with its own material and three components, a figure of three bones, and a
// sequence.
const char* const kEverything = R"(header { version { "0.98" } build { "2008.05.04" } }
texture { "fur" file { "fur.png" } }
texture { "wall" file { "C:\\Users\\me\\wall.bmp" } }
texture { "sub" file { "maps\\x.png" } }
texture { "gone" file { "missing.png" } }
material { "red" surface { diffuse { rgb { 255 0 0 } factor { 0.5 } texturename { "fur" } } alpha { 255 } } }
object { "o" material { "own" }
  cube { name { "c" } scale { 1 1 1 } divisions { 1 1 1 } }
  mesh { name { "m" } points { (0 0 0) (1 0 0) (1 1 0) (0 1 0) } faces { 4 0 0 -1 ( (0) (1) (2) (3) ) } }
  group { name { "g" } mesh { points { (0 0 0) (1 0 0) (0 1 0) } faces { 3 0 0 -1 ( (0) (1) (2) ) } } }
}
figure { "f" bone { "root" bone { "a" } bone { "b" } } }
sequence { "s" figure { "f" } frames { 30 } }
)";
}  // namespace

TEST(Contents, ObjectsFiguresSequencesMaterials) {
  const TTempDir folder;
  const auto result = morvel::Load(folder.Write("everything.an8", kEverything));
  ASSERT_TRUE(result) << result.Error.Message;
  const morvel::Contents c = result.Scene->GetContents();
  EXPECT_EQ(c.Version, "0.98");
  // No chunk in the file sets a frame rate, and 24 is the rate reported without one.
  EXPECT_EQ(c.FrameRate, 24);

  ASSERT_EQ(c.Objects.size(), 1u);
  const auto& parts = c.Objects[0].Components;
  // Only the object's top-level components are listed here. The group's mesh is a child of the
  // group, not a fourth entry.
  ASSERT_EQ(parts.size(), 3u);
  struct TCounts {
    morvel::ComponentKind Kind;
    int Points, Faces, Vertices, Triangles;
  };
  // The cube, with one division per side, has 4 points on each of its 6 faces, so 24 points and 12
  // triangles. The quad mesh is cut into 2 triangles. The group counts its child's 3 points and 1
  // triangle.
  const TCounts expected[] = {{morvel::ComponentKind::Cube, 24, 6, 24, 12},
                              {morvel::ComponentKind::Mesh, 4, 1, 4, 2},
                              {morvel::ComponentKind::Group, 3, 1, 3, 1}};
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i].Kind, expected[i].Kind) << i;
    EXPECT_EQ(parts[i].Points, expected[i].Points) << i;
    EXPECT_EQ(parts[i].Faces, expected[i].Faces) << i;
    EXPECT_EQ(parts[i].Vertices, expected[i].Vertices) << i;
    EXPECT_EQ(parts[i].Triangles, expected[i].Triangles) << i;
  }
  EXPECT_EQ(parts[1].Name, "m");
  ASSERT_EQ(parts[2].Children.size(), 1u);
  EXPECT_EQ(parts[2].Children[0].Triangles, 1);

  ASSERT_EQ(c.Figures.size(), 1u);
  // The root and its two child bones make 3.
  EXPECT_EQ(c.Figures[0].Bones, 3);
  ASSERT_EQ(c.Sequences.size(), 1u);
  // The sequence names its figure as written in the file.
  EXPECT_EQ(c.Sequences[0].Figure, "f");
  EXPECT_EQ(c.Sequences[0].Frames, 30);

  // The global material comes first with an empty Object. The object's own material "own" follows
  // and carries its object's name.
  ASSERT_EQ(c.Materials.size(), 2u);
  EXPECT_EQ(c.Materials[0].Name, "red");
  EXPECT_EQ(c.Materials[0].Object, "");
  // Diffuse is rgb scaled by factor: 255/255 × 0.5 = 0.5. Alpha 255 reads as 1.
  EXPECT_FLOAT_EQ(c.Materials[0].Diffuse.R, 0.5f);
  EXPECT_FLOAT_EQ(c.Materials[0].Alpha, 1);
  EXPECT_EQ(c.Materials[0].DiffuseTexture, "fur");
  EXPECT_EQ(c.Materials[1].Object, "o");
}

// Images are looked for beside the .an8 file. A plain name is found there, an absolute Windows
// path by its last part, and a relative path with its backslash read as a folder separator, as in
// maps/x.png.
TEST(Contents, TextureImagesFoundBesideTheFile) {
  const TTempDir folder;
  const std::string fur = folder.Write("fur.png", "png");
  const std::string wall = folder.Write("wall.bmp", "bmp");
  const std::string sub = folder.Write("maps/x.png", "png");
  const auto result = morvel::Load(folder.Write("everything.an8", kEverything));
  ASSERT_TRUE(result) << result.Error.Message;
  const auto textures = result.Scene->GetContents().Textures;
  // Every texture chunk is reported in file order, whether or not its image was found.
  ASSERT_EQ(textures.size(), 4u);
  struct TTextureCase {
    const char* Name;
    const char* File;
    std::string Resolved;
  };
  const TTextureCase expected[] = {{"fur", "fur.png", fur},
                                   {"wall", R"(C:\Users\me\wall.bmp)", wall},
                                   {"sub", R"(maps\x.png)", sub},
                                   {"gone", "missing.png", ""}};
  for (size_t i = 0; i < textures.size(); ++i) {
    EXPECT_EQ(textures[i].Name, expected[i].Name);
    EXPECT_EQ(textures[i].File, expected[i].File);
    EXPECT_EQ(textures[i].Resolved, expected[i].Resolved);
    // For the texture with no image, Resolved stays empty and Found is false.
    EXPECT_EQ(textures[i].Found, !expected[i].Resolved.empty());
  }
}

// An absolute path is found where it points, whether it is written Unix-style or as Z: followed by
// the path with backslashes, which is how wine is built here.
TEST(Contents, AbsolutePathsAsWineAndUnixWriteThem) {
  const TTempDir images, folder;
  const std::string there = images.Write("far.png", "png");
  std::string wine = "Z:" + there;
  for (char& c : wine)
    if (c == '/') c = '\\';
  std::string escaped;  // as the modeller writes it: every backslash doubled
  for (const char c : wine) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  const auto result = morvel::Load(folder.Write("far.an8", "texture { \"wine\" file { \"" + escaped + "\" } }\n"
                                                           "texture { \"unix\" file { \"" + there + "\" } }\n"));
  ASSERT_TRUE(result) << result.Error.Message;
  const auto textures = result.Scene->GetContents().Textures;
  ASSERT_EQ(textures.size(), 2u);
  // File holds the string after unescaping, with single backslashes, so it equals wine, not
  // escaped.
  EXPECT_EQ(textures[0].File, wine);
  EXPECT_EQ(textures[0].Resolved, there);
  EXPECT_EQ(textures[1].Resolved, there);
}
