// Texture images: embedded in a .glb, put beside a .gltf, converted to PNG when they are
// neither PNG nor JPEG, and left out with a warning when they cannot be had.
#include <gtest/gtest.h>

#include <cstring>

#include "export/GltfBuild.h"
#include "export/GltfMaterials.h"
#include "tests/export/ExportFiles.h"
#include "tests/export/GltfPose.h"

namespace {
// A 1 by 1 PNG.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde"
    "\x00\x00\x00\x0cIDAT\x78\x9c\x63\xf8\xcf\xc0\x00\x00\x03\x01\x01\x00\xc9\xfe\x92\xef"
    "\x00\x00\x00\x00IEND\xae\x42\x60\x82",
    69);

// A 2 by 1 BMP of 24 bits: a header, then one row padded to four bytes.
std::string Bmp() {
  // The file is 54 header bytes and 8 pixel bytes: two 3-byte pixels make 6, padded to the next
  // multiple of four.
  std::string bytes(62, '\0');
  // Copies the low size bytes of value to offset at; on a little-endian host these are the
  // little-endian field that BMP stores.
  auto put = [&](size_t at, uint32_t value, size_t size) { std::memcpy(&bytes[at], &value, size); };
  bytes[0] = 'B', bytes[1] = 'M';
  put(2, 62, 4);   // file size
  put(10, 54, 4);  // pixels start
  put(14, 40, 4);  // info header size
  put(18, 2, 4);   // width
  put(22, 1, 4);   // height
  put(26, 1, 2);   // planes
  put(28, 24, 2);  // bits per pixel
  put(34, 8, 4);   // pixel bytes
  // Both pixels are 0x80 in every channel, and bytes 60 and 61 stay zero as the row's padding.
  for (size_t i = 54; i < 60; ++i) bytes[i] = char(0x80);
  return bytes;
}

// A material whose diffuse map names texture, with a colour and factor that show what the exporter
// keeps or replaces.
morvel::MaterialInfo Textured(const std::string& name, const std::string& texture) {
  morvel::MaterialInfo material;
  material.Name = name;
  material.DiffuseTexture = texture;
  material.Diffuse = {0.2f, 0.4f, 0.6f, 1};
  material.DiffuseFactor = 0.5f;
  return material;
}

struct TFixture {
  TTempDir Folder;
  morvel::SceneGeometry Geometry;
  morvel::Contents Contents;

  // The five materials cover five outcomes: a BMP to convert, a PNG taken as it is, a texture not
  // found, a name with no texture entry, and a file that is not an image.
  TFixture() {
    Folder.Write("wood.bmp", Bmp());
    Folder.Write("leaf.png", kPng);
    Folder.Write("junk.png.txt", "no image");
    Geometry.Materials = {Textured("wood", "wood"), Textured("leaf", "leaf"), Textured("gone", "gone"),
                          Textured("nameless", "undefined"), Textured("junk", "junk")};
    // "gone" has an empty full path and false in its last field. No entry is named "undefined", so
    // the material "nameless" points at nothing.
    Contents.Textures = {{"wood", "wood.bmp", Folder.Path() + "/wood.bmp", true},
                         {"leaf", "leaf.png", Folder.Path() + "/leaf.png", true},
                         {"gone", "C:\\\\maps\\\\gone.png", "", false},
                         {"junk", "junk.png.txt", Folder.Path() + "/junk.png.txt", true}};
  }
};

// Compares the eight bytes at offset with the first eight of kPng, which is enough to tell the PNG
// output from BMP bytes here.
bool StartsWithPng(const std::vector<unsigned char>& bytes, size_t offset = 0) {
  return bytes.size() >= offset + 8 && std::memcmp(bytes.data() + offset, kPng.data(), 8) == 0;
}
}  // namespace

TEST(GltfMaterials, FoundImagesAreEmbeddedInABinaryModel) {
  TFixture f;
  tinygltf::Model model;
  // true builds a binary model: image bytes go into buffer 0 and the images get no URI.
  morvel::GltfBuild build(model, f.Geometry, f.Contents, true);
  // The texture-coordinate flag is true, so every material may take its image.
  for (int m = 0; m < 5; ++m) morvel::GltfMaterial(build, m, true);
  // Only wood and leaf yield images. Image indices follow the order the materials were built, so
  // wood is 0 and leaf is 1.
  ASSERT_EQ(model.images.size(), 2u);
  for (const tinygltf::Image& image : model.images) {
    EXPECT_EQ(image.mimeType, "image/png");  // the BMP converted
    EXPECT_TRUE(image.uri.empty());
    const tinygltf::BufferView& view = model.bufferViews.at(size_t(image.bufferView));
    EXPECT_TRUE(StartsWithPng(model.buffers[0].data, view.byteOffset));
  }
  EXPECT_EQ(model.materials[0].pbrMetallicRoughness.baseColorTexture.index, 0);
  // The texture times the diffuse factor, as the viewer draws it.
  EXPECT_EQ(model.materials[0].pbrMetallicRoughness.baseColorFactor, (std::vector<double>{0.5, 0.5, 0.5, 1}));
  EXPECT_EQ(model.materials[1].pbrMetallicRoughness.baseColorTexture.index, 1);
  // The three materials left without an image get no texture and keep their diffuse blue of 0.6.
  for (size_t m = 2; m < 5; ++m) {
    EXPECT_EQ(model.materials[m].pbrMetallicRoughness.baseColorTexture.index, -1);
    EXPECT_NEAR(model.materials[m].pbrMetallicRoughness.baseColorFactor[2], 0.6, 1e-6);
  }
  // Warnings come in material order: gone, then nameless, then junk.
  ASSERT_EQ(build.Warnings.size(), 3u);
  EXPECT_NE(build.Warnings[0].find("gone.png was not found"), std::string::npos) << build.Warnings[0];
  EXPECT_NE(build.Warnings[1].find("no texture of that name"), std::string::npos) << build.Warnings[1];
  EXPECT_NE(build.Warnings[2].find("no image"), std::string::npos) << build.Warnings[2];
}

