// Textured meshes: the diffuse image drawn the right way up, uploaded once per context,
// the material's colour when the image cannot be had, and the caller's texturing left as
// it was. Also the load's search for each texture's image.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "anim8or/Ani8File.h"
#include "anim8or/Drawing.h"
#include "morvel/Scene.h"
#include "tests/drawing/SceneBuilders.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TestFiles.h"

namespace {
constexpr int kSize = 64;
constexpr uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff, kGreen = 0x00ff00ff, kWhite = 0xffffffff;

// A 4 x 4 PNG whose quadrants are, from the top left clockwise: red, blue, white, green.
std::string QuadrantsPng(const TTempDir& dir, const std::string& name) {
  std::vector<uint32_t> rgba(16);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint32_t c = y < 2 ? (x < 2 ? kRed : kBlue) : (x < 2 ? kGreen : kWhite);
      const uint8_t bytes[4] = {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
      std::memcpy(&rgba[size_t(y) * 4 + size_t(x)], bytes, 4);
    }
  const std::string path = dir.Path() + "/" + name;
  stbi_write_png(path.c_str(), 4, 4, 4, rgba.data(), 16);
  return path;
}

// One object: a square filling the view (x and y from -1 to 1, facing the light), texture
// coordinates from 0 at the bottom left to 1 at the top right, drawn with a green
// material whose diffuse channel names a texture with the image at imagePath.
struct TTexturedSquare {
  TAni8File File;
  TTexture* Texture = nullptr;

  explicit TTexturedSquare(const std::string& imagePath) {
    Texture = File.Textures.Add(std::make_unique<TTexture>());
    Texture->Name = "picture";
    Texture->ImagePath = imagePath;
    TMaterial* material = File.Materials.Add(MakeMaterial(0, 255, 0));
    material->Surface.Diffuse.TextureName = "picture";
    material->Surface.Diffuse.Texture = Texture;
    auto mesh = MakeMesh(4, {{0, 1, 2, 3}});
    mesh->Vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->VertexTexCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->MaterialList.push_back({"material", material});
    AddObject(File).Components.Add(std::move(mesh));
  }
};

// Both matrices the identity and the picture cleared to black, ready for a draw.
void ClearUnprojected() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void DrawUnprojected(TAni8File& file) {
  ClearUnprojected();
  RenderScene(file);
}

// The pixels in the middle of each quadrant of the view, from the top left clockwise.
std::vector<uint32_t> Quadrants(const THeadlessGL& gl) {
  const int low = kSize / 4, high = kSize * 3 / 4;
  return {gl.Pixel(low, high), gl.Pixel(high, high), gl.Pixel(high, low), gl.Pixel(low, low)};
}
}  // namespace

TEST(TextureDrawing, TheImageShowsTheRightWayUpAndIsUploadedOncePerContext) {
  const TTempDir dir;
  TTexturedSquare square(QuadrantsPng(dir, "picture.png"));
  {
    THeadlessGL gl(kSize, kSize);
    REQUIRE_GL(gl);
    DrawUnprojected(square.File);
    EXPECT_EQ(Quadrants(gl), (std::vector<uint32_t>{kRed, kBlue, kWhite, kGreen}));
    DrawUnprojected(square.File);
    EXPECT_EQ(square.Texture->Image.Uploads.size(), 1u) << "drawn twice, uploaded once";
    // Texturing is the draw's own: afterwards it is off again, as the caller had it.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
  }
  THeadlessGL other(kSize, kSize);
  REQUIRE_GL(other);
  DrawUnprojected(square.File);
  EXPECT_EQ(Quadrants(other), (std::vector<uint32_t>{kRed, kBlue, kWhite, kGreen}));
  EXPECT_EQ(square.Texture->Image.Uploads.size(), 2u) << "a new context gets its own upload";
  const GLuint name = square.Texture->Image.Uploads.back().second;
  square.File.Textures.Clear();
  EXPECT_FALSE(glIsTexture(name)) << "releasing the scene deletes its texture in the current context";
}

