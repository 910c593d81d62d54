// Scenes drawn into a headless OpenGL context under the viewer's camera, and what a draw
// leaves behind in the caller's OpenGL state.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "anim8or/Drawing.h"
#include "morvel.h"
#include "tests/drawing/SceneBuilders.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TestFiles.h"

namespace {
constexpr int kSize = 128;
constexpr uint32_t kBackground = 0x000000FF;

// The viewer's camera: perspective of 64 degrees from 0.1 to 1000, the model 500 units in
// front, depth test and back-face culling on, a cleared black frame.
void SetUpCamera() {
  glViewport(0, 0, kSize, kSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double top = 0.1 * std::tan(32.0 * std::numbers::pi / 180.0);
  glFrustum(-top, top, -top, top, 0.1, 1000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -500);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Loads text as a scene, draws it with an8Render and releases it.
void RenderText(const std::string& text) {
  TTempFile file(text);
  An8Scene scene = an8Load(file.Path().c_str());
  ASSERT_NE(scene, nullptr);
  an8Render(scene);
  an8Release(scene);
}

// The default material facing the light head on: its diffuse, specular and ambient parts.
constexpr uint32_t kDefaultFacingTheLight = 0xDDDDDDFF;

// The level of a grey pixel; fails the test for a pixel that is not grey.
int GreyLevel(const THeadlessGL& gl, int x, int y) {
  const uint32_t p = gl.Pixel(x, y);
  const int r = int(p >> 24), g = int((p >> 16) & 0xFF), b = int((p >> 8) & 0xFF);
  EXPECT_TRUE(std::abs(r - g) <= 1 && std::abs(g - b) <= 1) << "pixel " << x << "," << y << " is " << std::hex << p;
  return g;
}

// Colour channels of a pixel, each within 2 of the expected byte.
void ExpectColour(const THeadlessGL& gl, int x, int y, uint32_t rgba) {
  const uint32_t p = gl.Pixel(x, y);
  for (int shift = 8; shift < 32; shift += 8) {
    const int got = int((p >> shift) & 0xFF), want = int((rgba >> shift) & 0xFF);
    EXPECT_NEAR(got, want, 2) << "pixel " << x << "," << y << " is " << std::hex << p;
  }
}

const char* const kRedAndGreen = R"(
material { "red" surface { diffuse { rgb { 200 0 0 } factor { 1 } } } }
material { "green" surface { diffuse { rgb { 0 160 0 } factor { 1 } } } }
)";

// Two squares side by side in the z = 0 plane, left red and right green, their points
// given clockwise as seen from +z (they are drawn in reverse).
const char* const kTwoSquares = R"(
  mesh {
    materiallist { materialname { "red" } materialname { "green" } }
    points { (-100 -50 0) (0 -50 0) (100 -50 0) (-100 50 0) (0 50 0) (100 50 0) }
    faces {
      4 0 0 -1 ( (3) (4) (1) (0) )
      4 0 1 -1 ( (4) (5) (2) (1) )
    }
  }
)";

// A square of half size h facing +z, as loading would give it.
std::unique_ptr<TMesh> MakeSquare(float h) {
  auto mesh = MakeMesh(4, {{3, 2, 1, 0}});
  mesh->Vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
  return mesh;
}
}  // namespace

TEST(RenderPixels, ALitCubeShowsItsDiffuseColourAndNothingAroundIt) {
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  SetUpCamera();
  RenderText(std::string(kRedAndGreen) +
             R"(object { "o" cube { material { "red" } scale { 200 200 200 } divisions { 1 1 1 } } })");
  ExpectColour(gl, 64, 64, 0xC80000FF);
  ExpectColour(gl, 84, 64, 0xC80000FF);  // the front face reaches 25 pixels out
  ExpectColour(gl, 100, 64, kBackground);
  ExpectColour(gl, 2, 2, kBackground);
}

TEST(RenderPixels, AScaledNamedObjectAtRestIsLitAsItsObject) {
  // Halved by its named object, the cube's normals would double in OpenGL's hands and
  // saturate the red.
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  SetUpCamera();
  RenderText(std::string(kRedAndGreen) +
             R"(object { "o" cube { material { "red" } scale { 400 400 400 } divisions { 1 1 1 } } }
                figure { "f" bone { "b" namedobject { "o" scale { 0.5 } } } })");
  ExpectColour(gl, 64, 64, 0xC80000FF);
  ExpectColour(gl, 100, 64, kBackground);
  EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));  // as the caller had it
}

// A primitive without a material is lit with the default material: grey, brightest where it
// faces the light (from the camera), darker towards its rim.
TEST(RenderPixels, APrimitiveWithoutMaterialIsLitGrey) {
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  SetUpCamera();
  RenderText(R"(object { "o" sphere { diameter { 200 } longlat { 16 8 } } })");
  ExpectColour(gl, 64, 64, kDefaultFacingTheLight);
  const int rim = GreyLevel(gl, 64, 80);
  EXPECT_GT(rim, 40);
  EXPECT_LT(rim, GreyLevel(gl, 64, 64) - 20);
  ExpectColour(gl, 64, 110, kBackground);
}

