// Output files: a .glb alone, a .gltf with its .bin beside it, names safe as URIs, and
// nothing left behind when writing fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "export/GltfFiles.h"
#include "tests/export/ExportFiles.h"

namespace {
// A one-object scene with a single cube of scale 1 1 1 and one division per axis, enough to give
// the exporter one mesh to write.
constexpr const char* kCube = "object { \"o\" cube { name { \"c\" } scale { 1 1 1 } divisions { 1 1 1 } } }\n";
}  // namespace

TEST(GltfFiles, ContainerFromTheExtension) {
  const struct {
    const char* Path;
    bool Known;
    morvel::GltfContainer Container;
  } cases[] = {
      {"a.gltf", true, morvel::GltfContainer::Json}, {"dir/A.GLB", true, morvel::GltfContainer::Binary},
      {"a.Gltf", true, morvel::GltfContainer::Json}, {"a.obj", false, morvel::GltfContainer::Json},
      {"gltf", false, morvel::GltfContainer::Json},  {"a.glb.tmp", false, morvel::GltfContainer::Json},
  };
  for (const auto& c : cases) {
    morvel::GltfContainer container = morvel::GltfContainer::Json;
    // The extension is matched without regard to case and only as the last suffix: "gltf" has no
    // extension and "a.glb.tmp" ends in ".tmp", so both are unknown.
    EXPECT_EQ(morvel::ContainerOf(c.Path, container), c.Known) << c.Path;
    // The Container column of unknown cases is never checked; only a known extension has to set
    // the container.
    if (c.Known) {
      EXPECT_EQ(container, c.Container) << c.Path;
    }
  }
}

TEST(GltfFiles, ABinaryFileIsOneFile) {
  TTempDir folder;
  auto scene = LoadText(kCube, folder);
  ASSERT_TRUE(morvel::ExportGltf(*scene, folder.Path() + "/cube.glb", morvel::GltfContainer::Binary, {}));
  // FilesIn lists names sorted. scene.an8 is in the folder before any export, as the failing-write
  // test's listing shows, and a binary container brings no .bin.
  EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"cube.glb", "scene.an8"}));
}

TEST(GltfFiles, AJsonFileHasItsBufferBesideItUnderASafeName) {
  TTempDir folder;
  auto scene = LoadText(kCube, folder);
  // The buffer's name takes the stem with each space and '#' replaced by '_', so "my cube #1"
  // becomes "my_cube__1". The .gltf itself keeps the name it was given.
  const std::string path = folder.Path() + "/my cube #1.gltf";
  ASSERT_TRUE(morvel::ExportGltf(*scene, path, morvel::GltfContainer::Json, {}));
  EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"my cube #1.gltf", "my_cube__1.bin", "scene.an8"}));
  tinygltf::Model model;
  tinygltf::TinyGLTF reader;
  std::string error, warning;
  // Reading the file back with tinygltf also loads the external buffer, so this passes only if the
  // URI resolves to the .bin beside it.
  ASSERT_TRUE(reader.LoadASCIIFromFile(&model, &error, &warning, path)) << error;
  EXPECT_EQ(model.buffers.at(0).uri, "my_cube__1.bin");
  EXPECT_EQ(model.meshes.size(), 1u);
}

TEST(GltfFiles, ImagesAreWrittenBesideTheJsonFile) {
  TTempDir folder;
  tinygltf::Model model;
  model.asset.version = "2.0";
  tinygltf::Image image;
  image.uri = "leaf.png";
  model.images.push_back(image);
  std::string why;
  // Each named byte list is written beside the .gltf under its name, and the bytes need not be a
  // real image. The model has no buffers, and no .bin appears.
  ASSERT_TRUE(morvel::WriteGltfFiles(model, {{"leaf.png", {'p', 'n', 'g'}}}, folder.Path() + "/x.gltf", why)) << why;
  EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"leaf.png", "x.gltf"}));
}

TEST(GltfFiles, AFailedWriteLeavesNothingBehind) {
  TTempDir folder;
  auto scene = LoadText(kCube, folder);
  // Directories standing at the target names make the output file impossible to open even though
  // the parent exists.
  std::filesystem::create_directory(folder.Path() + "/taken.glb");
  std::filesystem::create_directory(folder.Path() + "/taken.gltf");
  const struct {
    std::string Path;
    morvel::GltfContainer Container;
  } cases[] = {
      {folder.Path() + "/missing/x.glb", morvel::GltfContainer::Binary},
      {folder.Path() + "/missing/x.gltf", morvel::GltfContainer::Json},
      {folder.Path() + "/taken.glb", morvel::GltfContainer::Binary},  // a folder stands there
      {folder.Path() + "/taken.gltf", morvel::GltfContainer::Json},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    // The first two paths fail because the folder "missing" does not exist, the last two because a
    // directory has the file's name.
    const morvel::ExportResult result = morvel::ExportGltf(*scene, c.Path, c.Container, {});
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error.Kind, morvel::ErrorKind::Io);
    // The message has to name the path, so it contains the folder.
    EXPECT_NE(result.Error.Message.find(folder.Path()), std::string::npos) << result.Error.Message;
    // No partial .glb, .gltf or .bin may remain after any failed case, and the directories in the
    // way are still listed.
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"scene.an8", "taken.glb", "taken.gltf"}));
  }
}

TEST(GltfFiles, WritingAgainReplacesTheFiles) {
  TTempDir folder;
  auto scene = LoadText(kCube, folder);
  // Each container is exported twice to the same stem, so a second write has to replace the files
  // rather than fail or pick another name.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(morvel::ExportGltf(*scene, folder.Path() + "/c.gltf", morvel::GltfContainer::Json, {}));
    ASSERT_TRUE(morvel::ExportGltf(*scene, folder.Path() + "/c.glb", morvel::GltfContainer::Binary, {}));
  }
  // The .glb and the .gltf share the stem c, yet only the .gltf brings c.bin.
  EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"c.bin", "c.glb", "c.gltf", "scene.an8"}));
}