TEST(GltfMaterials, FoundImagesGoBesideAJsonModel) {
  TFixture f;
  tinygltf::Model model;
  // false builds a JSON model: images get URIs, and their bytes are queued in Beside to be written
  // next to the file.
  morvel::GltfBuild build(model, f.Geometry, f.Contents, false);
  morvel::GltfMaterial(build, 0, true);
  morvel::GltfMaterial(build, 1, true);
  ASSERT_EQ(model.images.size(), 2u);
  // The converted BMP takes its stem with a .png extension, while the PNG keeps its own name.
  EXPECT_EQ(model.images[0].uri, "wood.png");
  EXPECT_EQ(model.images[1].uri, "leaf.png");
  ASSERT_EQ(build.Beside.size(), 2u);
  EXPECT_EQ(build.Beside[0].Name, "wood.png");
  EXPECT_TRUE(StartsWithPng(build.Beside[0].Bytes));
  EXPECT_EQ(std::string(build.Beside[1].Bytes.begin(), build.Beside[1].Bytes.end()), kPng);  // as it is
  // Nothing is embedded, so no buffer is made.
  EXPECT_TRUE(model.buffers.empty());
}

TEST(GltfMaterials, WithoutTextureCoordinatesNoImageIsTakenButAMissingOneIsSaid) {
  TFixture f;
  tinygltf::Model model;
  morvel::GltfBuild build(model, f.Geometry, f.Contents, true);
  // Material 0's texture is found, yet without coordinates no image is taken for it.
  morvel::GltfMaterial(build, 0, false);
  morvel::GltfMaterial(build, 2, false);
  // A second call for the same missing texture adds no warning, whether or not coordinates are
  // present.
  morvel::GltfMaterial(build, 2, true);
  EXPECT_TRUE(model.images.empty());
  EXPECT_EQ(model.materials[0].pbrMetallicRoughness.baseColorTexture.index, -1);
  EXPECT_EQ(build.Warnings.size(), 1u);  // once for the missing image
}

TEST(GltfMaterials, RoughnessFromThePhongSize) {
  // The expected values fit (2 / (PhongSize + 2))^0.25: 32 gives (2/34)^0.25 ≈ 0.4925, and a
  // weaker specular of 0.2 leaves that formula unchanged. A PhongSize of 0 or an all-black
  // specular gives the fully rough 1.
  const struct {
    float PhongSize;
    morvel::Color Specular;
    float Roughness;
  } cases[] = {
      {32, {1, 1, 1, 1}, 0.4925f}, {99, {0.2f, 0.2f, 0.2f, 1}, 0.3751f}, {0, {1, 1, 1, 1}, 1},
      {32, {0, 0, 0, 1}, 1},       {0.9f, {1, 0, 0, 1}, 0.9113f},
  };
  for (const auto& c : cases) {
    morvel::MaterialInfo material;
    material.PhongSize = c.PhongSize;
    material.Specular = c.Specular;
    EXPECT_NEAR(morvel::GltfRoughness(material), c.Roughness, 1e-4) << c.PhongSize;
  }
}

TEST(GltfMaterials, ATexturedMeshCarriesItsImageAndItsCoordinates) {
  TTempDir folder;
  folder.Write("leaf.png", kPng);
  // One triangle with texture coordinates, and a material whose diffuse map is the PNG written
  // beside the scene.
  auto scene = LoadText(
      "texture { \"leaf\" file { \"leaf.png\" } }\n"
      "object { \"o\"\n"
      "  material { \"m\" surface { diffuse { rgb { 9 9 9 } factor { 1 } texturename { \"leaf\" } } } }\n"
      "  mesh { name { \"tri\" } materiallist { materialname { \"m\" } }\n"
      "    points { (0 0 0) (1 0 0) (0 1 0) } texcoords { (0 0) (1 0) (0 0.25) }\n"
      "    faces { 3 4 0 -1 ( (0 0) (1 1) (2 2) ) } } }\n",
      folder);
  const tinygltf::Model model = ConvertAndRead(*scene);
  ASSERT_EQ(model.images.size(), 1u);
  EXPECT_EQ(model.images[0].mimeType, "image/png");
  // The only mesh's first primitive is the triangle. Its coordinates (0 0), (1 0) and (0 0.25)
  // come back as (0 1), (1 1) and (0 0.75).
  const tinygltf::Primitive& primitive = model.meshes.at(0).primitives.at(0);
  const tinygltf::Material& material = model.materials.at(size_t(primitive.material));
  EXPECT_EQ(material.pbrMetallicRoughness.baseColorTexture.index, 0);
  // glTF's v runs down the image: 1 - v.
  EXPECT_EQ(ReadFloats(model, primitive.attributes.at("TEXCOORD_0")), (std::vector<float>{0, 1, 1, 1, 0, 0.75f}));

  // The image goes beside the .gltf under its own name, leaf.png, which is already there, so the
  // listing gains only out.bin and out.gltf.
  ASSERT_TRUE(morvel::ExportGltf(*scene, folder.Path() + "/out.gltf", morvel::GltfContainer::Json, {}));
  EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"leaf.png", "out.bin", "out.gltf", "scene.an8"}));
}