TEST(TextureDrawing, AnImageThatCannotBeHadDrawsTheMaterialColour) {
  const TTempDir dir;
  const std::string notAnImage = dir.Write("broken.png", "not a picture at all");
  for (const std::string& path : {std::string(), notAnImage, dir.Path() + "/missing.png"}) {
    SCOPED_TRACE(path);
    TTexturedSquare square(path);
    THeadlessGL gl(kSize, kSize);
    REQUIRE_GL(gl);
    DrawUnprojected(square.File);
    EXPECT_EQ(Quadrants(gl), std::vector<uint32_t>(4, kGreen));
    EXPECT_TRUE(square.Texture->Image.Decoded);
    EXPECT_TRUE(square.Texture->Image.Rgba.empty());
  }
}

TEST(TextureDrawing, TheCallersTexturingIsPutBack) {
  const TTempDir dir;
  TTexturedSquare square(QuadrantsPng(dir, "picture.png"));
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  GLuint own = 0;
  glGenTextures(1, &own);
  glBindTexture(GL_TEXTURE_2D, own);
  glEnable(GL_TEXTURE_2D);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  GLint alignment = 0;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
  DrawUnprojected(square.File);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), own);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 8);
}

TEST(TextureDrawing, TheLoadFindsEachTexturesImageBesideTheFile) {
  const TTempDir dir;
  QuadrantsPng(dir, "skin.png");
  const std::string an8 = dir.Write("model.an8",
                                    "texture { \"skin\" file { \"C:\\\\Users\\\\someone\\\\skin.png\" } }\n"
                                    "texture { \"gone\" file { \"gone.png\" } }\n"
                                    "material { \"m\" surface { diffuse { rgb { 1 2 3 } factor { 1 } "
                                    "texturename { \"skin\" } } } }\n"
                                    "material { \"n\" surface { diffuse { rgb { 1 2 3 } factor { 1 } "
                                    "texturename { \"none\" } } } }\n");
  const TAni8File file(an8);
  ASSERT_EQ(file.Textures.Count(), 2);
  EXPECT_EQ(file.Textures[0]->ImagePath, dir.Path() + "/skin.png");
  EXPECT_EQ(file.Textures[1]->ImagePath, "");
  ASSERT_EQ(file.Materials.Count(), 2);
  EXPECT_EQ(file.Materials[0]->Surface.Diffuse.Texture, file.Textures[0]);
  EXPECT_EQ(file.Materials[1]->Surface.Diffuse.Texture, nullptr);
}

// A figure whose one bone carries the square, textured, and turns it half round about z
// by frame 4: the skin draw textures it at rest and posed.
TEST(TextureDrawing, ATexturedMeshInAFigureIsTexturedAtRestAndPosed) {
  const TTempDir dir;
  QuadrantsPng(dir, "picture.png");
  const std::string an8 = dir.Write(
      "figure.an8",
      "texture { \"picture\" file { \"picture.png\" } }\n"
      "object { \"o\"\n"
      "  material { \"m\" surface { diffuse { rgb { 0 255 0 } factor { 1 } texturename { \"picture\" } } } }\n"
      "  mesh { name { \"square\" } materiallist { materialname { \"m\" } }\n"
      "    points { (-1 -1 0) (1 -1 0) (1 1 0) (-1 1 0) } texcoords { (0 0) (1 0) (1 1) (0 1) }\n"
      "    faces { 4 4 0 -1 ( (0 0) (3 3) (2 2) (1 1) ) } } }\n"
      "figure { \"f\" bone { \"b\" length { 1 } influence { 0 5 6 1 5 6 }\n"
      "  namedobject { \"o\" weightedby { \"b\" } } } }\n"
      "sequence { \"turn\" figure { \"f\" } frames { 5 }\n"
      "  jointangle { \"b\" \"Z\" track { floatkey { 0 0 } floatkey { 4 180 } } } }\n");
  morvel::LoadResult loaded = morvel::Load(an8);
  ASSERT_TRUE(loaded) << loaded.Error.Message;
  morvel::Scene& scene = *loaded.Scene;
  ASSERT_EQ(scene.GetShown().Kind, morvel::ShownKind::Sequence);
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  auto draw = [&] {
    ClearUnprojected();
    scene.Draw();
    return Quadrants(gl);
  };
  EXPECT_EQ(draw(), (std::vector<uint32_t>{kRed, kBlue, kWhite, kGreen}));
  ASSERT_TRUE(scene.SetFrame(4));
  EXPECT_EQ(draw(), (std::vector<uint32_t>{kWhite, kGreen, kRed, kBlue})) << "turned half round";
}
