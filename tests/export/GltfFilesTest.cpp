// Output files: a .glb alone, a .gltf with its .bin beside it, names safe as URIs, and
// nothing left behind when writing fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "export/GltfFiles.h"
#include "tests/export/ExportFiles.h"

namespace {
constexpr const char* kCube = "object { \"o\" cube { name { \"c\" } scale { 1 1 1 } divisions { 1 1 1 } } }\n";
}  // namespace

TEST(GltfFiles, ContainerFromTheExtension) {
  const struct {
    const char* Path;
    bool Known;
    morvel::GltfContainer Container;
  } cases[] = {
      {"a.gltf", true, morvel::GltfContainer::Json},  {"dir/A.GLB", true, morvel::GltfContainer::Binary},
      {"a.Gltf", true, morvel::GltfContainer::Json},  {"a.obj", false, morvel::GltfContainer::Json},
      {"gltf", false, morvel::GltfContainer::Json},   {"a.glb.tmp", false, morvel::GltfContainer::Json},
  };
  for (const auto& c : cases) {
    morvel::GltfContainer container = morvel::GltfContainer::Json;
    EXPECT_EQ(morvel::ContainerOf(c.Path, container), c.Known) << c.Path;
    if (c.Known) {
      EXPECT_EQ(container, c.Container) << c.Path;
    }
  }
}

TEST(GltfFiles, ABinaryFileIsOneFile) {
  TTempFolder folder;
  auto scene = LoadText(kCube, folder.Path);
  ASSERT_TRUE(morvel::ExportGltf(*scene, folder / "cube.glb", morvel::GltfContainer::Binary, {}));
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"cube.glb", "scene.an8"}));
}

TEST(GltfFiles, AJsonFileHasItsBufferBesideItUnderASafeName) {
  TTempFolder folder;
  auto scene = LoadText(kCube, folder.Path);
  const std::string path = folder / "my cube #1.gltf";
  ASSERT_TRUE(morvel::ExportGltf(*scene, path, morvel::GltfContainer::Json, {}));
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"my cube #1.gltf", "my_cube__1.bin", "scene.an8"}));
  tinygltf::Model model;
  tinygltf::TinyGLTF reader;
  std::string error, warning;
  ASSERT_TRUE(reader.LoadASCIIFromFile(&model, &error, &warning, path)) << error;
  EXPECT_EQ(model.buffers.at(0).uri, "my_cube__1.bin");
  EXPECT_EQ(model.meshes.size(), 1u);
}

TEST(GltfFiles, ImagesAreWrittenBesideTheJsonFile) {
  TTempFolder folder;
  tinygltf::Model model;
  model.asset.version = "2.0";
  tinygltf::Image image;
  image.uri = "leaf.png";
  model.images.push_back(image);
  std::string why;
  ASSERT_TRUE(morvel::WriteGltfFiles(model, {{"leaf.png", {'p', 'n', 'g'}}}, folder / "x.gltf", why)) << why;
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"leaf.png", "x.gltf"}));
}

TEST(GltfFiles, AFailedWriteLeavesNothingBehind) {
  TTempFolder folder;
  auto scene = LoadText(kCube, folder.Path);
  std::filesystem::create_directory(folder / "taken.glb");
  std::filesystem::create_directory(folder / "taken.gltf");
  const struct {
    std::string Path;
    morvel::GltfContainer Container;
  } cases[] = {
      {folder / "missing/x.glb", morvel::GltfContainer::Binary},
      {folder / "missing/x.gltf", morvel::GltfContainer::Json},
      {folder / "taken.glb", morvel::GltfContainer::Binary},  // a folder stands there
      {folder / "taken.gltf", morvel::GltfContainer::Json},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    const morvel::ExportResult result = morvel::ExportGltf(*scene, c.Path, c.Container, {});
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error.Kind, morvel::ErrorKind::Io);
    EXPECT_NE(result.Error.Message.find(folder.Path), std::string::npos) << result.Error.Message;
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"scene.an8", "taken.glb", "taken.gltf"}));
  }
}

TEST(GltfFiles, WritingAgainReplacesTheFiles) {
  TTempFolder folder;
  auto scene = LoadText(kCube, folder.Path);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(morvel::ExportGltf(*scene, folder / "c.gltf", morvel::GltfContainer::Json, {}));
    ASSERT_TRUE(morvel::ExportGltf(*scene, folder / "c.glb", morvel::GltfContainer::Binary, {}));
  }
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"c.bin", "c.glb", "c.gltf", "scene.an8"}));
}