// The modeller's default material names nothing in the file: the cube is lit grey, and
// seen from a corner its faces turn from the light by different angles.
TEST(RenderPixels, ADefaultMaterialCubeSeenFromACornerShowsFacesOfDifferentBrightness) {
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  SetUpCamera();
  glRotatef(20, 1, 0, 0);
  glRotatef(-30, 0, 1, 0);
  RenderText(R"(object { "o" cube { material { " -- default --" } scale { 150 150 150 } divisions { 1 1 1 } } })");
  // Left of the middle the face towards +z, right of it the face towards +x.
  const int front = GreyLevel(gl, 52, 58), side = GreyLevel(gl, 78, 58);
  EXPECT_GT(front, 40);
  EXPECT_GT(side, 40);
  EXPECT_GT(std::abs(front - side), 20) << front << " " << side;
  ExpectColour(gl, 2, 2, kBackground);
}

// A mesh cube with sharp edges is shaded as the cube primitive is, face by face: its
// corners take their own faces' normals, not one normal per point.
TEST(RenderPixels, AHardEdgedMeshIsShadedFlatLikeThePrimitive) {
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  const int xs[] = {48, 56, 64, 72, 80}, ys[] = {44, 52, 60, 68, 76, 84};
  auto draw = [&](const std::string& component) {
    SetUpCamera();
    glRotatef(20, 1, 0, 0);
    glRotatef(-30, 0, 1, 0);
    RenderText("object { \"o\" " + component + " }");
    std::vector<int> levels;
    for (const int y : ys)
      for (const int x : xs) levels.push_back(GreyLevel(gl, x, y));
    return levels;
  };
  const std::vector<int> primitive = draw("cube { scale { 150 150 150 } divisions { 1 1 1 } }");
  // Its faces clockwise seen from outside, as the modeller writes them.
  const std::vector<int> mesh = draw(R"(mesh { smoothangle { 45 }
      points { (-75 -75 -75) (-75 -75 75) (-75 75 -75) (-75 75 75) (75 -75 -75) (75 -75 75) (75 75 -75) (75 75 75) }
      faces { 4 0 0 -1 ( (3) (7) (5) (1) ) 4 0 0 -1 ( (6) (2) (0) (4) ) 4 0 0 -1 ( (7) (6) (4) (5) )
              4 0 0 -1 ( (2) (3) (1) (0) ) 4 0 0 -1 ( (2) (6) (7) (3) ) 4 0 0 -1 ( (1) (5) (4) (0) ) } })");
  ASSERT_EQ(mesh.size(), primitive.size());
  int lit = 0;
  for (size_t i = 0; i < mesh.size(); ++i) {
    EXPECT_NEAR(mesh[i], primitive[i], 2) << "sample " << i;
    lit += mesh[i] > 0;
  }
  EXPECT_GT(lit, 20);
}

TEST(RenderPixels, MeshFacesShowTheirOwnMaterials) {
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  SetUpCamera();
  RenderText(std::string(kRedAndGreen) + "object { \"o\" " + kTwoSquares + "}");
  ExpectColour(gl, 54, 64, 0xC80000FF);
  ExpectColour(gl, 74, 64, 0x00A000FF);
  ExpectColour(gl, 64, 90, kBackground);
}

TEST(RenderPixels, AGroupIsDrawnAtItsPlacement) {
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  SetUpCamera();
  // Moved right by 150: the squares' middle lands about 31 pixels right of the centre.
  RenderText(std::string(kRedAndGreen) + "object { \"o\" group { base { origin { (150 0 0) } } " + kTwoSquares +
             "} }");
  ExpectColour(gl, 64, 64, kBackground);
  ExpectColour(gl, 90, 64, 0xC80000FF);
  ExpectColour(gl, 100, 64, 0x00A000FF);
}

TEST(RenderPixels, RenderLeavesTheCallersMatricesModeAndArraysAsRequired) {
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  SetUpCamera();
  glRotatef(33, 1, 2, 3);
  glTranslatef(0.1f, -0.3f, 0.7f);
  GLfloat modelview[16], projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  // The caller left the projection matrix current; the scene still goes to the modelview.
  glMatrixMode(GL_PROJECTION);
  RenderText(std::string(kRedAndGreen) + "object { \"o\" group { base { origin { (0 0 40) } orientation { (0 0 1 1) } } " +
             kTwoSquares + "} cube { base { origin { (5 5 5) } } scale { 10 10 10 } divisions { 1 1 1 } } }");
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  GLint mode = 0, depth = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_PROJECTION);
  GLfloat after[16], projectionAfter[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
  EXPECT_EQ(std::memcmp(after, modelview, sizeof after), 0);
  EXPECT_EQ(std::memcmp(projectionAfter, projection, sizeof after), 0);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 1);
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  // Something was drawn through the modelview, not the projection.
  int lit = 0;
  for (int x = 0; x < kSize; x += 4) lit += gl.Pixel(x, 64) != kBackground;
  EXPECT_GT(lit, 0);
}

TEST(RenderPixels, BoneChainsDeeperThanOpenGLsStackDrawWhereTheyEnd) {
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  SetUpCamera();
  // 200 nested bones of length 1: the square on the last one sits 200 units up, about
  // 41 pixels above the centre.
  TAni8File file;
  TObject3D& object = AddObject(file);
  object.Components.Add(MakeSquare(30));
  TBone* bone = &AddFigure(file, 1);
  for (int i = 1; i < 200; ++i) bone = &AddBone(*bone, 1);
  AddNamedObject(AddBone(*bone, 0), object);
  RenderScene(file);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  ExpectColour(gl, 64, 105, kDefaultFacingTheLight);
  ExpectColour(gl, 64, 64, kBackground);
}
